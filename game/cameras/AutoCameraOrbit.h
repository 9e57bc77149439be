#pragma once
// Orbits an object (usually a camera) around a target: it keeps facing the target and slides
// sideways, which bends its path into a circle. Used for showcase views.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>

namespace Orvane
{

/// Faces `target` and moves along its own right axis at `speed` units a second.
class AutoCameraOrbit : public Engine::Component
{
public:
    /// Distance ZoomIn and ZoomOut move along the forward axis.
    static constexpr float kZoomStep = 5.0f;

    /// What the object orbits; without one it stays still.
    Engine::Ref<Engine::Transform> target;
    /// Sideways speed in units a second; negative orbits the other way.
    std::int32_t speed = 0;

    /// Moves kZoomStep units towards where the object faces.
    void ZoomIn();
    /// Moves kZoomStep units away from where the object faces.
    void ZoomOut();

protected:
    void OnFrame() override;
};

} // namespace Orvane
