/*
 * Builds tweens and implements the handles that steer them. A factory packs getter, setter and
 * values into a driver for its value type, Create gives that driver to the current TweenRunner,
 * and the id that comes back is wrapped in a handle. Capture has to fix a driver's start and end
 * before Apply writes blended values through the setter. Handles hold no tween state: each call
 * resolves the id again, then edits the runner's TweenState or asks the runner to act, and an id
 * that no longer resolves turns the call into a no-op or a default answer.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/math/Curve.h"
#include "engine/tween/TweenRunner.h"

#include <limits>
#include <memory>

namespace Engine
{
using TweenDetail::TweenDriver;
using TweenDetail::TweenState;

namespace
{
// Blends that return exactly `a` at t = 0 and exactly `b` at t = 1, so tweens land on their end values.
float Mix(float a, float b, float t)
{
    // The shorter a + (b - a) * t can miss b through rounding: with a = 1e8 and b = 1, b - a
    // rounds to -1e8 and the result at t = 1 is 0. A t outside [0, 1] is allowed and extrapolates,
    // so Mix(2, 5, 2) is 8; overshooting easings and onward loops rely on that.
    return a * (1.0f - t) + b * t;
}
Vector2 Mix(const Vector2& a, const Vector2& b, float t)
{
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t)
{
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Vector4 Mix(const Vector4& a, const Vector4& b, float t)
{
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t), Mix(a.w, b.w, t)};
}
Color Mix(const Color& a, const Color& b, float t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t)
{
    // The two ends skip the slerp, so its rounding cannot disturb the exact landing. Other values,
    // including those below 0 or above 1, go through it.
    if (t == 0.0f || t == 1.0f)
    {
        return t == 0.0f ? a : b;
    }
    return Quaternion::SlerpFree(a, b, t);
}

// A relative end is an offset from the start; for a rotation, a further turn.
template <typename T> T Offset(const T& start, const T& by)
{
    return start + by;
}
template <> Quaternion Offset(const Quaternion& start, const Quaternion& by)
{
    // The order matters, since quaternion products do not commute: by * start would generally be a
    // different rotation.
    return start * by;
}

// Blends between two stored values. Without a getter, the start given to the constructor stays in
// force.
template <typename T> class ValueDriver final : public TweenDriver
{
public:
    ValueDriver(std::function<T()> getter, TweenSetter<T> setter, const T& start, const T& end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_start(start), m_end(end)
    {
    }
    // Reads the start first because a relative end is built on it. The offset in m_end is
    // overwritten by the absolute end, so a relative Capture belongs once to each driver: with
    // start 2 and offset 3 the end becomes 5, and a second call from 2 would make it 7.
    void Capture(bool relative) override
    {
        if (m_getter)
        {
            m_start = m_getter();
        }
        if (relative)
        {
            m_end = Offset(m_start, m_end);
        }
    }
    void Apply(float eased, int increment) override
    {
        // Each increment shifts the blend by one whole start-to-end change. From 0 to 10, eased
        // 0.5 with increment 2 gives t = 2.5 and the value 25. Eased 1 at one increment equals
        // eased 0 at the next, so consecutive loops join without a jump.
        m_setter(Mix(m_start, m_end, eased + static_cast<float>(increment)));
    }

private:
    std::function<T()> m_getter;
    TweenSetter<T> m_setter;
    T m_start;
    T m_end;
};

// Adds a scaled swing to a start value instead of heading for an end. There is no end to store,
// and increment is ignored because a punch settles where it began, leaving nothing to accumulate.
template <typename T> class PunchDriver final : public TweenDriver
{
public:
    PunchDriver(std::function<T()> getter, TweenSetter<T> setter, const T& punch, int shakeCount,
                float elasticity)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_punch(punch), m_shakeCount(shakeCount),
          m_elasticity(elasticity)
    {
    }
    void Capture(bool /*relative: a punch is always relative to its start*/) override
    {
        // With no getter the swing is centred on the value-initialised m_start, which is 0 for
        // float.
        if (m_getter)
        {
            m_start = m_getter();
        }
    }
    void Apply(float eased, int /*increment*/) override
    {
        // The eased value is the position along the swing, not the size of the offset, so an
        // easing changes the timing of the shakes. The sum starts from m_start at each step, so
        // errors do not build up.
        m_setter(m_start + m_punch * EaseMath::Punch(eased, m_shakeCount, m_elasticity));
    }

private:
    std::function<T()> m_getter;
    TweenSetter<T> m_setter;
    T m_punch;
    int m_shakeCount;
    float m_elasticity;
    T m_start{};
};

