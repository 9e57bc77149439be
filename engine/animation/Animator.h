#pragma once
// The animator: named parameters (floats, bools, triggers) and, when it has a controller, the state
// machine that plays clips on its object and the objects below it. Without a controller it only keeps
// the parameters, which code of its own reads to choose a pose (a character's figure does), and
// `state` is whatever that code writes. Turning the component off freezes the pose.
//
//   auto* animator = popup->Add<Engine::Animator>();
//   animator->SetController(library.Controller("popup"));           // AnimationLibrary.h
//   animator->AddEventHandler<&Popup::OnShown>("OnShown", this);    // an event in the "Show" clip
//   animator->Trigger("Show");
//   animator->speed = 100.0f;                                       // finish whatever plays at once
//
// With a controller, the runtime's animator pass (after the tweens, before OnLateFrame) advances it
// each frame by the frame's game time (real time with `useRealTime`) times `speed`: it first fires at
// most one transition whose conditions hold, then moves the state's time on, writes the clip's values
// (cross-fading during a blend) and finally calls the handlers of the events crossed. Only the current
// state's clip fires events: the state being faded out during a blend fires none.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

/// What an animation event hands its handlers.
struct AnimationEventArgs
{
    /// The handler name the event calls.
    std::string handler;
    std::string stringArgument;
    float floatArgument = 0.0f;
    /// The state whose clip crossed the event.
    std::string state;
};

/// The handler of an animation event.
using AnimationEventHandler = std::function<void(const AnimationEventArgs&)>;

/// An animation state machine and its parameters.
class Animator : public Component
{
public:
    void SetFloatParameter(const std::string& name, float value) { m_floats[name] = value; }
    float FloatParameter(const std::string& name) const
    {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? 0.0f : it->second;
    }
    void SetBoolParameter(const std::string& name, bool value) { m_bools[name] = value; }
    bool BoolParameter(const std::string& name) const
    {
        auto it = m_bools.find(name);
        return it != m_bools.end() && it->second;
    }
    /// Fires a trigger: it stays set until the state machine consumes it.
    void Trigger(const std::string& name)
    {
        m_triggers[name] = true;
        ++m_triggerCounts[name];
    }
    void ClearTrigger(const std::string& name) { m_triggers[name] = false; }
    /// True while the trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const
    {
        auto it = m_triggers.find(name);
        return it != m_triggers.end() && it->second;
    }
    /// Consumes a set trigger (the pose code calls this when it changes state); false when not set.
    bool ConsumeTrigger(const std::string& name)
    {
        auto it = m_triggers.find(name);
        if (it == m_triggers.end() || !it->second)
        {
            return false;
        }
        it->second = false;
        return true;
    }
    /// How many times a trigger was fired (tests and the state dump).
    int TriggerCount(const std::string& name) const
    {
        auto it = m_triggerCounts.find(name);
        return it == m_triggerCounts.end() ? 0 : it->second;
    }
    /// The name of the current state: the controller's, or what the pose code last entered ("Idle",
    /// "Dance", ...) when there is no controller.
    std::string state = "Idle";
    /// Multiplies playback time (100 plays a short clip to its end in one frame); below 0 counts as 0.
    float speed = 1.0f;
    /// Plays in real time, unaffected by Time::gameSpeed, rather than in game time.
    bool useRealTime = false;

    /// Gives the animator a state machine (null: parameters only again). It enters the default state
    /// and plays from the next animator pass; the controller is shared, never copied.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The state machine, or nullptr.
    const AnimatorController* controller() const { return m_controller.get(); }
    /// Jumps to the state called `stateName` with no blend, `fractionThrough` its clip (0 its start, 1
    /// its end; clamped to 0..1); false (and a warning) when there is no controller or no such state.
    bool JumpTo(std::string_view stateName, float fractionThrough = 0.0f);
    /// Moves the state machine on by `seconds` of clock time (times `speed`) and writes the pose; the
    /// animator pass calls it each frame. Does nothing without a controller.
    void Advance(float seconds);

    /// Calls `handler` for the events that name `name`; several handlers of one name run in the order
    /// added. An exception from a handler is logged and abandons that call only.
    void AddEventHandler(const std::string& name, AnimationEventHandler handler);
    /// A member of `target` as the handler of `name`, e.g. AddEventHandler<&Popup::OnShown>("OnShown",
    /// this). It is never called once `target` is destroyed.
    template <auto Method, typename C> void AddEventHandler(const std::string& name, C* target)
    {
        static_assert(std::is_base_of_v<Object, C>, "a member handler's target is an Engine::Object");
        Ref<C> ref(target);
        AddEventHandler(name,
                        [ref](const AnimationEventArgs& args)
                        {
                            if (C* live = ref.Get())
                            {
                                std::invoke(Method, *live, args);
                            }
                        });
    }
    /// Removes every handler of `name`.
    void RemoveEventHandlers(const std::string& name) { m_handlers.erase(name); }

    /// Seconds played in the current state (times the state's speed; not wrapped for loops).
    float StateSeconds() const { return m_current.seconds; }
    /// The current state's normalised time: 1 after one play through its clip (a state without a
    /// clip reads 1).
    float NormalizedTime() const;
    /// True during a cross-fade.
    bool IsBlending() const { return m_blending; }
    /// How far the cross-fade is, 0 to 1 (1 when not blending).
    float BlendWeight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, bool> m_bools;
    std::map<std::string, bool> m_triggers;
    std::map<std::string, int> m_triggerCounts;

    /// Where one state's playback is.
    struct Playback
    {
        const AnimatorState* state = nullptr;
        float seconds = 0.0f;
        /// True until the first advance after entering, so that events at time 0 fire.
        bool fresh = true;
    };

    void Enter(const AnimatorState& target, float blendSeconds);
    bool TryTransitions();
    bool ConditionsHold(const StateTransition& transition) const;
    void CollectEvents(const Playback& playback, float fromSeconds,
                       std::vector<AnimationEventArgs>& out) const;
    void WritePose();
    void CallHandlers(const std::vector<AnimationEventArgs>& events);
    void UpdateRegistration();

    std::shared_ptr<const AnimatorController> m_controller;
    Playback m_current;
    Playback m_previous;
    bool m_blending = false;
    float m_blendSeconds = 0.0f;
    float m_blendElapsed = 0.0f;
    /// The values the new state's tracks had when a blend began, for tracks the old state lacks.
    std::vector<PoseValue> m_blendFrom;
    std::map<std::string, std::vector<AnimationEventHandler>, std::less<>> m_handlers;
    /// Paths and handler names already warned about.
    std::set<std::string> m_reported;
    bool m_registered = false;
};

} // namespace Engine
