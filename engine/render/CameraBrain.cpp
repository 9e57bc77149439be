/*
 * Each late update places the live virtual camera by its own targets and then copies its pose and
 * field of view to this object, keeping no state between frames.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Engine
{

VirtualCamera* CameraBrain::live() const { return VirtualCamera::Live(); }

void CameraBrain::LateUpdate()
{
    VirtualCamera* virtualCamera = VirtualCamera::Live();
    if (!virtualCamera)
    {
        // With no live camera, the transform and lens keep their last values.
        return;
    }
    Transform& self = transform();
    Transform& placement = virtualCamera->transform();
    if (Transform* follow = virtualCamera->follow.Get())
    {
        // The virtual camera itself trails its target, so that a later blend starts from where it is.
        placement.SetPosition(follow->position() + virtualCamera->followOffset);
    }
    // Turned after the move above, so the aim is taken from this frame's position.
    if (Transform* target = virtualCamera->lookAt.Get())
    {
        placement.LookAt(target->position());
    }
    self.SetPosition(placement.position());
    self.SetRotation(placement.rotation());
    if (Camera* camera = GetComponent<Camera>())
    {
        camera->fieldOfView = virtualCamera->fieldOfView;
    }
}

} // namespace Engine
