#pragma once
// One scene look: a gradient sky and the fog, the sea's colours, the islands' palette and the light.
// The themes are listed in content/GameAssets.json and chosen by GameAssets::theme.

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

#include <string>

namespace Orvane
{

/// The sky of a theme, drawn as a vertical gradient from bottom through horizon to top.
struct Skybox
{
    /// The sky's name, for logs and tools.
    std::string name;
    /// Colour straight up.
    Engine::Color top;
    /// Colour at the horizon.
    Engine::Color horizon;
    /// Colour straight down.
    Engine::Color bottom;
};

/// The colours an island wears in a theme. Ground colours are the paint itself; prop colours multiply
/// the props' own paint (white leaves it as it is).
struct IslandPalette
{
    /// The lawn on the island's top.
    Engine::Color grass{0.42f, 0.72f, 0.27f, 1.0f};
    /// The dry beach; the wet sand at the water line is a darker shade of it.
    Engine::Color sand{0.96f, 0.86f, 0.6f, 1.0f};
    /// Multiplies the rocks and stones.
    Engine::Color rock = Engine::Color::White();
    /// Multiplies the palms' and bushes' leaves (and trunks).
    Engine::Color foliage = Engine::Color::White();
    /// Multiplies the huts, jetties and lighthouses.
    Engine::Color buildings = Engine::Color::White();
    /// The band of shallow water round each island (its alpha is the band's strength at the shore).
    Engine::Color shallows{0.45f, 0.9f, 0.85f, 0.55f};
    /// The surf at the shore (alpha as above).
    Engine::Color surf{1.0f, 1.0f, 1.0f, 0.8f};
};

/// A scene look.
struct ThemeProfile
{
    /// The theme's name.
    std::string name;
    /// The sky.
    Skybox skybox;
    /// Fog on or off; when off the fog colour is left as it is.
    bool enableFog = false;
    /// Fog colour, used when the fog is on.
    Engine::Color fogColor = {0.0f, 0.0f, 0.0f, 1.0f};
    /// Distance from the camera, in world units, where the fog starts.
    float fogStart = 30.0f;
    /// Distance from the camera, in world units, where the fog is total.
    float fogEnd = 120.0f;
    /// The sea's colours and ripples.
    Engine::WaterLook water;
    /// The islands' colours.
    IslandPalette islands;
    /// The sun and the sky light.
    Engine::SunLight light;
};

} // namespace Orvane
