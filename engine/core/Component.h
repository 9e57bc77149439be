#pragma once
// Components: the behaviour attached to scene objects. The runtime calls their hooks:
//   OnCreate      once, when the object is first active in the hierarchy (not before: an object created
//              inactive gets OnCreate only when first activated)
//   OnEnable   each time the component becomes enabled and active in the hierarchy
//   OnStart       once, before its first OnPhysicsStep or OnFrame
//   OnPhysicsStep / OnFrame / OnLateFrame   each physics step / frame / after all frame work
//   OnDisable  each time it stops being enabled and active; its routines stop with it
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
// plus physics contacts and the application's pause and quit. The runtime walks a component in the
// physics-step, frame and late-frame passes only when its class overrides that hook (worked out when
// the component is added), so data components cost nothing per frame. An exception escaping a hook is
// logged and abandons that call only.

#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine
{

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

/// The hooks of the per-frame passes, in the order a frame runs them.
enum class FrameHook : std::uint8_t
{
    PhysicsStep,
    Frame,
    LateFrame
};
/// Number of FrameHook values.
inline constexpr std::size_t kFrameHookCount = 3;

/// Base of all behaviour. Owned by its SceneObject; reference it with Ref<T>.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override = default;

    /// The object this component is attached to.
    SceneObject& sceneObject() const { return *m_sceneObject; }
    /// The object's transform.
    Transform& transform() const;
    /// The component's own switch.
    bool enabled() const { return m_enabled; }
    /// Enables or disables the component (OnEnable/OnDisable follow when its object is active).
    void SetEnabled(bool enabled);
    /// True while enabled and its object is active in the hierarchy.
    bool IsLive() const { return m_enableDelivered; }
    /// True once Destroy was asked for this component or its object.
    bool IsDestroying() const { return m_destroyRequested; }
    /// True when this component's class overrides `hook`, so that the runtime walks it in that pass.
    bool HasFrameHook(FrameHook hook) const { return (m_frameHooks >> static_cast<unsigned>(hook)) & 1u; }

    /// Starts a routine owned by this component; it runs at once up to its first wait. Refused (null
    /// handle, warning logged) while the component is disabled or its object inactive. Callers include
    /// engine/routine/Routine.h; the runtime carries these calls out.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines.
    void StopRoutine(RoutineHandle handle);
    /// Stops all of this component's routines.
    void StopAllRoutines();

    /// The first component of type T on the same object, or nullptr.
    template <typename T> T* Find() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnContactBegin(const Collision& /*collision*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class ContactDispatch;
    friend void Destroy(Object* object);
    friend void KeepAcrossSceneLoads(SceneObject* object);

    SceneObject* m_sceneObject = nullptr;
    bool m_enabled = true;
    bool m_created = false; ///< OnCreate has run, OnDestroy not yet
    bool m_started = false;
    bool m_enableDelivered = false;
    bool m_destroyRequested = false;
    bool m_mayHaveRoutines = false;
    bool m_isTransform = false;
    std::uint8_t m_frameHooks = 0; ///< bit per FrameHook the class overrides, set by SceneObject::Add
    int m_enabledIndex = -1;       ///< slot in the runtime's list of enabled components
    std::array<int, kFrameHookCount> m_hookedIndex{-1, -1, -1}; ///< slot in its list of each hook's pass
};

} // namespace Engine
