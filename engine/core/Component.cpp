#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine
{

Transform& Component::transform() const { return m_sceneObject->transform(); }

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled || m_isTransform)
    {
        return;
    }
    m_enabled = enabled;
    Runtime& runtime = *Runtime::Current();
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

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Allowed from OnCreate on (before OnEnable has run) as long as the component is switched on.
    if (!m_enabled || m_destroyRequested || !m_sceneObject->IsActive())
    {
        Log::Warning("Routine of " + m_sceneObject->Name() + " not started: the component is not active");
        return {};
    }
    m_mayHaveRoutines = true;
    return Runtime::Current()->Routines().Launch(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current()->Routines().Stop(handle); }

void Component::StopAllRoutines()
{
    if (m_mayHaveRoutines)
    {
        Runtime::Current()->Routines().StopAll(Id());
    }
}

} // namespace Engine
