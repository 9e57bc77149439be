#pragma once
// One scene look: a gradient sky and the fog. The themes are listed in content/GameAssets.json and
// chosen by GameAssets::theme.

#include "engine/math/Color.h"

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
};

} // namespace Orvane
