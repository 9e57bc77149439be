#include "game/gameplay/SurvivorPose.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "game/gameplay/CollectDummy.h"

#include <cmath>
#include <string>

namespace Orvane
{
namespace
{
using Engine::Quaternion;

constexpr float kTwoPi = 2.0f * Engine::Math::PI;

// Parameter names, built once: the animator looks them up by string every frame for every survivor.
const std::string kSpeed = "Speed";
const std::string kOnEarth = "OnEarth";
const std::string kDance = "Dance";
const std::string kIdle = "Idle";

/// sin of an angle in -pi..pi, to about 0.001: the limbs need a smooth wave, and a few hundred
/// survivors turning five joints each every frame make the library's sine a visible cost.
inline float SinWithinHalfTurn(float x)
{
    constexpr float kB = 4.0f / Engine::Math::PI;
    constexpr float kC = -4.0f / (Engine::Math::PI * Engine::Math::PI);
    const float y = kB * x + kC * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

/// sin of any angle in radians, to about 0.001.
inline float FastSin(float radians)
{
    constexpr float kInvTwoPi = 1.0f / kTwoPi;
    return SinWithinHalfTurn(radians - kTwoPi * std::floor(radians * kInvTwoPi + 0.5f));
}

/// A wave of the given frequency (Hz), shifted by `cycles` of its period: -1..1.
float Wave(float seconds, float hertz, float cycles)
{
    return FastSin(kTwoPi * (seconds * hertz + cycles));
}

/// A turn of `degrees` (a limb's, within half a turn either way) about one local axis (0 x, 1 y, 2 z).
/// Its length is 1 to within a few thousandths, which no eye sees in a limb's length.
inline Quaternion Turn(int axis, float degrees)
{
    const float half = 0.5f * Engine::Math::kRadiansPerDegree * Engine::Math::Clamp(degrees, -180.0f, 180.0f);
    const float s = SinWithinHalfTurn(half);
    const float c = SinWithinHalfTurn(half + 0.5f * Engine::Math::PI);
    return Quaternion(axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c);
}

SurvivorPoseValues Arms(SurvivorPoseValues pose, float leftRaise, float rightRaise, float leftSwing,
                        float rightSwing)
{
    pose.armRaise[0] = leftRaise;
    pose.armRaise[1] = rightRaise;
    pose.armSwing[0] = leftSwing;
    pose.armSwing[1] = rightSwing;
    return pose;
}

SurvivorPoseValues IdlePose(const SurvivorPoseInputs& in, float t)
{
    SurvivorPoseValues pose;
    const float breath = Wave(t, 0.45f, in.offset);
    pose.sway = 2.0f * breath;
    pose.lift = 0.008f * breath;
    if (in.aboard)
    {
        // Rescued: relaxed, arms loose, a little bounce of relief.
        return Arms(pose, 9.0f + 3.0f * breath, 9.0f - 3.0f * breath, 4.0f * breath, -4.0f * breath);
    }
    // Waiting on an island: waving for help, three ways.
    const float wave = Wave(t, 1.5f, in.offset);
    if (in.idleStep < 0.25f)
    {
        return Arms(pose, 150.0f + 22.0f * wave, 150.0f - 22.0f * wave, 8.0f, 8.0f);
    }
    if (in.idleStep < 0.75f)
    {
        pose.sway = 3.0f * wave;
        return Arms(pose, 10.0f + 2.0f * breath, 155.0f + 25.0f * wave, 0.0f, 10.0f);
    }
    const float hop = Wave(t, 1.5f, in.offset + 0.25f);
    pose.lift = 0.07f * std::fmax(0.0f, hop);
    return Arms(pose, 120.0f + 35.0f * wave, 120.0f + 35.0f * wave, 15.0f, 15.0f);
}

SurvivorPoseValues WalkPose(const SurvivorPoseInputs& in, float t)
{
    SurvivorPoseValues pose;
    const float stride = Wave(t, 2.4f, in.offset);
    const float bob = Wave(t, 4.8f, in.offset + 0.25f);
    pose.lean = 9.0f;
    pose.lift = 0.03f * (0.5f + 0.5f * bob);
    pose.sway = 3.0f * stride;
    pose.legSwing[0] = 34.0f * stride;
    pose.legSwing[1] = -34.0f * stride;
    return Arms(pose, 12.0f, 12.0f, -32.0f * stride, 32.0f * stride);
}

SurvivorPoseValues SwimPose(const SurvivorPoseInputs& in, float t)
{
    // Low in the ring, leaning into the stroke, arms paddling over the buoy by turns, legs kicking.
    SurvivorPoseValues pose;
    const float paddle = Wave(t, 1.2f, in.offset);
    pose.lift = -0.2f + 0.025f * Wave(t, 0.7f, in.offset);
    pose.lean = 14.0f;
    pose.sway = 3.0f * paddle;
    const float kick = Wave(t, 2.6f, in.offset);
    pose.legSwing[0] = 16.0f * kick;
    pose.legSwing[1] = -16.0f * kick;
    return Arms(pose, 65.0f + 10.0f * paddle, 65.0f - 10.0f * paddle, 55.0f + 35.0f * paddle,
                55.0f - 35.0f * paddle);
}

SurvivorPoseValues JumpPose(const SurvivorPoseInputs& /*in*/, float /*t*/)
{
    SurvivorPoseValues pose;
    pose.lean = -6.0f;
    pose.legSwing[0] = 35.0f;
    pose.legSwing[1] = 20.0f;
    return Arms(pose, 140.0f, 140.0f, 15.0f, 15.0f);
}

SurvivorPoseValues DancePose(const SurvivorPoseInputs& in, float t)
{
    SurvivorPoseValues pose;
    constexpr float kBeat = 2.0f; // beats a second
    const float beat = Wave(t, kBeat, in.offset);
    const float half = Wave(t, 0.5f * kBeat, in.offset);
    const float bounce = 0.06f * std::fabs(beat);
    if (in.danceStep < 0.125f)
    {
        // Arms pumping at the sky.
        pose.lift = bounce;
        return Arms(pose, 160.0f + 15.0f * beat, 160.0f + 15.0f * beat, 10.0f, 10.0f);
    }
    if (in.danceStep < 0.375f)
    {
        // Side to side, arms waving by turns.
        pose.sway = 12.0f * half;
        pose.lift = 0.5f * bounce;
        pose.legSwing[0] = 10.0f * half;
        pose.legSwing[1] = -10.0f * half;
        return Arms(pose, 100.0f + 45.0f * half, 100.0f - 45.0f * half, 0.0f, 0.0f);
    }
    if (in.danceStep < 0.625f)
    {
        // The twist.
        pose.twist = 25.0f * half;
        pose.lift = 0.5f * bounce;
        return Arms(pose, 80.0f, 80.0f, 30.0f * half, -30.0f * half);
    }
    if (in.danceStep < 0.875f)
    {
        // Jumping jacks.
        const float open = 0.5f + 0.5f * half;
        pose.lift = 0.1f * std::fabs(half);
        pose.legSwing[0] = 8.0f * open;
        pose.legSwing[1] = -8.0f * open;
        return Arms(pose, 25.0f + 145.0f * open, 25.0f + 145.0f * open, 0.0f, 0.0f);
    }
    // Pointing at the sky, one hand then the other.
    pose.sway = 8.0f * half;
    pose.lift = bounce;
    return Arms(pose, 90.0f - 70.0f * half, 90.0f + 70.0f * half, 20.0f, 20.0f);
}

/// Ground motions blend into each other by speed; every other change of motion cross-fades.
bool SameFamily(SurvivorMotion a, SurvivorMotion b)
{
    auto ground = [](SurvivorMotion m) { return m == SurvivorMotion::Idle || m == SurvivorMotion::Walk; };
    return a == b || (ground(a) && ground(b));
}
} // namespace

const char* SurvivorMotionName(SurvivorMotion motion)
{
    switch (motion)
    {
    case SurvivorMotion::Idle:
        return "Idle";
    case SurvivorMotion::Walk:
        return "Walk";
    case SurvivorMotion::Swim:
        return "Swim";
    case SurvivorMotion::Jump:
        return "Jump";
    case SurvivorMotion::Dance:
        return "Dance";
    }
    return "Idle";
}

SurvivorPoseValues SurvivorPoseValues::Lerp(const SurvivorPoseValues& a, const SurvivorPoseValues& b, float t)
{
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    SurvivorPoseValues out;
    out.lift = mix(a.lift, b.lift);
    out.lean = mix(a.lean, b.lean);
    out.sway = mix(a.sway, b.sway);
    out.twist = mix(a.twist, b.twist);
    for (int side = 0; side < 2; ++side)
    {
        out.armSwing[side] = mix(a.armSwing[side], b.armSwing[side]);
        out.armRaise[side] = mix(a.armRaise[side], b.armRaise[side]);
        out.legSwing[side] = mix(a.legSwing[side], b.legSwing[side]);
    }
    return out;
}

SurvivorPoseValues SurvivorPose::Evaluate(SurvivorMotion motion, const SurvivorPoseInputs& inputs,
                                          float seconds)
{
    switch (motion)
    {
    case SurvivorMotion::Idle:
        return IdlePose(inputs, seconds);
    case SurvivorMotion::Walk:
        return WalkPose(inputs, seconds);
    case SurvivorMotion::Swim:
        return SwimPose(inputs, seconds);
    case SurvivorMotion::Jump:
        return JumpPose(inputs, seconds);
    case SurvivorMotion::Dance:
        return DancePose(inputs, seconds);
    }
    return {};
}

void SurvivorPose::OnStart()
{
    // The survivor draws these once when it is created, before any first frame.
    if (Engine::Animator* animator = m_animator.Get())
    {
        m_inputs.idleStep = animator->FloatParameter("IdleStep");
        m_inputs.danceStep = animator->FloatParameter("DanceStep");
        m_inputs.offset = animator->FloatParameter("Offset");
    }
    if (Engine::Transform* figure = m_figure.Get())
    {
        m_figureRest = figure->localPosition();
    }
}

SurvivorMotion SurvivorPose::ChooseMotion(const Engine::Animator& animator, const CollectDummy* dummy,
                                          float speed, SurvivorPoseInputs& inputs)
{
    inputs.aboard = dummy && dummy->m_onBoat;
    if (inputs.aboard)
    {
        // The jump runs from the pick-up until the landing on the seat.
        if (!dummy->m_collectRoutine.IsNull())
        {
            return SurvivorMotion::Jump;
        }
        // A survivor fished out of the water keeps "OnEarth" off; aboard it stands all the same.
        return m_dancing ? SurvivorMotion::Dance : SurvivorMotion::Idle;
    }
    if (m_dancing)
    {
        return SurvivorMotion::Dance;
    }
    if (!animator.BoolParameter(kOnEarth))
    {
        return SurvivorMotion::Swim;
    }
    return speed > 0.5f ? SurvivorMotion::Walk : SurvivorMotion::Idle;
}

void SurvivorPose::OnFrame()
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator || !animator->enabled())
    {
        return;
    }
    // Both triggers are fired only at survivors that have boarded: the many still waiting on islands
    // are spared the look-ups. The dance lasts: a dancer landing on the home boat keeps dancing.
    const CollectDummy* dummy = m_dummy.Get();
    const bool aboard = dummy && dummy->m_onBoat;
    if (!dummy || aboard)
    {
        m_dancing = animator->ConsumeTrigger(kDance) || m_dancing;
        animator->ConsumeTrigger(kIdle);
    }

