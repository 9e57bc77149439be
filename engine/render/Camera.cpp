/*
 * Builds the camera's view and projection matrices and uses them to map world points to pixels.
 * The aspect ratio and the pixel mapping share one picture size, so a camera with its own texture
 * is measured against that texture and not the screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace Engine
{

namespace
{
/// The pixel size of what the camera draws into: its target, else the screen.
void PictureSize(const Camera& camera, float& width, float& height)
{
    width = static_cast<float>(camera.drawsToTexture() ? camera.pictureWidth : Screen::width());
    height = static_cast<float>(camera.drawsToTexture() ? camera.pictureHeight : Screen::height());
}
} // namespace

float Camera::aspect() const
{
    float fullWidth = 0.0f, fullHeight = 0.0f;
    PictureSize(*this, fullWidth, fullHeight);
    const float width = fullWidth * viewportWidth;
    const float height = fullHeight * viewportHeight;
    // An empty picture or viewport gives 1 instead of a division by zero. Half the width of 1920 x
    // 1080 gives 960 / 1080, about 0.89.
    return height > 0.0f && width > 0.0f ? width / height : 1.0f;
}

Matrix4 Camera::viewMatrix() const
{
    return Matrix4::WorldToCamera(transform().position(), transform().rotation());
}

Matrix4 Camera::ProjectionFor(float pictureAspect) const
{
    if (orthographic)
    {
        // Size 5 at aspect 1.6 gives a half width of 8, a view of 16 by 10 units.
        const float halfWidth = orthographicSize * pictureAspect;
        return Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                     nearClipPlane, farClipPlane);
    }
    return Matrix4::Perspective(fieldOfView, pictureAspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreen(const Vector3& world) const
{
    const Vector3 view = viewMatrix().TransformAffine(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Behind the camera the perspective divide flips the point; keep it mirrored as engines do.
    float screenWidth = 0.0f, screenHeight = 0.0f;
    PictureSize(*this, screenWidth, screenHeight);
    // Maps -1..1 to 0..1, then into the viewport, then to pixels: ndc.x 0 in the right half of 800
    // pixels gives (0.5 + 0.25) * 800 = 600.
    const float x = (viewportX + (ndc.x * 0.5f + 0.5f) * viewportWidth) * screenWidth;
    const float y = (viewportY + (ndc.y * 0.5f + 0.5f) * viewportHeight) * screenHeight;
    return {x, y, -view.z};
}

} // namespace Engine
