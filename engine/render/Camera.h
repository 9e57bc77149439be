#pragma once
// The camera component: what the picture is taken from. The renderer and the world-to-screen
// projection read it; virtual cameras steer it. It looks along its transform's forward axis (+Z).

#include "engine/core/Component.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace Engine
{

/// A perspective (or orthographic) camera. Field of view is vertical, in degrees.
class Camera : public Component
{
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// Normalised viewport rectangle (0..1).
    float viewportX = 0.0f, viewportY = 0.0f, viewportWidth = 1.0f, viewportHeight = 1.0f;
    /// Draw order among cameras; higher draws later.
    float depth = 0.0f;

    /// Width over height of the camera's pixel rectangle.
    float aspect() const;
    /// World to view space (GL convention: the camera looks down -Z in view space).
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;
    /// Screen pixels (origin bottom left) of a world point; z is the distance in front of the camera
    /// (negative behind it).
    Vector3 WorldToScreen(const Vector3& world) const;
};

} // namespace Engine
