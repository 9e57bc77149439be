/*
 * Shows a skin in one of two ways: its catalogue sprite, drawn untinted, when the registry knows
 * that name, or one of three sprites chosen by type and tinted with a colour from the skin's look.
 * Both paths set the sprite and the colour, so an image can be reused for another skin.
 */
#include "game/screens/SkinIcon.h"

#include "engine/ui/SpriteRegistry.h"
#include "game/app/UnlockableContent.h"

#include <algorithm>
#include <variant>

namespace Orvane
{
namespace
{
bool IsRegistered(const std::string& sprite)
{
    const auto& all = Engine::SpriteRegistry::All();
    return !sprite.empty() &&
           std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry.first == sprite; });
}

float Lightness(const Engine::Color& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The colour that says most about the skin: the hull's paint (its stripe when the sides are white),
// the crew's hat (or vest), the trail's sparkle (or foam).
Engine::Color SkinColor(const UnlockableContent& content)
{
    switch (content.unlockableContentType)
    {
    case UnlockableContentType::TYPE2:
    {
        const auto* outfit = std::get_if<OutfitLook>(&content.look);
        const OutfitLook look = outfit ? *outfit : OutfitLook{};
        // A look of another kind gives the default outfit's hat colour; the vest counts only for a
        // real outfit without a hat.
        return look.hat == HatStyle::None && outfit ? look.vest : look.hatColor;
    }
    case UnlockableContentType::TYPE3:
    {
        const auto* trail = std::get_if<TrailLook>(&content.look);
        return trail ? trail->sparkle : TrailLook{}.sparkle;
    }
    case UnlockableContentType::TYPE1:
    default:
    {
        const auto* hull = std::get_if<HullLook>(&content.look);
        const HullLook look = hull ? *hull : HullLook{};
        // Sides of (1, 1, 0) weigh 0.3 + 0.59 = 0.89, above 0.85, so even a bright yellow hull
        // shows its stripe.
        return Lightness(look.sides) > 0.85f ? look.stripe : look.sides;
    }
    }
}

const char* KindSprite(UnlockableContentType type)
{
    switch (type)
    {
    case UnlockableContentType::TYPE2:
        return "skin_outfit";
    case UnlockableContentType::TYPE3:
        return "skin_trail";
    case UnlockableContentType::TYPE1:
    default:
        return "skin_hull";
    }
}
} // namespace

void ShowSkinIcon(Engine::Image& image, const UnlockableContent& content)
{
    if (IsRegistered(content.icon))
    {
        image.sprite = content.icon;
        image.color = Engine::Color::White();
        return;
    }
    image.sprite = KindSprite(content.unlockableContentType);
    Engine::Color color = SkinColor(content);
    // Look colours may be translucent, but the icon is drawn opaque.
    color.a = 1.0f;
    image.color = color;
}

} // namespace Orvane