    const float frameSeconds = Engine::Time::frameSeconds();
    const float rate = m_blendSeconds > 0.0f ? frameSeconds / m_blendSeconds : 1.0f;
    const float speed = aboard ? 0.0f : Engine::Math::Saturate(animator->FloatParameter(kSpeed));
    m_walkWeight += Engine::Math::Clamp(speed - m_walkWeight, -rate, rate);

    const SurvivorMotion motion = ChooseMotion(*animator, dummy, speed, m_inputs);
    if (!SameFamily(motion, m_motion))
    {
        m_fadeFrom = m_current;
        m_fade = 0.0f;
    }
    if (motion != m_motion)
    {
        m_motion = motion;
        animator->state = SurvivorMotionName(motion);
    }

    const float now = Engine::Time::seconds();
    SurvivorPoseValues target;
    if (motion == SurvivorMotion::Idle || motion == SurvivorMotion::Walk)
    {
        const SurvivorPoseValues idle = IdlePose(m_inputs, now);
        target = m_walkWeight <= 0.0f ? idle
                                      : SurvivorPoseValues::Lerp(idle, WalkPose(m_inputs, now), m_walkWeight);
    }
    else
    {
        target = Evaluate(motion, m_inputs, now);
    }
    if (m_fade < 1.0f)
    {
        m_fade = std::fmin(1.0f, m_fade + rate);
        const float eased = m_fade * m_fade * (3.0f - 2.0f * m_fade);
        target = SurvivorPoseValues::Lerp(m_fadeFrom, target, eased);
    }
    m_current = target;
    Apply();
}

