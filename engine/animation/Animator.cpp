#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorPass.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine
{
namespace
{
// A frame that spans more loops than this (a tiny looped clip at a huge speed) fires the events of
// this many loops only: the handlers cannot tell more apart, and the frame must end.
constexpr int kMaxLoopsPerAdvance = 64;

float StateLength(const AnimatorState& state)
{
    return state.clip ? state.clip->Length() : 0.0f;
}

/// The clip time of `seconds` played in `state`: wrapped when it loops, clamped otherwise.
float StateClipTime(const AnimatorState& state, float seconds)
{
    const float length = StateLength(state);
    if (length <= 0.0f || !(seconds > 0.0f))
    {
        return 0.0f;
    }
    return state.loop ? std::fmod(seconds, length) : std::min(seconds, length);
}

Vector4 Mix(const Vector4& a, const Vector4& b, float w)
{
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
}

const PoseValue* FindValue(const std::vector<PoseValue>& pose, const PoseValue& like)
{
    for (const PoseValue& value : pose)
    {
        if (value.property == like.property && value.path == like.path)
        {
            return &value;
        }
    }
    return nullptr;
}

std::vector<PoseValue> EvaluateState(const AnimatorState* state, float seconds)
{
    if (!state || !state->clip)
    {
        return {};
    }
    return state->clip->Evaluate(StateClipTime(*state, seconds));
}
} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_current = {};
    m_previous = {};
    m_blending = false;
    m_blendFrom.clear();
    if (m_controller)
    {
        if (const AnimatorState* first = m_controller->DefaultState())
        {
            Enter(*first, 0.0f);
        }
    }
    UpdateRegistration();
}

bool Animator::JumpTo(std::string_view stateName, float fractionThrough)
{
    const AnimatorState* target = m_controller ? m_controller->FindState(stateName) : nullptr;
    if (!target)
    {
        Log::Warning("Animator on '" + sceneObject().Path() + "': no state '" + std::string(stateName) +
                     "' to jump to" + (m_controller ? "" : " (it has no controller)"));
        return false;
    }
    Enter(*target, 0.0f);
    m_current.seconds = std::clamp(fractionThrough, 0.0f, 1.0f) * StateLength(*target);
    return true;
}

void Animator::Enter(const AnimatorState& target, float blendSeconds)
{
    m_blending = blendSeconds > 0.0f && m_current.state && m_current.state->clip;
    m_blendFrom.clear();
    if (m_blending)
    {
        m_previous = m_current;
        m_blendSeconds = blendSeconds;
        m_blendElapsed = 0.0f;
        // Tracks of the new state that the old one does not move fade from where they stand now.
        const std::vector<PoseValue> from = EvaluateState(m_previous.state, m_previous.seconds);
        for (PoseValue value : EvaluateState(&target, 0.0f))
        {
            if (!FindValue(from, value) &&
                ReadPoseValue(sceneObject(), value.path, value.property, value.value))
            {
                m_blendFrom.push_back(std::move(value));
            }
        }
    }
    m_current = {&target, 0.0f, true};
    state = target.name;
}

void Animator::Advance(float seconds)
{
    if (!m_controller || !m_current.state)
    {
        return;
    }
    const float step = std::max(0.0f, seconds) * std::max(0.0f, speed);
    TryTransitions();

    const float from = m_current.seconds;
    m_current.seconds += step * std::max(0.0f, m_current.state->speed);
    std::vector<AnimationEventArgs> events;
    CollectEvents(m_current, from, events);
    m_current.fresh = false;
    // A looped state plays for as long as the screen is open; keep its clock small enough for float
    // precision, yet past every exit time the library accepts (at most 1000 loops).
    if (const float length = StateLength(*m_current.state);
        m_current.state->loop && length > 0.0f && m_current.seconds > 2048.0f * length)
    {
        m_current.seconds -= 1024.0f * length;
    }
    if (m_blending)
    {
        m_previous.seconds += step * std::max(0.0f, m_previous.state->speed);
        m_blendElapsed += step;
    }
    WritePose();
    if (m_blending && m_blendElapsed >= m_blendSeconds)
    {
        m_blending = false;
        m_blendFrom.clear();
    }
    CallHandlers(events);
}

