#pragma once
// The runtime owns the scenes and runs the frame. One frame, in order:
//   pending OnStart hooks
//   fixed steps (accumulated game time, at most m_maxFixedStepsPerFrame): OnPhysicsStep, then the
//     physics-step listeners (physics and contact delivery)
//   OnFrame; the routine pass; tweens; the animator pass (onAnimate); OnLateFrame; the render listeners;
//     end-of-frame routines
//   destruction of everything Destroy was asked for; a requested scene load
// Each of the OnPhysicsStep, OnFrame and OnLateFrame passes walks only the components whose class
// overrides that hook. A hook that throws is logged and abandons that call only; the frame goes on.
//
//   Engine::Runtime runtime;
//   runtime.RegisterScene("InitScene", BuildInitScene);
//   runtime.LoadScene("InitScene");
//   runtime.FlushSceneLoad();             // the first scene is there before the first frame
//   for (;;) runtime.Frame(1.0 / 60.0);
//
// A runtime is a whole world: its frame clock, its tweens and its extensions (input axes, the screen,
// render settings, virtual cameras, the platform services...) are made with it and die with it, so a
// new runtime starts from defaults. Several runtimes may live side by side; the static facades
// (Time::frameSeconds(), Screen::width(), Input::Axis(...)) read the current one.

#include "engine/core/ObjectModelHost.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class TweenRunner;

namespace RuntimeDetail
{
/// A fresh index for an extension type; each type takes one the first time it is used.
std::size_t NextExtensionSlot();
template <typename T> std::size_t ExtensionSlot()
{
    static const std::size_t slot = NextExtensionSlot();
    return slot;
}
} // namespace RuntimeDetail

