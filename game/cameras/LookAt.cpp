#include "game/cameras/LookAt.h"

#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"

namespace Orvane
{

void LookAt::OnStart()
{
    if (Engine::Camera* camera = ApplicationManager::mainCamera())
    {
        m_target = &camera->transform();
    }
}

void LookAt::OnLateFrame()
{
    // Late, so the camera has already been moved this frame and the billboard does not trail it.
    if (Engine::Transform* target = m_target.Get())
    {
        transform().LookAt(target->position());
    }
}

} // namespace Orvane
