#pragma once
// Fit the main camera to the screen's aspect ratio. The game is framed for a target aspect ratio
// (9:16 by default); on a wider or a narrower screen the camera either crops (bars on two sides, the
// picture keeps its framing) or zooms (the whole screen is used, the lens widens or narrows).
//
//   auto* resizer = cameraObject->Add<Orvane::Camera3DResizer>();
//   resizer->narrowResizeMode = Orvane::ResizeMode::Zoom;    // tall phones see more, not bars

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace Orvane
{

/// What a resizer does when the screen is not at the target aspect ratio.
enum class ResizeMode
{
    None = 0,
    Crop = 1,
    Zoom = 2,
};

/// The fitted viewport (normalised) and the factor that multiplies the target lens value.
struct CameraFit
{
    float viewportX = 0.0f;
    float viewportY = 0.0f;
    float viewportWidth = 1.0f;
    float viewportHeight = 1.0f;
    float lensScale = 1.0f;
};

/// Fit of a `width` x `height` screen (height > 0) to `targetAspectRatio` (width to height).
CameraFit FitCameraToScreen(int width, int height, Engine::Vector2 targetAspectRatio,
                            ResizeMode largestResizeMode, ResizeMode narrowResizeMode);

/// What both resizers share: the framing settings, re-fitting when the screen changes, and the
/// viewport; each scales its own lens.
class ACameraResizer : public Engine::Component
{
public:
    /// Width to height the game is framed for.
    Engine::Vector2 targetAspectRatio{9.0f, 16.0f};
    /// Mode on a screen wider than the target.
    ResizeMode largestResizeMode = ResizeMode::None;
    /// Mode on a screen narrower than the target.
    ResizeMode narrowResizeMode = ResizeMode::None;
    /// Re-fit every frame (while the target is being animated).
    bool inAnimation = false;
    /// The camera fitted; this object's camera when left empty.
    Engine::Ref<Engine::Camera> camera;

    /// Fits the camera now.
    void Resize();

protected:
    void OnCreate() override;
    void OnFrame() override;
    /// Sets the camera's lens to the target scaled by `lensScale`.
    virtual void ApplyLens(Engine::Camera& target, float lensScale) const = 0;
    /// Asks for a re-fit on the next frame (the target lens changed).
    void MarkLensChanged() { m_lensChanged = true; }

private:
    bool m_lensChanged = false;
    /// The screen size last fitted, in pixels.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

/// Adapts a perspective camera's field of view or viewport to the screen.
class Camera3DResizer : public ACameraResizer
{
public:
    float targetFieldOfView = 60.0f;

    /// Changes the target field of view; the camera is re-fitted on the next frame.
    void SetFOV(float fieldOfView)
    {
        targetFieldOfView = fieldOfView;
        MarkLensChanged();
    }
    /// The target field of view (not the fitted one).
    float GetFOV() const { return targetFieldOfView; }

protected:
    void ApplyLens(Engine::Camera& target, float lensScale) const override;
};

/// Adapts an orthographic camera's size or viewport to the screen.
class Camera2DResizer : public ACameraResizer
{
public:
    float targetOrthographicSize = 5.0f;

    /// Changes the target orthographic size; the camera is re-fitted on the next frame.
    void SetOrtographicSize(float ortographicSize)
    {
        targetOrthographicSize = ortographicSize;
        MarkLensChanged();
    }
    /// The target orthographic size (not the fitted one).
    float GetOrtographicSize() const { return targetOrthographicSize; }

protected:
    void ApplyLens(Engine::Camera& target, float lensScale) const override;
};

} // namespace Orvane