/// Owner of scenes, objects, routines and tweens; drives every hook.
class Runtime final : public ObjectModelHost
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime objects are created in and the static facades read: the one last made current (a new
    /// runtime makes itself current; while a runtime runs a frame, loads a scene or shuts down, it is
    /// current), else the most recently constructed one still alive; nullptr when none is.
    static Runtime* Current();
    /// Makes this runtime the current one, until another is made current or this one is destroyed.
    void MakeCurrent();
    /// The current runtime's extension T (see Extension); with no runtime alive, one default-made T
    /// kept for the whole process, so that code run outside any runtime still has a working service.
    template <typename T> static T& CurrentExtension()
    {
        if (Runtime* runtime = Current())
        {
            return runtime->Extension<T>();
        }
        static T fallback{};
        return fallback;
    }

    /// Makes a scene loadable by name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Replaces the active scene at the end of this frame (objects marked to survive stay).
    /// An unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    /// Carries out a requested scene load now (the host does this before the first frame).
    void FlushSceneLoad();
    /// The scene new root objects go to; nullptr before the first load.
    Scene* ActiveScene() const override { return m_activeScene.get(); }
    /// The scene of the objects that survive scene loads.
    Scene& PersistentScene() override { return *m_persistentScene; }
    /// Raised after a scene has been built and given OnCreate, with its name.
    Event<const std::string&> onSceneLoaded;

    /// Runs one frame of `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    /// Lets real time pass without running a frame (the application is in the background).
    void AdvanceRealTime(double seconds);
    /// Longest game-time step of a frame; longer real frames are slowed down, not skipped.
    void SetMaxFrameSeconds(float seconds) { m_maxFrameSeconds = seconds; }
    /// Cap of physics steps per frame, so that a slow frame does not spiral.
    void SetMaxFixedStepsPerFrame(int steps) { m_maxFixedStepsPerFrame = steps < 1 ? 1 : steps; }
    /// Raised once per physics step, after OnPhysicsStep.
    Event<> onPhysicsStep;
    /// Raised once per frame after the tweens and before OnLateFrame: the animators' pass.
    Event<> onAnimate;
    /// Raised once per frame after OnLateFrame and before onRender: the canvas layout pass.
    Event<> onLayout;
    /// Raised once per frame after OnLateFrame, when the picture is drawn.
    Event<> onRender;

    /// Tells every active component that the application goes to the background (true) or returns.
    void SendAppPause(bool paused);
    /// Tells every active component that the application quits.
    void SendAppQuit();
    /// Destroys every scene, persistent objects included (OnDisable and OnDestroy run).
    void Shutdown();
    /// Asks the host to end the program after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    /// A per-runtime service of type T (the physics world, say), made on first use (from the runtime
    /// when T takes one, else default-constructed) and destroyed with the runtime, after every scene.
    template <typename T> T& Extension()
    {
        const std::size_t index = RuntimeDetail::ExtensionSlot<T>();
        if (index >= m_extensions.size())
        {
            m_extensions.resize(index + 1);
        }
        if (!m_extensions[index])
        {
            // Made before it is stored: a constructor that asks for another extension may grow the list.
            std::shared_ptr<T> made;
            if constexpr (std::is_constructible_v<T, Runtime&>)
            {
                made = std::make_shared<T>(*this);
            }
            else
            {
                made = std::make_shared<T>();
            }
            m_extensions[index] = std::move(made);
        }
        return *static_cast<T*>(m_extensions[index].get());
    }
    /// The service if it was made, else nullptr.
    template <typename T> T* FindExtension() const
    {
        const std::size_t index = RuntimeDetail::ExtensionSlot<T>();
        return index < m_extensions.size() ? static_cast<T*>(m_extensions[index].get()) : nullptr;
    }
    /// This runtime's frame clock (what Time reads while this runtime is current).
    FrameClock& FrameTime() { return m_time; }

    /// Number of components the pass of `hook` walks: the enabled ones whose class overrides it.
    std::size_t WalkedCount(FrameHook hook) const;

    RoutineScheduler& Routines() { return m_routines; }
    TweenRunner& Tweens() { return *m_tweens; }

    /// Every active and enabled component of type T, in the order they were enabled.
    template <typename T> std::vector<T*> FindEvery() const
    {
        std::vector<T*> found;
        for (Component* component : m_enabledComponents)
        {
            if (auto* typed = dynamic_cast<T*>(component); typed && !component->m_destroyRequested)
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// The first active and enabled component of type T, or nullptr.
    template <typename T> T* FindFirst() const
    {
        for (Component* component : m_enabledComponents)
        {
            if (auto* typed = dynamic_cast<T*>(component); typed && !component->m_destroyRequested)
            {
                return typed;
            }
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object* object);
    friend void KeepAcrossSceneLoads(SceneObject* object);

    void ActivateObject(SceneObject& object);
    void OnComponentAttached(SceneObject& object, Component& component) override;
    void ActivateComponent(Component& component) override;
    void DeactivateComponent(Component& component) override;
    void OnHierarchyActivated(SceneObject& object) override;
    void OnHierarchyDeactivated(SceneObject& object) override;
    void QueueDestroy(Object& object) override;
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DeliverDisableAndDestroy(SceneObject& object);
    void ProcessDestroyQueue();
    void RunPendingStarts();
    void CompactEnabledComponents();
    void UnloadScene(std::unique_ptr<Scene>& scene);
    template <typename Hook> void ForEachHooked(FrameHook pass, Hook hook);

    std::map<std::string, SceneBuilder> m_sceneBuilders;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::optional<std::string> m_pendingScene;

    std::vector<Component*> m_enabledComponents;
    /// Per FrameHook, the enabled components that override it, in the same order (holes: null until
    /// compacted).
    std::array<std::vector<Component*>, kFrameHookCount> m_hooked;
    bool m_enabledHoles = false;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<Object>> m_destroyQueue;
    int m_deferActivation = 0;
    std::vector<Ref<SceneObject>> m_deferredActivations;

    RoutineScheduler m_routines;
    std::unique_ptr<TweenRunner> m_tweens;
    /// Indexed by RuntimeDetail::ExtensionSlot<T>(); empty slots for types this runtime never used.
    std::vector<std::shared_ptr<void>> m_extensions;
    FrameClock m_time;

    double m_fixedAccumulator = 0.0;
    float m_maxFrameSeconds = 1.0f / 3.0f;
    int m_maxFixedStepsPerFrame = 8;
    bool m_quitRequested = false;
    bool m_firstFrame = true;
};

} // namespace Engine
