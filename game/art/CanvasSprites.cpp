#include "game/art/GameArt.h"

#include "engine/ui/SpriteRegistry.h"

namespace Orvane::Art
{
namespace
{
// A little boat: a hull wider at the deck, a mast and a sail, in units of the disc's radius.
constexpr const char* kBoatMark = R"(
    float hullWidth = mix(0.34, 0.52, clamp((h.y + 0.45) / 0.2, 0.0, 1.0));
    float hull = max(abs(h.x) - hullWidth, abs(h.y + 0.35) - 0.1);
    float mast = max(abs(h.x + 0.02) - 0.035, abs(h.y - 0.1) - 0.38);
    float sail = max(max(-h.x + 0.06, h.y - 0.45 + h.x * 1.2), -h.y - 0.15);
    return min(min(hull, mast), sail);
)";
} // namespace

void RegisterCanvasSprites()
{
    // The indicators' icon and the boat icon of the catalogue are the same boat on a disc.
    for (const char* name : {"indicator_icon", "boat"})
    {
        Engine::SpriteRegistry::Register(
            name, {.shape = Engine::SpriteShape::MarkedDisc, .markDistanceGlsl = kBoatMark});
    }
}

} // namespace Orvane::Art
