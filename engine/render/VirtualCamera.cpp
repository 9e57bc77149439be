#include "engine/render/VirtualCamera.h"

#include "engine/core/Runtime.h"

namespace Engine
{
namespace
{
long long g_enableCounter = 0;
} // namespace

void VirtualCamera::OnEnable() { m_enableOrder = ++g_enableCounter; }
void VirtualCamera::OnDisable() {}

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Runtime::Current()->FindObjectsOfType<VirtualCamera>())
    {
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->m_enableOrder > best->m_enableOrder))
        {
            best = camera;
        }
    }
    return best;
}

} // namespace Engine
