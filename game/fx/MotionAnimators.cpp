/*
 * Steps small visual effects by frame time: a repeating move, a scale that swings between two
 * sizes, a sideways shake, a delayed destruction and calls to actions by number. The classes share
 * no state; those that run over time keep their own flags and timers, set when enabled or started
 * and advanced once a frame. A list with fewer than two poses or scales leaves its frame step
 * idle.
 */
#include "game/fx/MotionAnimators.h"

#include "engine/animation/Animator.h"
#include "engine/core/ObjectModelHost.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <cmath>

namespace Orvane
{
namespace
{
// How long a stopped loop eases back before it lands on its rest scale.
constexpr float kSettleSeconds = 1.0f;
// Share of the remaining gap closed per second: at 60 frames per second each frame closes 8/60,
// about 13%, so after the settle second under 0.1% is left and the final snap is tiny.
constexpr float kSettleRate = 8.0f;
} // namespace

void AutoMoveObject::OnEnable()
{
    if (m_begun)
    {
        return; // paused while disabled: go on where it stood
    }
    m_begun = true;
    m_moving = false;
    // The clock is below zero while waiting, so one counter serves both the wait and the move: a
    // delay of 0.5 starts at -0.5 and the move begins at 0.
    m_clock = -m_delay;
    if (!m_localPoses.empty())
    {
        Place(m_localPoses[0]);
    }
}

void AutoMoveObject::Place(const Engine::Vector3& pose)
{
    Engine::Transform& target = m_target ? *m_target : transform();
    if (auto* rect = target.sceneObject().Find<Engine::RectTransform>())
    {
        rect->anchorOffset = {pose.x, pose.y};
        return;
    }
    target.SetLocalPosition(pose);
}

void AutoMoveObject::OnFrame()
{
    if (m_localPoses.size() < 2)
    {
        return;
    }
    m_clock += Engine::Time::frameSeconds();
    if (!m_moving)
    {
        if (m_clock < 0.0f)
        {
            return;
        }
        m_moving = true; // the wait's overshoot counts into the move
    }
    // A zero or negative duration becomes 0, so the test below fails, the division is never
    // reached and the cycle goes straight to its pause.
    const float duration = m_duration > 0.0f ? m_duration : 0.0f;
    if (m_clock < duration)
    {
        const float t = Engine::EaseMath::Evaluate(m_ease, m_clock / duration);
        Place(Engine::Vector3::LerpFree(m_localPoses[0], m_localPoses[1], t));
        return;
    }
    // Arrived: back to the start, and the next move after the pause.
    Place(m_localPoses[0]);
    m_moving = false;
    m_clock = -m_pause;
}

AutoScaleLoop::AutoScaleLoop()
{
    curve = Engine::Curve({Engine::CurveKey{0.0f, 0.0f}, Engine::CurveKey{1.0f, 1.0f}});
    curve.wrap = Engine::CurveWrap::PingPong;
}

void AutoScaleLoop::OnEnable()
{
    m_settleSeconds = -1.0f;
    if (!scales.empty())
    {
        transform().SetLocalScale(scales[0]);
    }
    if (loopOnEnable || active)
    {
        StartLoop();
    }
}

void AutoScaleLoop::StartLoop()
{
    active = true;
    m_settleSeconds = -1.0f;
}

void AutoScaleLoop::StopLoop()
{
    if (!active)
    {
        return;
    }
    active = false;
    m_settleSeconds = kSettleSeconds;
}

void AutoScaleLoop::OnFrame()
{
    if (scales.size() < 2)
    {
        return;
    }
    if (active)
    {
        // Reads the global time rather than a clock of its own, so loops with the same curve and
        // speed breathe in step, and a restarted loop joins mid-swing.
        const float t = curve.Evaluate(Engine::Time::seconds() * speed);
        transform().SetLocalScale(Engine::Vector3::LerpFree(scales[0], scales[1], t));
        return;
    }
    if (m_settleSeconds < 0.0f)
    {
        return;
    }
    m_settleSeconds -= Engine::Time::frameSeconds();
    if (m_settleSeconds <= 0.0f)
    {
        m_settleSeconds = -1.0f;
        transform().SetLocalScale(scales[0]);
        return;
    }
    transform().SetLocalScale(Engine::Vector3::Lerp(transform().localScale(), scales[0],
                                                    kSettleRate * Engine::Time::frameSeconds()));
}

ShakeRectTfm::ShakeRectTfm()
{
    // Two quick swings each way, dying out, back to the start.
    shakeXCurve = Engine::Curve(
        {{0.0f, 0.0f}, {0.125f, 1.0f}, {0.375f, -1.0f}, {0.625f, 0.6f}, {0.875f, -0.3f}, {1.0f, 0.0f}});
}

void ShakeRectTfm::Shake()
{
    // A second start during a shake would store the displaced x as the rest position, and the
    // element would drift.
    if (m_shaking || !rect || !sceneObject().IsActive())
    {
        return;
    }
    m_shaking = true;
    m_parameter = 0.0f;
    m_startX = rect->anchorOffset.x;
}

void ShakeRectTfm::OnFrame()
{
    if (!m_shaking || !rect)
    {
        return;
    }
    m_parameter += speed * Engine::Time::frameSeconds();
    // The negated comparisons also end the shake on NaN. A speed of 0 or less ends it because the
    // parameter would never reach 1; at speed 3 a shake lasts a third of a second.
    if (!(m_parameter < 1.0f) || !(speed > 0.0f))
    {
        m_parameter = 0.0f;
        m_shaking = false;
        rect->anchorOffset.x = m_startX;
        return;
    }
    rect->anchorOffset.x = m_startX + shakeXCurve.Evaluate(m_parameter) * force;
}

void ShakeRectTfm::OnDisable()
{
    // A shake cut short leaves the element where it started, not mid-swing.
    if (m_shaking && rect)
    {
        rect->anchorOffset.x = m_startX;
    }
    m_shaking = false;
    m_parameter = 0.0f;
}

void AutoDestroy::OnEnable()
{
    m_elapsed = 0.0f;
}

void AutoDestroy::OnFrame()
{
    if (timer == 0.0f)
    {
        return;
    }
    m_elapsed += Engine::Time::frameSeconds();
    if (m_elapsed >= timer)
    {
        DestroyOnFinishAE();
    }
}

void AutoDestroy::DestroyOnFinishAE()
{
    Engine::Destroy(&sceneObject());
}

void AnimationEvent::OnCreate()
{
    if (auto* animator = sceneObject().Find<Engine::Animator>())
    {
        Engine::Ref<AnimationEvent> self = this;
        animator->AddEventHandler("TriggerEvent",
                                  [self](const Engine::AnimationEventArgs& args)
                                  {
                                      if (self)
                                      {
                                          // The action's number arrives as a float, so it is
                                          // rounded, not truncated: 1.9999 calls action 2, not 1.
                                          self->TriggerEvent(
                                              static_cast<int>(std::lround(args.floatArgument)));
                                      }
                                  });
    }
}

void AnimationEvent::TriggerEvent(int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Empty slots are
    // skipped because calling an empty std::function throws.
    if (index >= 0 && index < static_cast<int>(m_events.size()) && m_events[static_cast<std::size_t>(index)])
    {
        m_events[static_cast<std::size_t>(index)]();
    }
}

} // namespace Orvane