void SurvivorPose::Apply() const
{
    // Turns compose as the engine's Euler angles do: roll first, then pitch, then the turn about up.
    // A limb hangs along -y: turning it about -x swings it forwards (+z), about +z moves it to +x.
    const SurvivorPoseValues& pose = m_current;
    if (Engine::Transform* figure = m_figure.Get())
    {
        figure->SetLocalPosition(m_figureRest + Engine::Vector3{0.0f, pose.lift, 0.0f});
        // Most poses have no twist: one turn fewer for each of a few hundred figures.
        const Quaternion leanAndSway = Turn(0, pose.lean) * Turn(2, -pose.sway);
        figure->SetLocalRotation(pose.twist == 0.0f ? leanAndSway : Turn(1, pose.twist) * leanAndSway);
    }
    Engine::Transform* arms[2] = {m_leftArm.Get(), m_rightArm.Get()};
    Engine::Transform* legs[2] = {m_leftLeg.Get(), m_rightLeg.Get()};
    for (int side = 0; side < 2; ++side)
    {
        const float outwards = side == 0 ? -1.0f : 1.0f;
        if (arms[side])
        {
            arms[side]->SetLocalRotation(Turn(0, -pose.armSwing[side]) *
                                         Turn(2, outwards * pose.armRaise[side]));
        }
        if (legs[side])
        {
            legs[side]->SetLocalRotation(Turn(0, -pose.legSwing[side]));
        }
    }
}

} // namespace Orvane
