/*
 * Passes a change of a component's own switch on to the runtime: enabling only while its object is
 * active, disabling whatever the object's state.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/ObjectModelHost.h"
#include "engine/core/Transform.h"

namespace Engine
{

Transform& Component::transform() const
{
    return m_sceneObject->transform();
}

void Component::SetEnabled(bool enabled)
{
    // A transform ignores the switch, and repeating the current value never reaches the runtime.
    if (m_enabled == enabled || m_isTransform)
    {
        return;
    }
    m_enabled = enabled;
    ObjectModelHost& runtime = *ObjectModelHost::Current();
    if (enabled)
    {
        if (m_sceneObject->IsActive())
        {
            runtime.ActivateComponent(*this);
        }
    }
    else
    {
        runtime.DeactivateComponent(*this);
    }
}

} // namespace Engine
