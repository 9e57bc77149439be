/*
 * Shows saved progress towards a prize and adds one share of it per win. SetInstantInitValue must
 * run first: it works out the share, the start and the target that AnimateGauge then uses. The
 * routine moves the bar and the percentage with two tweens of equal length, sets both to the
 * target, saves, and then raises the finish event. With 4 levels and 0.5 saved, the target is 0.75
 * and the event says false; from 0.75 the target is 1 and it says true.
 */
#include "game/screens/ItemUnlockGauge.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

#include <charconv>
#include <cmath>

namespace Orvane
{
namespace
{
/// ItemUnlockGauge's events, one set per runtime.
struct ItemUnlockGaugeEvents
{
    Engine::Event<bool> onAnimationFinishAction;
};
} // namespace

Engine::Event<bool>& ItemUnlockGauge::onAnimationFinishAction()
{
    return Engine::Runtime::CurrentExtension<ItemUnlockGaugeEvents>().onAnimationFinishAction;
}

std::string ItemUnlockGauge::ExactPercentText(float progression)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range it reports: 0.25
    // gives "25%".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), progression * 100.0f);
    return std::string(buffer, result.ptr) + "%";
}

// For example, 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string ItemUnlockGauge::RoundedPercentText(float progression)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::to_string(static_cast<long long>(std::nearbyint(progression * 100.0f))) + "%";
}

void ItemUnlockGauge::OnDestroy()
{
    // The punch tween is not bound to this component as the other three are, so it depends on this
    // cancel to end.
    for (Engine::TweenHandle* tween : {&m_fillTween, &m_valueTween, &m_highlightTween, &m_punchTween})
    {
        tween->Cancel();
    }
}

void ItemUnlockGauge::SetAllActive(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active)
{
    for (const Engine::Ref<Engine::SceneObject>& object : objects)
    {
        if (Engine::SceneObject* target = object.Get())
        {
            target->SetActive(active);
        }
    }
}

void ItemUnlockGauge::SetFillWidth(float progression)
{
    if (Engine::RectTransform* fill = m_gaugeRectTfm.Get())
    {
        fill->size.x = progression * 100.0f;
    }
}

void ItemUnlockGauge::FadeHighlight(float alpha, float seconds)
{
    // Stops a running fade first, or it would go on writing alpha over the new value.
    m_highlightTween.Cancel();
    Engine::Ref<Engine::Image> highlight = m_innerGaugeRawImg;
    if (!highlight)
    {
        return;
    }
    if (seconds <= 0.0f)
    {
        highlight->color.a = alpha;
        return;
    }
    m_highlightTween = Engine::Tween::To([highlight] { return highlight ? highlight->color.a : 0.0f; },
                                         [highlight](float a)
                                         {
                                             if (highlight)
                                             {
                                                 highlight->color.a = a;
                                             }
                                         },
                                         alpha, seconds)
                           .BindTo(*this);
}

void ItemUnlockGauge::SetInstantInitValue(const UnlockableContent& preview)
{
    if (ItemIconView* icon = m_perviewImg.Get())
    {
        icon->Show(&preview);
    }
    FadeHighlight(0.0f, 0.0f);
    SetAllActive(m_notCompleteGOArray, true);
    SetAllActive(m_completedGOArray, false);
    const int levels = ApplicationManager::config().meta.levelCountToUnlockBonus;
    // A configuration of 0 levels (or fewer) would divide by zero: the gauge then fills in one win.
    m_gaugeInc = 1.0f / static_cast<float>(levels > 0 ? levels : 1);
    m_currentProgression = ApplicationManager::datas().levelGiftProgression();
    m_targetProgression = m_currentProgression + m_gaugeInc;
    // m_gaugeInc must be set before this test, since IsFull derives its margin from it.
    if (IsFull(m_currentProgression))
    {
        // Full since a win whose prize was never settled: it fills no further than 100 %.
        m_currentProgression = 1.0f;
        m_targetProgression = 1.0f;
    }
    SetFillWidth(m_currentProgression);
    if (Engine::Text* percent = m_completionPercentTxt.Get())
    {
        percent->text = ExactPercentText(m_currentProgression);
    }
}