// The driver interface hides its setter, so the caller reports separately whether there is one.
// Without it the driver is destroyed on return and the caller gets a null handle, on which chained
// calls such as Delay or WhenDone still work as no-ops.
TweenHandle Create(std::unique_ptr<TweenDriver> driver, bool hasSetter, float seconds, Easing ease)
{
    if (!hasSetter)
    {
        Log::Warning("Tween - a tween needs a setter; none was created");
        return TweenHandle();
    }
    return TweenHandle(TweenDetail::CreateTween(TweenRunner::Current(), std::move(driver), seconds, ease));
}

template <typename T>
TweenHandle MakeValue(std::function<T()> getter, TweenSetter<T> setter, const T& start, const T& end,
                      float seconds)
{
    // Must be read before the setter is moved from. Testing it inside the Create call would not
    // do, because argument evaluation order is unspecified and the move could come first.
    const bool hasSetter = static_cast<bool>(setter);
    return Create(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), start, end),
                  hasSetter, seconds, Easing::OutQuad);
}

template <typename T>
TweenHandle MakePunch(std::function<T()> getter, TweenSetter<T> setter, const T& punch, float seconds,
                      int shakeCount, float elasticity)
{
    // Taken before the move for the same reason as in MakeValue.
    const bool hasSetter = static_cast<bool>(setter);
    return Create(
        std::make_unique<PunchDriver<T>>(std::move(getter), std::move(setter), punch, shakeCount, elasticity),
        hasSetter, seconds, Easing::Linear);
}
} // namespace

// ---- factories ---------------------------------------------------------------------------------

TweenHandle Tween::To(std::function<float()> getter, TweenSetter<float> setter, float end, float seconds)
{
    // The 0 is a placeholder that Capture replaces with the getter's value; it is the real start
    // only when the getter is empty. The overloads below use a default-constructed value in the
    // same way.
    return MakeValue<float>(std::move(getter), std::move(setter), 0.0f, end, seconds);
}
TweenHandle Tween::To(std::function<Vector2()> getter, TweenSetter<Vector2> setter, const Vector2& end,
                      float seconds)
{
    return MakeValue<Vector2>(std::move(getter), std::move(setter), Vector2(), end, seconds);
}
TweenHandle Tween::To(std::function<Vector3()> getter, TweenSetter<Vector3> setter, const Vector3& end,
                      float seconds)
{
    return MakeValue<Vector3>(std::move(getter), std::move(setter), Vector3(), end, seconds);
}
TweenHandle Tween::To(std::function<Vector4()> getter, TweenSetter<Vector4> setter, const Vector4& end,
                      float seconds)
{
    return MakeValue<Vector4>(std::move(getter), std::move(setter), Vector4(), end, seconds);
}
TweenHandle Tween::To(std::function<Color()> getter, TweenSetter<Color> setter, const Color& end,
                      float seconds)
{
    return MakeValue<Color>(std::move(getter), std::move(setter), Color(), end, seconds);
}
TweenHandle Tween::To(std::function<Quaternion()> getter, TweenSetter<Quaternion> setter,
                      const Quaternion& end, float seconds)
{
    return MakeValue<Quaternion>(std::move(getter), std::move(setter), Quaternion(), end, seconds);
}

TweenHandle Tween::Value(float from, float to, float seconds, TweenSetter<float> setter)
{
    // A null getter makes Capture keep `from`. If the tween is made relative, `to` becomes an
    // offset: from 10 with to = 5 runs from 10 to 15. The explicit template argument is required,
    // as T cannot be deduced from nullptr.
    return MakeValue<float>(nullptr, std::move(setter), from, to, seconds);
}
TweenHandle Tween::Value(const Vector2& from, const Vector2& to, float seconds, TweenSetter<Vector2> setter)
{
    return MakeValue<Vector2>(nullptr, std::move(setter), from, to, seconds);
}
TweenHandle Tween::Value(const Vector3& from, const Vector3& to, float seconds, TweenSetter<Vector3> setter)
{
    return MakeValue<Vector3>(nullptr, std::move(setter), from, to, seconds);
}
TweenHandle Tween::Value(const Color& from, const Color& to, float seconds, TweenSetter<Color> setter)
{
    return MakeValue<Color>(nullptr, std::move(setter), from, to, seconds);
}

