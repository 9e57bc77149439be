/*
 * Keeps one process-wide list of named sprites, seeded with the canvas's own shapes, and a version
 * number that rises when a registration adds a name or changes what a known name draws.
 */
#include "engine/ui/SpriteRegistry.h"

namespace Engine
{
namespace
{
struct Registry
{
    std::vector<std::pair<std::string, SpriteDefinition>> sprites = {
        {"panel", {SpriteShape::Panel, {}}},
        {"square", {SpriteShape::Square, {}}},
        {"circle", {SpriteShape::Circle, {}}},
        {"ring", {SpriteShape::Ring, {}}},
    };
    unsigned version = 0;
};

Registry& TheRegistry()
{
    // Built on the first call, so a registration made while other statics are being initialised
    // already finds the canvas's shapes in place.
    static Registry registry;
    return registry;
}
} // namespace

void SpriteRegistry::Register(const std::string& name, SpriteDefinition definition)
{
    Registry& registry = TheRegistry();
    for (auto& [known, sprite] : registry.sprites)
    {
        if (known == name)
        {
            // The same sprite again is no change: drawers need not compile anything anew.
            if (sprite.shape != definition.shape || sprite.markDistanceGlsl != definition.markDistanceGlsl)
            {
                sprite = std::move(definition);
                ++registry.version;
            }
            return;
        }
    }
    // Growing the vector can move its entries, so references and iterators into All() do not
    // outlast the registration of a new name.
    registry.sprites.emplace_back(name, std::move(definition));
    ++registry.version;
}

SpriteDefinition SpriteRegistry::Find(const std::string& name)
{
    for (const auto& [known, sprite] : TheRegistry().sprites)
    {
        if (known == name)
        {
            return sprite;
        }
    }
    return {};
}

const std::vector<std::pair<std::string, SpriteDefinition>>& SpriteRegistry::All()
{
    return TheRegistry().sprites;
}

unsigned SpriteRegistry::version()
{
    return TheRegistry().version;
}

} // namespace Engine
