#pragma once
// Scene-wide look settings: sky and fog. Each runtime has its own (defaults until a scene sets them):
//
//   Engine::RenderSettings::Current().fog = true;

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <optional>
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
    /// The current runtime's settings (Runtime::CurrentExtension<RenderSettings>()); with no runtime
    /// alive, one process-wide set.
    static RenderSettings& Current();

    SkyMaterial skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 120.0f;
    /// Tiling of the sky texture, when the sky has one; the main camera scales its offsets by it.
    std::optional<Vector2> skyTiling;
    /// Offset of the sky texture (x, y; z and w unused), written by the main camera as it turns.
    Vector4 skyOffset;
    /// Offset applied before skyOffset; its y scrolls for the waterfall effect.
    Vector2 skyPreOffset;
    /// Whether the full-screen effects after the scene is drawn run at all.
    bool postProcessing = false;
};

} // namespace Engine
