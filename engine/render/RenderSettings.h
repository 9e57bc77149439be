#pragma once
// Scene-wide look settings: sky, fog, the sea's colours and the sun. Each runtime has its own (defaults until
// a scene sets them):
//
//   Engine::RenderSettings::Current().fog = true;

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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

/// The sea's look: its colours near the viewer and far off, and how much its ripples show.
struct WaterLook
{
    /// Colour of the water close under the camera.
    Color nearColor{0.22f, 0.68f, 0.72f, 1.0f};
    /// Colour of the deep water farther off.
    Color deepColor{0.05f, 0.36f, 0.52f, 1.0f};
    /// Colour of the bright streaks on the ripples' crests.
    Color highlightColor{0.85f, 0.97f, 1.0f, 1.0f};
    /// 0..1: how strongly the crests' streaks show (0: a smooth sea).
    float highlightStrength = 0.35f;
};

/// The one sun that lights the world, and the light that reaches every face whatever it faces.
struct SunLight
{
    /// Towards the sun (normalised when used); high behind the camera's usual side by default.
    Vector3 direction{0.35f, 0.85f, -0.4f};
    /// Colour and strength of the sunlight on a face turned to it.
    Color color{0.6f, 0.6f, 0.6f, 1.0f};
    /// Light on every face (sky light), added to the sun's.
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};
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
    /// The sea's colours and ripples.
    WaterLook water;
    /// The sun and the sky light.
    SunLight sun;
    /// Whether the full-screen effects after the scene is drawn run at all.
    bool postProcessing = false;
};

} // namespace Engine