bool Animator::TryTransitions()
{
    // Transitions from any state first, then the current state's, each in the order authored.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const StateTransition& transition : m_controller->transitions)
        {
            const bool fromAny = transition.from == AnimatorController::kAnyState;
            if ((pass == 0) != fromAny || (!fromAny && transition.from != m_current.state->name))
            {
                continue;
            }
            if (transition.conditions.empty() && !transition.hasExitTime)
            {
                continue; // never fires: it would loop every frame (the library refuses it)
            }
            if (transition.hasExitTime && NormalizedTime() < transition.exitTime)
            {
                continue;
            }
            const AnimatorState* target = m_controller->FindState(transition.to);
            if (!target || !ConditionsHold(transition))
            {
                continue;
            }
            for (const TransitionCondition& condition : transition.conditions)
            {
                if (condition.kind == ConditionKind::Trigger)
                {
                    ConsumeTrigger(condition.parameter);
                }
            }
            // Asked for the state it is already in: the triggers are used up, the state plays on (a
            // "Show" while shown must not linger and show the popup again right after a "Hide").
            if (fromAny && target == m_current.state)
            {
                continue;
            }
            Enter(*target, transition.blendSeconds);
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const StateTransition& transition) const
{
    for (const TransitionCondition& condition : transition.conditions)
    {
        switch (condition.kind)
        {
        case ConditionKind::Trigger:
            if (!IsTriggerSet(condition.parameter))
            {
                return false;
            }
            break;
        case ConditionKind::BoolEquals:
            if (BoolParameter(condition.parameter) != condition.boolValue)
            {
                return false;
            }
            break;
        case ConditionKind::FloatGreater:
            if (!(FloatParameter(condition.parameter) > condition.threshold))
            {
                return false;
            }
            break;
        case ConditionKind::FloatLess:
            if (!(FloatParameter(condition.parameter) < condition.threshold))
            {
                return false;
            }
            break;
        }
    }
    return true;
}

void Animator::CollectEvents(const Playback& playback, float fromSeconds,
                             std::vector<AnimationEventArgs>& out) const
{
    const AnimatorState& current = *playback.state;
    if (!current.clip || current.clip->events.empty())
    {
        return;
    }
    const float length = StateLength(current);
    const float to = playback.seconds;
    // An event fires when its time lies in (from, to] of the state's time, or [0, to] on the first
    // advance after entering; a looped state repeats its events every `length` seconds.
    const auto crossed = [&](float at)
    { return (at > fromSeconds || (playback.fresh && at >= fromSeconds)) && at <= to; };
    const auto add = [&](const AnimationEvent& event) {
        out.push_back({event.handler, event.stringArgument, event.floatArgument, current.name});
    };
    if (!current.loop || length <= 0.0f)
    {
        for (const AnimationEvent& event : current.clip->events)
        {
            if (crossed(event.timeSeconds))
            {
                add(event);
            }
        }
        return;
    }
    const int firstLoop = static_cast<int>(std::floor(fromSeconds / length));
    const int lastLoop = std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerAdvance);
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
    {
        for (const AnimationEvent& event : current.clip->events)
        {
            // An event at the very end of a looped clip and one at its start are both crossed at a wrap.
            if (crossed(static_cast<float>(loop) * length + event.timeSeconds))
            {
                add(event);
            }
        }
    }
}

void Animator::WritePose()
{
    std::vector<PoseValue> pose = EvaluateState(m_current.state, m_current.seconds);
    if (m_blending)
    {
        const float w = BlendWeight();
        const std::vector<PoseValue> old = EvaluateState(m_previous.state, m_previous.seconds);
        for (PoseValue& value : pose)
        {
            if (value.stepped)
            {
                continue; // switches and stepped tracks take the new state's value at once
            }
            const PoseValue* start = FindValue(old, value);
            start = start ? start : FindValue(m_blendFrom, value);
            if (start)
            {
                value.value = Mix(start->value, value.value, w);
            }
        }
        // What only the old state moves keeps moving with it until the blend ends.
        for (const PoseValue& value : old)
        {
            if (!FindValue(pose, value))
            {
                pose.push_back(value);
            }
        }
    }
    for (const PoseValue& value : pose)
    {
        WritePoseValue(sceneObject(), value, m_reported);
    }
}

void Animator::CallHandlers(const std::vector<AnimationEventArgs>& events)
{
    for (const AnimationEventArgs& args : events)
    {
        auto it = m_handlers.find(args.handler);
        if (it == m_handlers.end() || it->second.empty())
        {
            if (m_reported.insert("handler|" + args.handler).second)
            {
                Log::Warning("Animator on '" + sceneObject().Path() + "': no handler '" + args.handler +
                             "' for an event of state '" + args.state + "'");
            }
            continue;
        }
        // A copy: a handler may add or remove handlers.
        const std::vector<AnimationEventHandler> handlers = it->second;
        for (const AnimationEventHandler& handler : handlers)
        {
            try
            {
                handler(args);
            }
            catch (const std::exception& error)
            {
                Log::Error("Animation event '" + args.handler + "' on '" + sceneObject().Path() +
                           "' threw: " + error.what());
            }
        }
    }
}

void Animator::AddEventHandler(const std::string& name, AnimationEventHandler handler)
{
    if (handler)
    {
        m_handlers[name].push_back(std::move(handler));
    }
}

float Animator::NormalizedTime() const
{
    if (!m_current.state)
    {
        return 0.0f;
    }
    const float length = StateLength(*m_current.state);
    return length > 0.0f ? m_current.seconds / length : 1.0f;
}

float Animator::BlendWeight() const
{
    if (!m_blending || m_blendSeconds <= 0.0f)
    {
        return 1.0f;
    }
    return std::clamp(m_blendElapsed / m_blendSeconds, 0.0f, 1.0f);
}

void Animator::OnEnable()
{
    UpdateRegistration();
}

void Animator::OnDisable()
{
    UpdateRegistration();
}

void Animator::UpdateRegistration()
{
    const bool wanted = m_controller && IsLive();
    if (wanted == m_registered)
    {
        return;
    }
    Runtime* runtime = Runtime::Current();
    if (!runtime)
    {
        return;
    }
    if (wanted)
    {
        runtime->Extension<AnimatorPass>().Add(*this);
    }
    else if (AnimatorPass* pass = runtime->FindExtension<AnimatorPass>())
    {
        pass->Remove(*this);
    }
    m_registered = wanted;
}

} // namespace Engine
