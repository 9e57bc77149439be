/*
 * Fits a camera to a wanted aspect ratio as the screen changes shape. OnCreate and OnFrame lead to
 * Resize, which finds the camera, has FitCameraToScreen work out a viewport and a lens scale, and
 * writes them to the camera. The lens step, ApplyLens, differs between the 3D and 2D resizers.
 * FitCameraToScreen itself touches no camera or screen, only its arguments.
 */
#include "game/cameras/CameraResizers.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraBlender.h"

namespace Orvane
{
namespace
{

void ApplyViewport(Engine::Camera& camera, const CameraFit& fit)
{
    camera.viewportX = fit.viewportX;
    camera.viewportY = fit.viewportY;
    camera.viewportWidth = fit.viewportWidth;
    camera.viewportHeight = fit.viewportHeight;
}

/// The resizer's camera, looked up on its object the first time it is missing.
Engine::Camera* ResolveCamera(Engine::Ref<Engine::Camera>& camera, const Engine::Component& owner)
{
    if (!camera)
    {
        camera = owner.Find<Engine::Camera>();
    }
    return camera.Get();
}

} // namespace

// Needs a non-zero height and ratio, as it divides by both; Resize checks the height first. A mode
// that is neither Crop nor Zoom leaves the default fit.
CameraFit FitCameraToScreen(int width, int height, Engine::Vector2 targetAspectRatio,
                            ResizeMode largestResizeMode, ResizeMode narrowResizeMode)
{
    CameraFit fit;
    const float current = static_cast<float>(width) / static_cast<float>(height);
    const float target = targetAspectRatio.x / targetAspectRatio.y;
    if (Engine::Math::NearlyEqual(current, target))
    {
        return fit;
    }
    if (current > target)
    {
        // Wider: bars left and right, or a narrower lens.
        if (largestResizeMode == ResizeMode::Crop)
        {
            // A 2:1 screen with a 1.5 target gets a width of 0.75 and an x of 0.125, which centres
            // the picture.
            fit.viewportWidth = target / current;
            fit.viewportX = (1.0f - fit.viewportWidth) / 2.0f;
        }
        else if (largestResizeMode == ResizeMode::Zoom)
        {
            fit.lensScale = target / current;
        }
    }
    else
    {
        // Narrower: bars top and bottom, or a wider lens.
        if (narrowResizeMode == ResizeMode::Crop)
        {
            fit.viewportHeight = current / target;
            fit.viewportY = (1.0f - fit.viewportHeight) / 2.0f;
        }
        else if (narrowResizeMode == ResizeMode::Zoom)
        {
            // Equals target / current, above 1 here: a square screen with a 1.5 target gives 1.5.
            fit.lensScale = 1.0f / (current / target);
        }
    }
    return fit;
}

void ACameraResizer::OnCreate()
{
    Resize();
}

void ACameraResizer::OnFrame()
{
    if (Engine::Screen::width() != m_screenWidth || Engine::Screen::height() != m_screenHeight ||
        inAnimation || m_lensChanged)
    {
        Resize();
    }
}

void ACameraResizer::Resize()
{
    m_lensChanged = false;
    Engine::Camera* target = ResolveCamera(camera, *this);
    if (!target || Engine::Screen::height() == 0)
    {
        return;
    }
    // Stored only past the checks above, so after an early return the sizes still differ and
    // OnFrame tries again.
    m_screenWidth = Engine::Screen::width();
    m_screenHeight = Engine::Screen::height();
    const CameraFit fit = FitCameraToScreen(m_screenWidth, m_screenHeight, targetAspectRatio,
                                            largestResizeMode, narrowResizeMode);
    ApplyViewport(*target, fit);
    ApplyLens(*target, fit.lensScale);
}

void Camera3DResizer::ApplyLens(Engine::Camera& target, float lensScale) const
{
    // Virtual cameras set the lens every frame: the blender applies the scale to what they give.
    if (auto* blender = target.sceneObject().Find<Engine::CameraBlender>())
    {
        blender->lensScale = lensScale;
        return;
    }
    // Starts from the target value, not the camera's current one, so repeated calls don't pile up
    // the scale.
    target.fieldOfView = targetFieldOfView * lensScale;
}

void Camera2DResizer::ApplyLens(Engine::Camera& target, float lensScale) const
{
    target.orthographicSize = targetOrthographicSize * lensScale;
}

} // namespace Orvane
