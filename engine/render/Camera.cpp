#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace Engine
{

float Camera::aspect() const
{
    const float width = static_cast<float>(Screen::width()) * viewportWidth;
    const float height = static_cast<float>(Screen::height()) * viewportHeight;
    return height > 0.0f ? width / height : 1.0f;
}

Matrix4 Camera::viewMatrix() const
{
    return Matrix4::WorldToCamera(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const
{
    if (orthographic)
    {
        const float halfWidth = orthographicSize * aspect();
        return Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                     nearClipPlane, farClipPlane);
    }
    return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreen(const Vector3& world) const
{
    const Vector3 view = viewMatrix().TransformAffine(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Behind the camera the perspective divide flips the point; keep it mirrored as engines do.
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float x = (viewportX + (ndc.x * 0.5f + 0.5f) * viewportWidth) * screenWidth;
    const float y = (viewportY + (ndc.y * 0.5f + 0.5f) * viewportHeight) * screenHeight;
    return {x, y, -view.z};
}

} // namespace Engine
