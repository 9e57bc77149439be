// Component's routine calls live with the runtime, which owns the scheduler they go to.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Runtime.h"

namespace Engine
{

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

void Component::StopRoutine(RoutineHandle handle)
{
    Runtime::Current()->Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    if (m_mayHaveRoutines)
    {
        Runtime::Current()->Routines().StopAll(Id());
    }
}

} // namespace Engine
