#pragma once
// What a skin looks like in the world, as authored in the `look` object of a catalogue item. Each
// content type has its own kind of look: a hull paint scheme (TYPE1), the crew's outfit (TYPE2), the
// wake's trail (TYPE3). Every field's default is the game's original look, so an item without a
// `look` object, or a look that leaves a field out, shows what the game always showed.
//
//   const HullLook* hull = std::get_if<HullLook>(&content.look);
//   if (hull) { renderer.meshName = Art::RegisterHullMesh(content.contentToLoad, *hull); }

#include "engine/math/Color.h"

#include <variant>

namespace Orvane
{

/// How the sides of a hull are painted between the waterline paint and the stripe.
enum class HullPattern : int
{
    Plain = 0,       ///< one colour
    TwinStripes = 1, ///< two thin stripes of patternColor along the sides
    Camo = 2,        ///< blotches of patternColor
    Tiger = 3,       ///< slanted bands of patternColor
    Checker = 4      ///< a chequerboard of patternColor
};

/// A hull's paint. Colours are linear 0..1, as the meshes' vertex colours.
struct HullLook
{
    Engine::Color sides{1.0f, 1.0f, 1.0f};        ///< the topsides
    Engine::Color waterline{0.86f, 0.86f, 0.88f}; ///< the band above the chine
    Engine::Color stripe{0.22f, 0.45f, 0.86f};    ///< the stripe below the gunwale and the console's trim
    Engine::Color bottom{0.8f, 0.8f, 0.82f};      ///< below the chine
    Engine::Color rim{0.9f, 0.92f, 0.95f};        ///< the gunwale's top
    Engine::Color deck{0.98f, 0.92f, 0.8f};       ///< the planks
    HullPattern pattern = HullPattern::Plain;
    Engine::Color patternColor{0.12f, 0.12f, 0.14f};

    friend bool operator==(const HullLook&, const HullLook&) = default;
};

/// What survivors wear on the player's boat.
enum class HatStyle : int
{
    None = 0,    ///< their own hair
    Cap = 1,     ///< a peaked cap
    Bucket = 2,  ///< a round brimmed hat
    Captain = 3, ///< a captain's cap with a badge
    Helmet = 4,  ///< a rescue helmet
    Pirate = 5   ///< a tricorn
};

/// The crew's outfit. Colours are linear 0..1.
struct OutfitLook
{
    Engine::Color vest{1.0f, 0.84f, 0.12f};     ///< the life vest
    Engine::Color vestTrim{0.98f, 0.55f, 0.1f}; ///< its collar
    Engine::Color vestBand{0.88f, 0.9f, 0.94f}; ///< the reflective band round it
    HatStyle hat = HatStyle::None;
    Engine::Color hatColor{0.94f, 0.2f, 0.17f};
    Engine::Color hatTrim{1.0f, 1.0f, 1.0f}; ///< the band, peak or badge

    friend bool operator==(const OutfitLook&, const OutfitLook&) = default;
};

/// The trail the player's boat leaves: the foam on the water, the churn at the stern, and sparkles.
struct TrailLook
{
    Engine::Color foam{0.95f, 0.98f, 1.0f};       ///< the wake's V on the water
    Engine::Color churn{1.0f, 1.0f, 1.0f, 0.85f}; ///< the churned water thrown up at the stern
    Engine::Color sparkle{1.0f, 0.95f, 0.6f};     ///< first colour of the sparkles
    Engine::Color sparkleAlt{1.0f, 1.0f, 1.0f};   ///< second colour of the sparkles
    /// Sparkles a second while the boat moves; 0 for none.
    float sparkleRate = 0.0f;
    /// Size of one sparkle in metres.
    float sparkleSize = 0.16f;

    friend bool operator==(const TrailLook&, const TrailLook&) = default;
};

/// An item's look: the kind that matches its type (TYPE1 hull, TYPE2 outfit, TYPE3 trail), or none.
using SkinLook = std::variant<std::monostate, HullLook, OutfitLook, TrailLook>;

} // namespace Orvane
