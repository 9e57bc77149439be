#pragma once
// The shape of an animator's state machine: states that each play a clip, a default state, and
// transitions that fire on the animator's parameters (triggers, bools, floats) and on the source
// state's normalised time, cross-fading for a blend duration. It holds no playback: many animators
// share one controller (Animator.h keeps the running state).
//
//   auto controller = std::make_shared<Engine::AnimatorController>();
//   controller->states.push_back({"idle", nullptr});
//   controller->states.push_back({"shown", showClip});
//   controller->defaultState = "idle";
//   Engine::StateTransition& show = controller->transitions.emplace_back();
//   show.from = "idle";
//   show.to = "shown";
//   show.conditions.push_back({Engine::ConditionKind::Trigger, "Show"});
//   animator->SetController(controller);
//   animator->Trigger("Show");                               // the next animator pass plays "shown"

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// One state: a clip played at a speed, looped or not.
struct AnimatorState
{
    std::string name;
    /// What the state plays; null for a state that writes nothing (an idle state, say).
    std::shared_ptr<const AnimationClip> clip;
    /// Multiplies playback time in this state; 0 holds the first frame.
    float speed = 1.0f;
    /// Plays the clip again from the start at its end.
    bool loop = false;
};

/// What a condition tests.
enum class ConditionKind
{
    /// The trigger is set; the transition consumes it when it fires.
    Trigger,
    /// The bool parameter equals `boolValue`.
    BoolEquals,
    /// The float parameter is greater than `threshold`.
    FloatGreater,
    /// The float parameter is less than `threshold`.
    FloatLess,
};

/// One test on the animator's parameters.
struct TransitionCondition
{
    ConditionKind kind = ConditionKind::Trigger;
    /// The parameter's (or trigger's) name.
    std::string parameter;
    bool boolValue = true;
    float threshold = 0.0f;
};

/// A way from one state to another; it fires when all its conditions hold (and, with an exit time,
/// once the source state has played that far).
struct StateTransition
{
    /// The source state's name; kAnyState for a transition from every state. A transition from any
    /// state into the current state does not fire, but its triggers are consumed all the same.
    std::string from;
    /// The state it enters.
    std::string to;
    /// All must hold; an empty list with an exit time fires at the exit time.
    std::vector<TransitionCondition> conditions;
    /// True when the transition waits for the source state's normalised time to reach `exitTime`.
    bool hasExitTime = false;
    /// Normalised time of the source state (1 = one play through its clip; above 1 for later loops).
    float exitTime = 1.0f;
    /// Seconds of cross-fade from the old state's values to the new one's; 0 switches at once.
    float blendSeconds = 0.0f;
};

/// The state machine shared by the animators that use it.
class AnimatorController
{
public:
    /// The source name of transitions from any state.
    static constexpr std::string_view kAnyState = "*";

    std::string name;
    std::vector<AnimatorState> states;
    /// The state entered first; the first state when empty.
    std::string defaultState;
    /// Checked in this order, transitions from any state before those of the current state.
    std::vector<StateTransition> transitions;

    /// The state called `name`, or nullptr.
    const AnimatorState* FindState(std::string_view name) const;
    /// The default state (or the first one); nullptr when there are no states.
    const AnimatorState* DefaultState() const;
};

} // namespace Engine
