#include "engine/render/VirtualCamera.h"


namespace Engine
{
namespace
{
long long g_enableCounter = 0;
} // namespace

void VirtualCamera::OnEnable()
{
    m_enableOrder = ++g_enableCounter;
    s_enabled.emplace_back(this);
}

void VirtualCamera::OnDisable()
{
    std::erase_if(s_enabled, [this](const Ref<VirtualCamera>& camera) { return !camera || camera.Get() == this; });
}

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : s_enabled)
    {
        VirtualCamera* camera = entry.Get();
        if (!camera || !camera->IsLive() || camera->IsDestroying())
        {
            continue;
        }
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->m_enableOrder > best->m_enableOrder))
        {
            best = camera;
        }
    }
    return best;
}

} // namespace Engine
