#pragma once
// Puts the main camera where the live virtual camera is (the enabled one with the highest priority):
// trailing its follow target at its offset and turned to its look-at target, or at its own pose.

#include "engine/core/Component.h"

namespace Engine
{

class Camera;
class VirtualCamera;

/// Sits on the object of the main camera.
class CameraBrain : public Component
{
public:
    /// The virtual camera the picture is taken from this frame, or nullptr.
    VirtualCamera* live() const;

protected:
    void LateUpdate() override;
};

} // namespace Engine
