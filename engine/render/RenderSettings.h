#pragma once
// Scene-wide look settings: sky, fog, and the frame pacing the host follows.

#include "engine/math/Color.h"

#include <string>

namespace Engine
{

/// A sky drawn as a vertical gradient.
struct SkyMaterial
{
    std::string name;
    Color top{0.36f, 0.62f, 0.95f, 1.0f};
    Color horizon{0.78f, 0.90f, 1.0f, 1.0f};
    Color bottom{0.55f, 0.75f, 0.90f, 1.0f};
};

/// Sky and fog of the active scene; the renderer reads them every frame.
struct RenderSettings
{
    static inline SkyMaterial skybox;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 30.0f;
    static inline float fogEndDistance = 120.0f;
};

} // namespace Engine
