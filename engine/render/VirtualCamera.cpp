/*
 * Cameras join their runtime's registry when enabled and leave it when disabled. Choosing the live
 * one scans that list on each call and caches nothing, so a changed priority counts at once.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{
void VirtualCamera::OnEnable()
{
    Registry& registry = Runtime::CurrentExtension<Registry>();
    m_enableOrder = ++registry.enableCounter;
    registry.enabled.emplace_back(this);
}

void VirtualCamera::OnDisable()
{
    std::erase_if(Runtime::CurrentExtension<Registry>().enabled,
                  [this](const Ref<VirtualCamera>& camera) { return !camera || camera.Get() == this; });
}

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : Runtime::CurrentExtension<Registry>().enabled)
    {
        VirtualCamera* camera = entry.Get();
        if (!camera || !camera->IsLive() || camera->IsDestroying())
        {
            continue;
        }
        // Enable orders are unique within a runtime, so the winner does not depend on the list's
        // order.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->m_enableOrder > best->m_enableOrder))
        {
            best = camera;
        }
    }
    return best;
}

} // namespace Engine
