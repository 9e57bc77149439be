#pragma once
// Turns an object to face the main camera every frame (a billboard: names, icons, flat sprites).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orvane
{

/// Faces m_target each frame; from its first frame the target is the main camera.
class LookAt : public Engine::Component
{
public:
    /// What the object faces; taken over by the main camera at the first frame when one exists.
    Engine::Ref<Engine::Transform> m_target;

protected:
    void OnStart() override;
    void OnLateFrame() override;
};

} // namespace Orvane
