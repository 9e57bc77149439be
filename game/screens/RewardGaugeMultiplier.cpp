/*
 * Sweeps a needle back and forth and turns its x into a zone index and a multiplier.
 * StartCursorLoop runs CursorLoop, which waits for a usable button, resets the needle, starts
 * three endless tweens and then calls TrackZone each frame. TrackZone compares the new index with
 * the last one and, on a change, updates the multiplier, bounces the label and raises the event.
 * Clearing m_isLooping ends that routine, while the tweens are paused separately and keep their
 * place.
 */
#include "game/screens/RewardGaugeMultiplier.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/ApplicationManager.h"
#include "game/ui/PushButton.h"

#include <algorithm>

namespace Orvane
{
namespace
{
const Engine::Vector3 kBouncePunch{0.2f, 0.2f, 0.2f};

void KillAndRest(Engine::TweenHandle& tween, Engine::RectTransform* rect)
{
    // The scale goes back to one after the cancel, so a punch cut short leaves nothing behind and
    // the next one starts from rest.
    tween.Cancel();
    tween = {};
    if (rect)
    {
        rect->transform().SetLocalScale(Engine::Vector3::One());
    }
}
} // namespace

void RewardGaugeMultiplier::OnCreate()
{
    // Derived once from the designer fields, which must therefore be set before this runs. A start
    // z of 30 ends at -30, and a start x of -300 gives a total of -600.
    m_endRot = m_startRot;
    m_endRot.z = -m_startRot.z;
    m_totalXOffset = 2.0f * m_xLocalPoses.x;
    m_txtBounceTweenArray.assign(m_multiplierTextRectArray.size(), Engine::TweenHandle{});
}

void RewardGaugeMultiplier::OnEnable()
{
    alreadyClicked = false;
}

void RewardGaugeMultiplier::OnDestroy()
{
    KillNeedleTweens();
    m_cursorScaleTween.Cancel();
    // The punches are created without BindTo, unlike the needle's tweens, so they are cancelled by
    // hand.
    for (Engine::TweenHandle& bounce : m_txtBounceTweenArray)
    {
        bounce.Cancel();
    }
}

float RewardGaugeMultiplier::m_animationDuration() const
{
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.gaugeMultiplierRVLoopDuration
                                               : 0.9f;
}

bool RewardGaugeMultiplier::RewardPushBtnActiveisInteractable() const
{
    // The initialized test comes first because the saved data and the config are read only after
    // it. While the free offer stands, the buttons' own state is not consulted.
    if (ApplicationManager::isInitialized() && !ApplicationManager::datas().fakeRVclaimMultiplierUsed() &&
        ApplicationManager::config().application.enableFakeRV)
    {
        return true;
    }
    for (const Engine::Ref<PushButton>& button : m_rewardPushBtnArray)
    {
        // The first active button decides alone: if it cannot be pressed the answer is false, even
        // when a later one could be.
        if (PushButton* target = button.Get(); target && target->sceneObject().IsActive())
        {
            return target->isInteractable();
        }
    }
    return false;
}

void RewardGaugeMultiplier::KillNeedleTweens()
{
    for (Engine::TweenHandle* tween : {&m_xTween, &m_yTween, &m_rotTween})
    {
        tween->Cancel();
        *tween = {};
    }
}

void RewardGaugeMultiplier::SetNeedleAngle(float degrees)
{
    m_angle = degrees;
    if (Engine::RectTransform* cursor = m_cursorRectTfm.Get())
    {
        Engine::Vector3 euler = m_startRot;
        euler.z = degrees;
        cursor->transform().SetLocalAnglesDegrees(euler);
    }
}

void RewardGaugeMultiplier::ResetCursor()
{
    KillNeedleTweens();
    if (Engine::RectTransform* cursor = m_cursorRectTfm.Get())
    {
        cursor->anchorOffset = {m_xLocalPoses.x, m_yLocalPoses.x};
    }
    SetNeedleAngle(m_startRot.z);
    m_currentRatio = 0.0f;
    KillAndRest(m_cursorScaleTween, m_cursorRectTfm.Get());
    for (std::size_t i = 0; i < m_txtBounceTweenArray.size(); ++i)
    {
        // Both arrays share the index because OnCreate sizes the tweens from the labels; labels
        // must not be removed after that.
        KillAndRest(m_txtBounceTweenArray[i], m_multiplierTextRectArray[i].Get());
    }
}

void RewardGaugeMultiplier::StartCursorLoop()
{
    StopRoutine(m_loopRoutine);
    m_loopRoutine = StartRoutine(CursorLoop());
}

Engine::Routine RewardGaugeMultiplier::CursorLoop()
{
    while (!RewardPushBtnActiveisInteractable())
    {
        co_await Engine::NextFrame{};
    }
    // The tweens start from the needle's current place, so it has to be back at the start before
    // they are made.
    ResetCursor();
    const float duration = m_animationDuration();
    Engine::Ref<Engine::RectTransform> cursor = m_cursorRectTfm;
    if (cursor)
    {
        // Back and forth without end: the x and the turn take a whole sweep, the vertical motion half
        // of one, so the needle rises and falls twice per crossing.
        m_xTween = Engine::Tween::To([cursor] { return cursor ? cursor->anchorOffset.x : 0.0f; },
                                     [cursor](float x)
                                     {
                                         if (cursor)
                                         {
                                             cursor->anchorOffset.x = x;
                                         }
                                     },
                                     m_xLocalPoses.y, duration)
                       .BindTo(*this)
                       .Ease(Engine::Easing::Linear)
                       .Loop(-1, Engine::LoopStyle::BackAndForth);
        // With a duration of 0.9 s, y reaches its turning point at 0.45 s and is back at 0.9 s,
        // just as x arrives at the far side.
        m_yTween = Engine::Tween::To([cursor] { return cursor ? cursor->anchorOffset.y : 0.0f; },
                                     [cursor](float y)
                                     {
                                         if (cursor)
                                         {
                                             cursor->anchorOffset.y = y;
                                         }
                                     },
                                     m_yLocalPoses.y, duration * 0.5f)
                       .BindTo(*this)
                       .Ease(m_yAnimationCurve)
                       .Loop(-1, Engine::LoopStyle::BackAndForth);
        // The angle is tweened through m_angle, seeded by ResetCursor, and not read back from the
        // transform's Euler angles.
        m_rotTween = Engine::Tween::To([this] { return m_angle; }, [this](float z) { SetNeedleAngle(z); },
                                       m_endRot.z, duration)
                         .BindTo(*this)
                         .Ease(Engine::Easing::Linear)
                         .Loop(-1, Engine::LoopStyle::BackAndForth);
    }
    m_isLooping = true;
    while (m_isLooping)
    {
        // The zone is read once the frame's tweens have moved the needle, so the multiplier a tap
        // pays (and the buttons show) is the zone the player sees the needle in.
        co_await Engine::EndOfFrame{};
        // A click may have stopped the loop during the wait; tracking once more could change the
        // multiplier after the press.
        if (!m_isLooping)
        {
            break;
        }
        TrackZone();
        co_await Engine::NextFrame{};
    }
}

void RewardGaugeMultiplier::TrackZone()
{
    if (Engine::RectTransform* cursor = m_cursorRectTfm.Get())
    {
        // From -300 to 300 the ratio falls from 1 to 0: at x = -300 it is -600 / -600 = 1, at x =
        // 0 it is -300 / -600 = 0.5, at x = 300 it is 0.
        m_currentXOffset = cursor->anchorOffset.x + m_xLocalPoses.x;
        m_currentRatio = m_totalXOffset != 0.0f ? m_currentXOffset / m_totalXOffset : 0.0f;
    }
    const int index = GetCurrentMultiplierIndex();
    if (index == m_currentIndex)
    {
        return;
    }
    m_currentIndex = index;
    if (static_cast<std::size_t>(index) < m_multiplierValueArray.size())
    {
        currentMultiplier = m_multiplierValueArray[static_cast<std::size_t>(index)];
    }
    BounceMultiplier(index);
    onMultiplierUpdateAction.Raise();
}

int RewardGaugeMultiplier::GetCurrentMultiplierIndex() const
{
    // With thresholds 0.25, 0.5 and 0.75, a ratio of 0.5 gives index 1, since a threshold equal to
    // the ratio is not counted.
    return static_cast<int>(std::count_if(m_ratioStepValuesArray.begin(), m_ratioStepValuesArray.end(),
                                          [this](float step) { return step < m_currentRatio; }));
}

void RewardGaugeMultiplier::BounceMultiplier(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_txtBounceTweenArray.size())
    {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    Engine::RectTransform* label = m_multiplierTextRectArray[i].Get();
    KillAndRest(m_txtBounceTweenArray[i], label);
    if (label)
    {
        m_txtBounceTweenArray[i] = Engine::Tween::PunchScale(label->transform(), kBouncePunch, 0.3f, 2, 0.4f);
    }
}

void RewardGaugeMultiplier::StopLoopOnClick()
{
    // Pausing first freezes the zone and the multiplier. alreadyClicked is left to the caller, and
    // it is what keeps SetCursorVisible(true) from moving the needle again.
    PauseLoop();
    if (Engine::RectTransform* cursor = m_cursorRectTfm.Get())
    {
        KillAndRest(m_cursorScaleTween, cursor);
        m_cursorScaleTween = Engine::Tween::PunchScale(cursor->transform(), kBouncePunch, 0.4f, 2, 0.4f);
    }
    if (m_currentIndex >= 0 && static_cast<std::size_t>(m_currentIndex) < m_txtBounceTweenArray.size())
    {
        const auto i = static_cast<std::size_t>(m_currentIndex);
        Engine::RectTransform* label = m_multiplierTextRectArray[i].Get();
        KillAndRest(m_txtBounceTweenArray[i], label);
        if (label)
        {
            m_txtBounceTweenArray[i] =
                Engine::Tween::PunchScale(label->transform(), kBouncePunch, 0.4f, 2, 0.4f);
        }
    }
}

void RewardGaugeMultiplier::PauseLoop()
{
    m_isLooping = false;
    for (const Engine::TweenHandle* tween : {&m_xTween, &m_yTween, &m_rotTween})
    {
        tween->Pause();
    }
}

void RewardGaugeMultiplier::SetCursorVisible(bool interactable)
{
    // m_isLooping is not touched, so zone tracking goes on over a resting needle and needs no
    // restart when the tweens resume.
    for (const Engine::TweenHandle* tween : {&m_xTween, &m_yTween, &m_rotTween})
    {
        if (!interactable)
        {
            tween->Pause();
        }
        else if (!alreadyClicked)
        {
            tween->Play();
        }
    }
}

void RewardGaugeMultiplier::OnRVMultiplyInteractableChange(bool interactable)
{
    SetCursorVisible(interactable);
    if (Engine::SceneObject* veil = m_blackVeilGO.Get())
    {
        veil->SetActive(!interactable);
    }
    if (!interactable)
    {
        for (std::size_t i = 0; i < m_txtBounceTweenArray.size(); ++i)
        {
            KillAndRest(m_txtBounceTweenArray[i], m_multiplierTextRectArray[i].Get());
        }
    }
}

} // namespace Orvane
