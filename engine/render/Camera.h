#pragma once
// The camera component: what the picture is taken from. The renderer and the world-to-screen
// projection read it; virtual cameras steer it.

#include "engine/core/Component.h"

namespace Engine
{

/// A perspective camera. Field of view is vertical, in degrees.
class Camera : public Component
{
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Normalised viewport rectangle (0..1).
    float viewportX = 0.0f, viewportY = 0.0f, viewportWidth = 1.0f, viewportHeight = 1.0f;
    /// Draw order among cameras; higher draws later.
    float depth = 0.0f;
};

} // namespace Engine
