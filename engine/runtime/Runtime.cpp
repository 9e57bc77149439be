/*
 * Drives the game frame by frame: it advances the clock, runs component hooks in a fixed order,
 * and builds and tears down scenes with their objects and components. Activation puts a component
 * on index-addressed lists that the frame passes walk; deactivation leaves null holes there,
 * closed once the passes are over. Destruction and scene loads are requested during a frame and
 * carried out at its end. Several runtimes can be alive at once, so the calls that run hooks from
 * outside first make their own runtime current and then put the previous one back.
 */
#include "engine/runtime/Runtime.h"

#include "engine/core/Contained.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace Engine
{
namespace
{
/// The one process-wide piece of the runtime: which runtime is current, and which are alive (in order of
/// construction) so that destroying the current one hands over to the newest one still alive.
Runtime* g_current = nullptr;
std::vector<Runtime*> g_alive;
/// The clock Time reads when no runtime is alive.
FrameClock g_fallbackClock;

// The current runtime, the object model's host and the clock have to change together, or hooks
// would see one runtime's objects with another's time. With a null runtime the clock pointer goes
// to the fallback, so it is never null.
void MakeRuntimeCurrent(Runtime* runtime)
{
    g_current = runtime;
    ObjectModelHost::SetCurrent(runtime);
    TimeDetail::currentClock = runtime ? &runtime->FrameTime() : &g_fallbackClock;
}

/// The runner a runtime's tweens go to when a caller chose one other than the runtime's own.
struct ChosenTweenRunner
{
    TweenRunner* runner = nullptr;
};

// Uses FindExtension, so asking for the runner does not record a choice. The result is null only
// when no runtime is current.
TweenRunner* CurrentTweenRunner()
{
    if (!g_current)
    {
        return nullptr;
    }
    const ChosenTweenRunner* chosen = g_current->FindExtension<ChosenTweenRunner>();
    return chosen && chosen->runner ? chosen->runner : &g_current->Tweens();
}

bool ChooseTweenRunner(TweenRunner* runner)
{
    if (!g_current)
    {
        return false;
    }
    // A null runner is a valid choice: CurrentTweenRunner reads it as "none chosen" and goes back
    // to the runtime's own.
    g_current->Extension<ChosenTweenRunner>().runner = runner;
    return true;
}

// Any living runtime may have chosen this runner, not just the current one, so all are searched; a
// choice left behind would point at a runner that is going away.
void ForgetTweenRunner(TweenRunner* runner)
{
    // Only a choice already made can name the runner; looking must not make one in another runtime.
    for (Runtime* runtime : g_alive)
    {
        if (ChosenTweenRunner* chosen = runtime->FindExtension<ChosenTweenRunner>();
            chosen && chosen->runner == runner)
        {
            chosen->runner = nullptr;
        }
    }
}

/// Makes a runtime current for the length of a scope, then puts back the one that was current.
class CurrentScope
{
public:
    explicit CurrentScope(Runtime* runtime) : m_previous(g_current) { MakeRuntimeCurrent(runtime); }
    ~CurrentScope()
    {
        // The previous runtime may have been destroyed inside the scope, so its pointer is only
        // compared until it is found among the living. A null previous is never found, and this
        // scope's runtime then stays current.
        if (std::find(g_alive.begin(), g_alive.end(), m_previous) != g_alive.end())
        {
            MakeRuntimeCurrent(m_previous);
        }
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Runtime* m_previous;
};

// Visits a parent before its children. The child count is read again at each step, so children
// appended by a visit are visited too.
template <typename Visit> void ForEachInSubtree(SceneObject& object, Visit visit)
{
    visit(object);
    for (std::size_t i = 0; i < object.children().size(); ++i)
    {
        ForEachInSubtree(*object.children()[i], visit);
    }
}
} // namespace

std::size_t RuntimeDetail::NextExtensionSlot()
{
    // One count for the whole process, not one per runtime: callers get 0, 1, 2 and so on, and no
    // slot is handed out twice.
    static std::size_t next = 0;
    return next++;
}

FrameClock* TimeDetail::currentClock = &g_fallbackClock;

Runtime::Runtime()
    : m_persistentScene(std::make_unique<Scene>("KeepAcrossSceneLoads")),
      m_tweens(std::make_unique<TweenRunner>())
{
    // The three functions look up the runtime when they are called, so setting them again for a
    // second runtime changes nothing for the first.
    TweenRunner::SetSource({&CurrentTweenRunner, &ChooseTweenRunner, &ForgetTweenRunner});
    g_alive.push_back(this);
    MakeRuntimeCurrent(this);
}

Runtime::~Runtime()
{
    {
        // Teardown hooks and extension destructors must find this runtime as the current one, even
        // if another was. The block ends before the erase below, while this runtime still counts
        // as alive.
        CurrentScope scope(this);
        Shutdown();
        // Destroying the remaining routine frames runs the destructors of their locals, so it
        // happens while the extensions still exist.
        m_routines.Clear();
        // Newest first; an extension's destructor may still reach an older one through this runtime.
        while (!m_extensions.empty())
        {
            // Taken off the list before it is destroyed, so its destructor sees a consistent list.
            // One that it adds in the meantime is destroyed by a later turn of the loop.
            std::shared_ptr<void> extension = std::move(m_extensions.back());
            m_extensions.pop_back();
            extension.reset();
        }
    }
    std::erase(g_alive, this);
    // With A, B and C built in that order and C current, destroying C makes B current; destroying
    // A leaves C current.
    if (g_current == this || !g_current)
    {
        MakeRuntimeCurrent(g_alive.empty() ? nullptr : g_alive.back());
    }
}

Runtime* Runtime::Current()
{
    return g_current;
}

void Runtime::MakeCurrent()
{
    MakeRuntimeCurrent(this);
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder)
{
    // Registering a name again replaces its earlier builder.
    m_sceneBuilders[name] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) const
{
    return m_sceneBuilders.count(name) != 0;
}

void Runtime::LoadScene(const std::string& name)
{
    if (!HasScene(name))
    {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // Only the request is kept; FlushSceneLoad does the swap. If several loads are requested
    // before then, the last one wins.
    m_pendingScene = name;
}

void Runtime::FlushSceneLoad()
{
    CurrentScope scope(this);
    // Hooks and listeners run below may request another load, which the next turn carries out
    // before this call returns.
    while (m_pendingScene)
    {
        const std::string name = *m_pendingScene;
        // Cleared before the unload, so that a request made by an OnDisable or OnDestroy hook is
        // not wiped out along with this one.
        m_pendingScene.reset();
        UnloadScene(m_activeScene);
        // Unloading may have queued further objects, including ones in the persistent scene; they
        // go before the new scene is built.
        ProcessDestroyQueue();
        m_activeScene = std::make_unique<Scene>(name);
        // Build with activation deferred so that every object of the scene exists before any OnCreate.
        ++m_deferActivation;
        m_sceneBuilders[name](*m_activeScene);
        --m_deferActivation;
        auto deferred = std::move(m_deferredActivations);
        m_deferredActivations.clear();
        // An object can be listed several times, once for each component attached during the
        // build. The flags in ActivateComponent keep its hooks from running again, and objects
        // destroyed in the meantime are skipped.
        for (const Ref<SceneObject>& object : deferred)
        {
            if (SceneObject* live = object.Get())
            {
                ActivateObject(*live);
            }
        }
        onSceneLoaded.Raise(name);
    }
}

void Runtime::UnloadScene(std::unique_ptr<Scene>& scene)
{
    if (!scene)
    {
        return;
    }
    // Roots may be destroyed or created by the hooks we call: take them one at a time.
    while (!scene->m_roots.empty())
    {
        // The loop ends because DestroyNow takes the root off this list. Roots that hooks add
        // during the unload are destroyed as well.
        DestroyNow(*scene->m_roots.front());
    }
    scene.reset();
}

void Runtime::ActivateObject(SceneObject& object)
{
    if (m_deferActivation > 0)
    {
        m_deferredActivations.emplace_back(&object);
        return;
    }
    // Covers this object's own components, not its children's. Walked by index because an OnCreate
    // may attach more components and move the list.
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
    {
        ActivateComponent(*object.m_components[i]);
    }
}

void Runtime::OnComponentAttached(SceneObject& object, Component& component)
{
    if (m_deferActivation > 0)
    {
        m_deferredActivations.emplace_back(&object);
    }
    else
    {
        ActivateComponent(component);
    }
}

// OnCreate runs once, and even for a component that is switched off, since m_enabled is checked
// only after it. OnEnable runs again only after DeactivateComponent has cleared m_enableDelivered.
void Runtime::ActivateComponent(Component& component)
{
    SceneObject& object = *component.m_sceneObject;
    if (component.m_isTransform || component.m_destroyRequested || !object.m_active)
    {
        return;
    }
    if (m_deferActivation > 0)
    {
        m_deferredActivations.emplace_back(&object);
        return;
    }
    if (!component.m_created)
    {
        // Set before the call, so that a hook which leads back here does not run OnCreate a second
        // time.
        component.m_created = true;
        RunContained("OnCreate", component.Id(), [&] { component.OnCreate(); });
    }
    // OnCreate may have switched things off again.
    if (!component.m_enabled || component.m_enableDelivered || component.m_destroyRequested ||
        !object.m_active)
    {
        return;
    }
    // The component is fully listed before OnEnable runs, so a hook that switches it off again
    // lets DeactivateComponent find and clear every slot.
    component.m_enableDelivered = true;
    component.m_enabledIndex = static_cast<int>(m_enabledComponents.size());
    m_enabledComponents.push_back(&component);
    for (std::size_t pass = 0; pass < kFrameHookCount; ++pass)
    {
        if (component.HasFrameHook(static_cast<FrameHook>(pass)))
        {
            component.m_hookedIndex[pass] = static_cast<int>(m_hooked[pass].size());
            m_hooked[pass].push_back(&component);
        }
    }
    if (!component.m_started)
    {
        m_pendingStarts.emplace_back(&component);
    }
    RunContained("OnEnable", component.Id(), [&] { component.OnEnable(); });
}

// Slots are set to null rather than erased: a pass may be walking these lists by index, and the
// other components' stored indices must stay right.
void Runtime::DeactivateComponent(Component& component)
{
    if (!component.m_enableDelivered)
    {
        return;
    }
    component.m_enableDelivered = false;
    if (component.m_enabledIndex >= 0)
    {
        m_enabledComponents[static_cast<std::size_t>(component.m_enabledIndex)] = nullptr;
        component.m_enabledIndex = -1;
        // This one flag covers the hook lists too, since a component is put on them and taken off
        // them together with the enabled list.
        m_enabledHoles = true;
    }
    for (std::size_t pass = 0; pass < kFrameHookCount; ++pass)
    {
        if (int& index = component.m_hookedIndex[pass]; index >= 0)
        {
            m_hooked[pass][static_cast<std::size_t>(index)] = nullptr;
            index = -1;
        }
    }
    component.StopAllRoutines();
    RunContained("OnDisable", component.Id(), [&] { component.OnDisable(); });
}

void Runtime::OnHierarchyActivated(SceneObject& object)
{
    ActivateObject(object);
}

void Runtime::OnHierarchyDeactivated(SceneObject& object)
{
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
    {
        DeactivateComponent(*object.m_components[i]);
    }
}

// Marks the object at once, so the frame passes skip its components from here on, but leaves it in
// memory until ProcessDestroyQueue runs. An object queued twice is harmless, because its second
// entry no longer finds it.
void Runtime::QueueDestroy(Object& object)
{
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        if (sceneObject->m_destroyRequested && sceneObject->m_parent &&
            sceneObject->m_parent->m_destroyRequested)
        {
            return; // already going with its parent
        }
        ForEachInSubtree(*sceneObject,
                         [](SceneObject& node)
                         {
                             node.m_destroyRequested = true;
                             for (auto& component : node.m_components)
                             {
                                 component->m_destroyRequested = true;
                             }
                         });
    }
    else if (auto* component = dynamic_cast<Component*>(&object))
    {
        component->m_destroyRequested = true;
    }
    m_destroyQueue.emplace_back(&object);
}

void Runtime::DeliverDisableAndDestroy(SceneObject& object)
{
    // Disable hooks first for the whole subtree, then destroy hooks, as with a real teardown.
    ForEachInSubtree(object,
                     [this](SceneObject& node)
                     {
                         for (std::size_t i = 0; i < node.m_components.size(); ++i)
                         {
                             DeactivateComponent(*node.m_components[i]);
                         }
                     });
    ForEachInSubtree(object,
                     [](SceneObject& node)
                     {
                         for (std::size_t i = 0; i < node.m_components.size(); ++i)
                         {
                             Component& component = *node.m_components[i];
                             // Marked before its routines are stopped: StartRoutine refuses a
                             // marked component, so OnDestroy cannot start new ones.
                             component.m_destroyRequested = true;
                             // Needed besides the stop in DeactivateComponent, which returns early
                             // for a component whose enabling was never delivered, though its
                             // OnCreate may already have started routines.
                             component.StopAllRoutines();
                             if (component.m_created && !component.m_isTransform)
                             {
                                 component.m_created = false; // OnDestroy runs once
                                 RunContained("OnDestroy", component.Id(), [&] { component.OnDestroy(); });
                             }
                         }
                     });
}

void Runtime::DestroyNow(SceneObject& object)
{
    ForEachInSubtree(object, [](SceneObject& node) { node.m_destroyRequested = true; });
    // Kept by value because the hooks below may destroy the object; after them, only the id can
    // tell whether the reference still holds.
    const ObjectId id = object.Id();
    DeliverDisableAndDestroy(object);
    if (!ObjectTable::IsAlive(id))
    {
        return;
    }
    // A child is owned by its parent's list and a root by its scene's; erasing it from there is
    // what frees it.
    std::vector<std::unique_ptr<SceneObject>>* owner = nullptr;
    if (object.m_parent)
    {
        owner = &object.m_parent->m_children;
    }
    else if (object.m_scene)
    {
        owner = &object.m_scene->m_roots;
    }
    if (!owner)
    {
        return;
    }
    auto it =
        std::find_if(owner->begin(), owner->end(), [&](const auto& owned) { return owned.get() == &object; });
    if (it != owner->end())
    {
        // Moved out and erased first, so the destructors run when the owner's list no longer holds
        // a half-destroyed object.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        owner->erase(it);
        doomed.reset();
    }
}

// Same order as for whole objects: disable, stop routines, OnDestroy, then free. The component
// must not be touched after this returns.
void Runtime::DestroyComponentNow(Component& component)
{
    DeactivateComponent(component);
    component.StopAllRoutines();
    if (component.m_created)
    {
        component.m_created = false;
        RunContained("OnDestroy", component.Id(), [&] { component.OnDestroy(); });
    }
    auto& list = component.m_sceneObject->m_components;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end())
    {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void Runtime::ProcessDestroyQueue()
{
    while (!m_destroyQueue.empty())
    {
        // Hooks may queue more while this batch is walked; those land in the emptied member and
        // are handled by another turn of the same call.
        auto batch = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (const Ref<Object>& entry : batch)
        {
            Object* object = entry.Get();
            if (!object)
            {
                continue;
            }
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
            {
                DestroyNow(*sceneObject);
            }
            else if (auto* component = dynamic_cast<Component*>(object))
            {
                DestroyComponentNow(*component);
            }
        }
    }
}

void Runtime::RunPendingStarts()
{
    while (!m_pendingStarts.empty())
    {
        auto batch = std::move(m_pendingStarts);
        m_pendingStarts.clear();
        for (const Ref<Component>& entry : batch)
        {
            Component* component = entry.Get();
            // A component disabled before its start is dropped here; enabling it again queues it
            // anew, since m_started is still false. That flag also filters out duplicate entries.
            if (component && component->m_enableDelivered && !component->m_started &&
                !component->m_destroyRequested)
            {
                component->m_started = true;
                RunContained("OnStart", component->Id(), [&] { component->OnStart(); });
            }
        }
    }
}

template <typename Hook> void Runtime::ForEachHooked(FrameHook pass, Hook hook)
{
    // Components enabled during this walk are appended and wait for the next frame (they need OnStart).
    // Only components overriding this pass's hook are on its list: the others are never even touched.
    // Index, and re-read the list each time: a hook may enable components and grow it.
    std::vector<Component*>& hooked = m_hooked[static_cast<std::size_t>(pass)];
    const std::size_t count = hooked.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = hooked[i];
        // A null slot belongs to a component deactivated since the last compaction, possibly by an
        // earlier hook of this very walk.
        if (component && component->m_started && !component->m_destroyRequested)
        {
            hook(*component);
        }
    }
}

// Leaves out the holes, but counts components that have not started yet, which ForEachHooked would
// skip.
std::size_t Runtime::WalkedCount(FrameHook hook) const
{
    const auto& hooked = m_hooked[static_cast<std::size_t>(hook)];
    return static_cast<std::size_t>(
        std::count_if(hooked.begin(), hooked.end(), [](const Component* c) { return c; }));
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and C's stored index
// goes from 2 to 1. It must not run during a walk, because shifted entries would be missed.
void Runtime::CompactEnabledComponents()
{
    if (!m_enabledHoles)
    {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : m_enabledComponents)
    {
        if (component)
        {
            component->m_enabledIndex = static_cast<int>(kept);
            m_enabledComponents[kept++] = component;
        }
    }
    m_enabledComponents.resize(kept);
    for (std::size_t pass = 0; pass < kFrameHookCount; ++pass)
    {
        std::vector<Component*>& hooked = m_hooked[pass];
        kept = 0;
        for (Component* component : hooked)
        {
            if (component)
            {
                component->m_hookedIndex[pass] = static_cast<int>(kept);
                hooked[kept++] = component;
            }
        }
        hooked.resize(kept);
    }
    m_enabledHoles = false;
}

void Runtime::Frame(double realDeltaSeconds)
{
    CurrentScope scope(this);
    // A negative delta counts as zero, so no clock runs backwards.
    const float realFrame = static_cast<float>(realDeltaSeconds < 0.0 ? 0.0 : realDeltaSeconds);
    if (!m_firstFrame)
    {
        ++m_time.frameIndex;
    }
    m_firstFrame = false;
    m_time.realFrameSeconds = realFrame;
    m_time.realSeconds += realFrame;
    m_time.realSecondsSinceLaunch += realDeltaSeconds < 0.0 ? 0.0 : realDeltaSeconds;
    // The cap applies to game time only, and before the scaling: with a cap of 0.1 and gameSpeed
    // 2, a real frame of 0.5 s gives 0.2 s of game time.
    m_time.frameSeconds = std::min(realFrame, m_maxFrameSeconds) * m_time.gameSpeed;
    m_time.seconds += m_time.frameSeconds;

    RunPendingStarts();

    m_fixedAccumulator += m_time.frameSeconds;
    int steps = 0;
    const double fixedStep = m_time.stepSeconds;
    // Whole steps are taken and the rest carries over: with a step of 0.02, a game frame of 0.05
    // runs two steps and leaves 0.01. The tiny tolerance lets a step run when rounding leaves the
    // sum just short of it.
    while (m_fixedAccumulator + 1e-9 >= fixedStep && steps < m_maxFixedStepsPerFrame)
    {
        m_time.inPhysicsStep = true;
        ForEachHooked(FrameHook::PhysicsStep, [](Component& component)
                      { RunContained("OnPhysicsStep", component.Id(), [&] { component.OnPhysicsStep(); }); });
        onPhysicsStep.Raise();
        m_time.inPhysicsStep = false;
        m_fixedAccumulator -= fixedStep;
        ++steps;
        // Components enabled during this step get OnStart now, so they can take part in the next
        // one.
        RunPendingStarts();
    }
    // Only a backlog of more than one step is dropped; a smaller remainder after the last allowed
    // step is kept for the next frame.
    if (steps == m_maxFixedStepsPerFrame && m_fixedAccumulator > fixedStep)
    {
        m_fixedAccumulator = 0.0; // drop the backlog rather than spiral
    }

    RunPendingStarts();
    ForEachHooked(FrameHook::Frame, [](Component& component)
                  { RunContained("OnFrame", component.Id(), [&] { component.OnFrame(); }); });
    // Routines go on after every OnFrame and before the tweens, so a tween started by a routine
    // here is already advanced this frame if it goes to the runtime's own runner.
    m_routines.ResumeFramePass();
    m_tweens->Advance(m_time.frameSeconds, m_time.realFrameSeconds);
    onAnimate.Raise();
    ForEachHooked(FrameHook::LateFrame, [](Component& component)
                  { RunContained("OnLateFrame", component.Id(), [&] { component.OnLateFrame(); }); });
    onLayout.Raise();
    onRender.Raise();
    m_routines.ResumeEndOfFramePass();

    // Objects are freed only now, when no pass is walking the lists. Destroying comes before the
    // scene load, and compaction last, because both of them leave holes.
    ProcessDestroyQueue();
    FlushSceneLoad();
    CompactEnabledComponents();
}

void Runtime::AdvanceRealTime(double seconds)
{
    if (seconds > 0.0)
    {
        // Moves only the clock that RealSeconds waits are measured against; game time and
        // realSeconds stay as they are.
        m_time.realSecondsSinceLaunch += seconds;
    }
}

void Runtime::SendAppPause(bool paused)
{
    CurrentScope scope(this);
    // The count is fixed up front, so components enabled by one of these hooks are not told.
    // Unlike the frame passes, this walk also reaches components that have not had OnStart.
    const std::size_t count = m_enabledComponents.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Component* component = m_enabledComponents[i]; component && !component->m_destroyRequested)
        {
            RunContained("OnAppPause", component->Id(), [&] { component->OnAppPause(paused); });
        }
    }
}

// Only tells the components; nothing is destroyed here, which is left to Shutdown.
void Runtime::SendAppQuit()
{
    CurrentScope scope(this);
    const std::size_t count = m_enabledComponents.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Component* component = m_enabledComponents[i]; component && !component->m_destroyRequested)
        {
            RunContained("OnAppQuit", component->Id(), [&] { component->OnAppQuit(); });
        }
    }
}

// Can be called before the destructor, which calls it again: the persistent scene is emptied but
// kept, so a second run finds nothing left to destroy.
void Runtime::Shutdown()
{
    CurrentScope scope(this);
    m_pendingScene.reset();
    UnloadScene(m_activeScene);
    while (!m_persistentScene->m_roots.empty())
    {
        DestroyNow(*m_persistentScene->m_roots.front());
    }
    // What hooks queued during the teardown is dropped, since the scenes' objects have already
    // been destroyed.
    m_destroyQueue.clear();
    m_pendingStarts.clear();
    CompactEnabledComponents();
}

} // namespace Engine