TweenHandle Tween::PunchValue(std::function<Vector3()> getter, TweenSetter<Vector3> setter,
                              const Vector3& punch, float seconds, int shakeCount, float elasticity)
{
    return MakePunch<Vector3>(std::move(getter), std::move(setter), punch, seconds, shakeCount, elasticity);
}
TweenHandle Tween::PunchValue(std::function<Vector2()> getter, TweenSetter<Vector2> setter,
                              const Vector2& punch, float seconds, int shakeCount, float elasticity)
{
    return MakePunch<Vector2>(std::move(getter), std::move(setter), punch, seconds, shakeCount, elasticity);
}
TweenHandle Tween::PunchValue(std::function<float()> getter, TweenSetter<float> setter, float punch,
                              float seconds, int shakeCount, float elasticity)
{
    return MakePunch<float>(std::move(getter), std::move(setter), punch, seconds, shakeCount, elasticity);
}

SequenceHandle Tween::Sequence()
{
    return SequenceHandle(TweenDetail::CreateSequence(TweenRunner::Current()));
}

void Tween::Cancel(ObjectId target, bool runToEnd)
{
    // Reaches the current runner only, whereas cancelling through a handle goes to the runner
    // named in its id.
    TweenRunner::Current().Cancel(target, runToEnd);
}

// ---- handles -----------------------------------------------------------------------------------

template <typename Self> Self TweenControls<Self>::Delay(float seconds) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        // The comparison also sends NaN to 0, as it does negative delays.
        state->delaySeconds = seconds > 0.0f ? seconds : 0.0;
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::Loop(int count, LoopStyle style) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        // Normalises the count so that -1 is the single endless value: -5 becomes -1, 0 becomes 1
        // and 3 stays 3.
        state->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        // A non-zero parent1 marks a tween inside a sequence. An endless child would leave the
        // sequence without a finite length, so it plays once.
        if (state->parent1 != 0 && state->loops < 0)
        {
            state->loops = 1; // inside a sequence, as when it was added
        }
        state->loopStyle = style;
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::InRealTime(bool realTime) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->realTime = realTime;
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::BindTo(ObjectId target) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->target = target;
        // Binding to a null id unbinds the tween. The separate flag keeps "no target" distinct
        // from "target destroyed", which would end the tween.
        state->hasTarget = !target.IsNull();
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::DieWhenDone(bool dieWhenDone) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->dieWhenDone = dieWhenDone;
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::OnStart(std::function<void()> callback) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->Callbacks().Set(TweenDetail::TweenEvent::Begin, std::move(callback));
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::OnStep(std::function<void()> callback) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->Callbacks().Set(TweenDetail::TweenEvent::Step, std::move(callback));
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::WhenLoopDone(std::function<void()> callback) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->Callbacks().Set(TweenDetail::TweenEvent::LoopDone, std::move(callback));
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::WhenDone(std::function<void()> callback) const
{
    // On an inert handle the callback is dropped without running, so chaining WhenDone onto a
    // tween that has already gone does not call it late.
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->Callbacks().Set(TweenDetail::TweenEvent::Done, std::move(callback));
    }
    return This();
}

template <typename Self> Self TweenControls<Self>::WhenCancelled(std::function<void()> callback) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->Callbacks().Set(TweenDetail::TweenEvent::Cancel, std::move(callback));
    }
    return This();
}

template <typename Self> void TweenControls<Self>::Cancel(bool runToEnd) const
{
    TweenRunner* runner = nullptr;
    TweenState* state = TweenRunner::ResolveLive(m_id, &runner);
    // The playback controls leave sequence children alone, since their time comes from the
    // sequence; the settings above have no such check. The runner pointer is used only after the
    // state has resolved.
    if (state && state->parent1 == 0)
    {
        runner->CancelOrRunToEnd(*state, runToEnd);
    }
}

template <typename Self> void TweenControls<Self>::Pause() const
{
    TweenState* state = TweenRunner::ResolveLive(m_id, nullptr);
    if (state && state->parent1 == 0)
    {
        state->playing = false;
    }
}

template <typename Self> void TweenControls<Self>::Play() const
{
    TweenState* state = TweenRunner::ResolveLive(m_id, nullptr);
    if (state && state->parent1 == 0)
    {
        // Sets the flag without rewinding. A completed tween still reports IsPlaying() as false
        // afterwards; Replay is the call that starts it over.
        state->playing = true;
    }
}

template <typename Self> void TweenControls<Self>::Replay() const
{
    TweenRunner* runner = nullptr;
    TweenState* state = TweenRunner::ResolveLive(m_id, &runner);
    if (state && state->parent1 == 0)
    {
        runner->ReplayState(*state);
    }
}

template <typename Self> void TweenControls<Self>::RunToEnd() const
{
    TweenRunner* runner = nullptr;
    TweenState* state = TweenRunner::ResolveLive(m_id, &runner);
    if (state && state->parent1 == 0)
    {
        runner->RunToEndState(*state);
    }
}