// With 4 levels the share is 0.25 and the limit 0.875, so 0.75 is not full; with 12 levels the
// limit is about 0.958, still above eleven twelfths (0.917).
bool ItemUnlockGauge::IsFull(float progression) const
{
    // Shares summed in floats can end a hair below 1 (twelve twelfths make 0.99999988): anything
    // within half a share of the end is the full gauge.
    return progression >= 1.0f - m_gaugeInc * 0.5f;
}

// A second call replaces the running routine, which would otherwise save and raise the event as
// well. It does not add another share: the target moves only in SetInstantInitValue.
void ItemUnlockGauge::AnimateGauge()
{
    StopRoutine(m_animateRoutine);
    m_animateRoutine = StartRoutine(AnimateRoutine());
}

Engine::Routine ItemUnlockGauge::AnimateRoutine()
{
    FadeHighlight(1.0f, 0.2f);
    // Copied so that the value stays the same across the waits below, even if SetInstantInitValue
    // changes the member meanwhile.
    const float target = m_targetProgression;
    m_fillTween.Cancel();
    Engine::Ref<Engine::RectTransform> fill = m_gaugeRectTfm;
    if (fill)
    {
        m_fillTween = Engine::Tween::To([fill] { return fill ? fill->size.x : 0.0f; },
                                        [fill](float width)
                                        {
                                            if (fill)
                                            {
                                                fill->size.x = width;
                                            }
                                        },
                                        target * 100.0f, m_gaugeTimer)
                          .BindTo(*this)
                          .Ease(Engine::Easing::OutQuad);
    }
    m_valueTween.Cancel();
    // Same length and easing as the fill tween, so number and bar advance together.
    m_valueTween = Engine::Tween::Value(m_currentProgression, target, m_gaugeTimer,
                                        [this](float value)
                                        {
                                            m_currentProgression = value;
                                            if (Engine::Text* percent = m_completionPercentTxt.Get())
                                            {
                                                percent->text = RoundedPercentText(value);
                                            }
                                        })
                       .BindTo(*this)
                       .Ease(Engine::Easing::OutQuad);
    co_await Engine::Seconds{m_gaugeTimer};
    // The tweens end exactly on the target, whatever the last frame's length.
    m_currentProgression = target;
    SetFillWidth(target);
    if (Engine::Text* percent = m_completionPercentTxt.Get())
    {
        percent->text = RoundedPercentText(target);
    }
    FadeHighlight(0.0f, 0.5f);
    GameDatas& datas = ApplicationManager::datas();
    if (IsFull(m_currentProgression))
    {
        // Saved before the completed look is shown, so leaving during the waits below does not
        // undo it. A kept 1 makes the next SetInstantInitValue start and end at 100 %, and the
        // gauge completes again without a further share.
        datas.SetLevelGiftProgression(m_keepFullUntilClaimed ? 1.0f : 0.0f);
        ApplicationManager::SaveGameDatas();
        co_await Engine::Seconds{0.2f};
        SetAllActive(m_notCompleteGOArray, false);
        SetAllActive(m_completedGOArray, true);
        if (Engine::RectTransform* whole = m_parentRectTfm.Get())
        {
            m_punchTween.Cancel();
            // An interrupted punch can leave the scale off 1, so it is reset before the new one
            // starts.
            whole->transform().SetLocalScale(Engine::Vector3::One());
            m_punchTween =
                Engine::Tween::PunchScale(whole->transform(), {0.12f, 0.12f, 0.12f}, 0.5f, 0, 0.3f);
        }
        if (Engine::CanvasParticles* burst = m_completePS.Get())
        {
            burst->Clear();
            burst->Play();
        }
        co_await Engine::Seconds{1.0f};
        onAnimationFinishAction().Raise(true);
        // Without this return the lines below would overwrite the saved result with the target and
        // raise the event a second time, with false.
        co_return;
    }
    datas.SetLevelGiftProgression(target);
    ApplicationManager::SaveGameDatas();
    co_await Engine::Seconds{0.5f};
    onAnimationFinishAction().Raise(false);
}

} // namespace Orvane