template <typename Self> void TweenControls<Self>::JumpTo(float seconds) const
{
    TweenRunner* runner = nullptr;
    TweenState* state = TweenRunner::ResolveLive(m_id, &runner);
    if (state && state->parent1 == 0)
    {
        runner->JumpToState(*state, seconds);
    }
}

template <typename Self> bool TweenControls<Self>::IsActive() const
{
    return TweenRunner::ResolveLive(m_id, nullptr) != nullptr;
}

template <typename Self> bool TweenControls<Self>::IsPlaying() const
{
    const TweenState* state = TweenRunner::ResolveLive(m_id, nullptr);
    // Completion is tested as well because a finished tween kept by DieWhenDone(false) still
    // resolves.
    return state && state->playing && !state->complete;
}

template <typename Self> bool TweenControls<Self>::IsComplete() const
{
    const TweenState* state = TweenRunner::ResolveLive(m_id, nullptr);
    return state && state->complete;
}

template <typename Self> float TweenControls<Self>::Elapsed(bool includeLoops) const
{
    const TweenState* state = TweenRunner::ResolveAny(m_id);
    // An unresolved id and a tween that has not advanced both answer 0; IsActive() tells them
    // apart.
    return state ? static_cast<float>(TweenRunner::ElapsedSeconds(*state, includeLoops)) : 0.0f;
}

template <typename Self> float TweenControls<Self>::Duration(bool includeLoops) const
{
    const TweenState* state = TweenRunner::ResolveAny(m_id);
    if (!state)
    {
        return 0.0f;
    }
    if (!includeLoops)
    {
        return static_cast<float>(TweenRunner::LoopSeconds(*state));
    }
    const int loops = TweenRunner::EffectiveLoops(*state);
    // Endless has to be handled before multiplying: a count of -1 with 0.5-second loops would give
    // -0.5. Three such loops give 1.5.
    return loops < 0 ? std::numeric_limits<float>::infinity()
                     : static_cast<float>(TweenRunner::LoopSeconds(*state) * loops);
}

template <typename Self> int TweenControls<Self>::CompletedLoops() const
{
    const TweenState* state = TweenRunner::ResolveAny(m_id);
    return state ? state->completedLoops : 0;
}

// The controls are defined here, once, for the two handle kinds.
template class TweenControls<TweenHandle>;
// Other source files see just the declarations, so a further handle kind needs its own
// instantiation here or its calls will not link.
template class TweenControls<SequenceHandle>;

TweenHandle TweenHandle::Ease(Easing ease) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        state->ease = ease;
        // Drops any function set earlier, so that the named easing takes effect.
        state->customEase.reset();
    }
    return *this;
}

TweenHandle TweenHandle::Ease(Easing ease, float amplitude, float period) const
{
    if (!EaseMath::TakesShape(ease))
    {
        return Ease(ease);
    }
    // Has to come before the custom function is stored, because this overload clears customEase
    // and would erase it. It also leaves the named easing in place as a fallback.
    Ease(ease);
    // The values are captured by copy because the function is evaluated long after this call
    // returns. Wrapping the lambda explicitly selects the std::function overload.
    return Ease(std::function<float(float)>([ease, amplitude, period](float t)
                                            { return EaseMath::Evaluate(ease, t, amplitude, period); }));
}

TweenHandle TweenHandle::Ease(const Curve& curve) const
{
    // Capturing by value lets the caller's curve be changed or destroyed while the tween runs.
    return Ease(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

TweenHandle TweenHandle::Ease(std::function<float(float)> curve) const
{
    TweenState* state = TweenRunner::ResolveLive(m_id, nullptr);
    // A TweenHandle can also refer to a sequence, for which no custom function is stored.
    if (state && !state->isSequence)
    {
        // Calling an empty std::function throws, so an empty one is not stored. It clears the
        // custom easing instead, leaving the named one: after Ease(Easing::OutElastic, 1.3f,
        // 0.3f), passing an empty function leaves plain OutElastic.
        if (curve)
        {
            state->customEase = std::make_unique<std::function<float(float)>>(std::move(curve));
        }
        else
        {
            state->customEase.reset();
        }
    }
    return *this;
}

TweenHandle TweenHandle::Relative(bool relative) const
{
    if (TweenState* state = TweenRunner::ResolveLive(m_id, nullptr))
    {
        // Stores the flag only. The end value is converted in the driver's Capture, so a change
        // made after the start does not move the end already computed.
        state->relative = relative;
    }
    return *this;
}

} // namespace Engine
