/*
 * Runs a round gauge that fills in steps and, once full during play, becomes a timed fever that
 * drains it back to empty. UpdateGaugeFill sets a target and moves the fill image towards it;
 * OnFrame then decays the fill, tints it and starts the fever at the threshold. While
 * m_feverModeActive is set, both leave the gauge alone and the drain tween owns the fill. The
 * drain's completion and EndFever meet in FinishFever, which raises the status event. Running
 * tweens are kept in handles, so a new one can cancel its predecessor before both write the same
 * value. A missing graphic is skipped.
 */
#include "game/screens/CircularFeverGauge.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/LevelPlay.h"

#include <algorithm>

namespace Orvane
{
namespace
{
/// The fill at which the gauge counts as full: an animated step may stop a hair short of 1.
constexpr float kFullFill = 0.99f;

// An element that carries a canvas group fades whole, with what is drawn below it (an icon on its
// disc); a bare one fades its own colour.
Engine::CanvasGroup* GroupOf(Engine::Graphic* graphic)
{
    return graphic ? graphic->sceneObject().Find<Engine::CanvasGroup>() : nullptr;
}

void SetAlpha(Engine::Graphic* graphic, float alpha)
{
    if (Engine::CanvasGroup* group = GroupOf(graphic))
    {
        group->alpha = alpha;
    }
    else if (graphic)
    {
        graphic->color.a = alpha;
    }
}

void SetScale(Engine::Graphic* graphic, float scale)
{
    if (graphic)
    {
        graphic->transform().SetLocalScale(Engine::Vector3::One() * scale);
    }
}

/// Cancels `tween` (without completing) and puts `next` in its place.
void Replace(Engine::TweenHandle& tween, Engine::TweenHandle next = {})
{
    // With the default empty `next` this just stops the tween and clears the handle.
    tween.Cancel();
    tween = next;
}

Engine::TweenHandle FadeTo(Engine::Graphic* graphic, float alpha, float seconds)
{
    if (!graphic)
    {
        return {};
    }
    // The tween must drive the same alpha that SetAlpha writes, so the choice between group and
    // own colour is repeated here.
    if (Engine::CanvasGroup* group = GroupOf(graphic))
    {
        return Engine::Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                 alpha, seconds)
            .BindTo(*group);
    }
    return Engine::Tween::To([graphic] { return graphic->color.a; },
                             [graphic](float a) { graphic->color.a = a; }, alpha, seconds)
        .BindTo(*graphic);
}

Engine::TweenHandle ColorTo(Engine::Graphic* graphic, const Engine::Color& color, float seconds)
{
    if (!graphic)
    {
        return {};
    }
    return Engine::Tween::To([graphic] { return graphic->color; },
                             [graphic](const Engine::Color& c) { graphic->color = c; }, color, seconds)
        .BindTo(*graphic);
}

/// Tweens the fill amount of `fill` to `to`.
Engine::TweenHandle FillTo(Engine::Image& fill, float to, float seconds)
{
    Engine::Image* image = &fill;
    return Engine::Tween::To([image] { return image->fillFraction; },
                             [image](float amount) { image->fillFraction = amount; }, to, seconds)
        .BindTo(fill);
}

Engine::TweenHandle ScaleFromTo(Engine::Graphic* graphic, float from, float to, float seconds)
{
    if (!graphic)
    {
        return {};
    }
    // The start scale is written at once, so a tween cut off midway by a new one does not pass its
    // leftover scale on.
    SetScale(graphic, from);
    return Engine::Tween::Scale(graphic->transform(), to, seconds);
}
} // namespace

Engine::Event<bool>& CircularFeverGauge::OnFeverStatusChangeAction()
{
    return LevelPlay::onFeverStatusChange();
}

void CircularFeverGauge::OnCreate()
{
    // At least one step, since the next line divides by it: 5 steps give 0.2 a step, while 0 would
    // divide by zero.
    m_incCountToMaxFill = std::max(m_incCountToMaxFill, 1);
    m_feverIncreaseValue = 1.0f / static_cast<float>(m_incCountToMaxFill);
}

// Listeners hear that the fever is over even when the gauge is switched off midway; outside a
// fever this does nothing.
void CircularFeverGauge::OnDisable()
{
    EndFever();
}

// Reads the fill on screen, which trails m_targetFillAmount while a fill tween runs. Only without
// an image does the target stand in for it.
float CircularFeverGauge::fillAmount() const
{
    const Engine::Image* fill = m_fillMaskImg.Get();
    return fill ? fill->fillFraction : m_targetFillAmount;
}

float CircularFeverGauge::feverRemainingSeconds() const
{
    // The drain is linear over m_feverDuration, so the fill is also the share of time left: a fill
    // of 0.25 in an 8 s fever means 2 s.
    return m_feverModeActive ? fillAmount() * m_feverDuration : 0.0f;
}

void CircularFeverGauge::KillTweens()
{
    // Pointers to the handles, so that Replace empties the members themselves and not copies. The
    // cancel blink is not in this list; ResetAll stops it separately.
    for (Engine::TweenHandle* tween :
         {&m_maskFillTween, &m_iconScale, &m_iconFade, &m_fillFxTurn, &m_fillFxFade, &m_feverFillFade,
          &m_feverFillPulse, &m_feverIconFade, &m_iconBackFade, &m_feverIconAddRawImgFade,
          &m_feverIconAddRectScale, &m_feverTitleScale, &m_feverTitleFade, &m_feverAddTxtScale,
          &m_feverAddTxtFade})
    {
        Replace(*tween);
    }
}

// Returns the gauge to its empty look. A running fever is dropped without raising the status
// event; EndFever is the path that tells listeners.
void CircularFeverGauge::ResetAll()
{
    // Cleared by hand because the blink is cancelled below rather than completed, and SetFillColor
    // would otherwise leave the track and the icon back unpainted.
    m_inCancelAnimation = false;
    m_feverModeActive = false;
    m_maskFillTweenActive = false;
    KillTweens();
    Replace(m_fillBackColorCancelSeq);
    m_targetFillAmount = 0.0f;
    if (Engine::Image* fill = m_fillMaskImg.Get())
    {
        fill->fillFraction = 0.0f;
    }
    SetFillColor();
    SetScale(m_iconAddImg.Get(), 1.0f);
    SetAlpha(m_iconAddImg.Get(), 0.0f);
    if (Engine::Graphic* swirl = m_fillFXImg.Get())
    {
        swirl->transform().SetLocalRotation(Engine::Quaternion::Identity());
        SetAlpha(swirl, 0.0f);
    }
    SetAlpha(m_feverfillImg.Get(), 0.0f);
    SetScale(m_feverfillImg.Get(), 1.0f);
    SetAlpha(m_feverIconRawImg.Get(), 0.0f);
    if (Engine::Graphic* back = m_iconBackImg.Get())
    {
        // Comes after SetFillColor, which may just have given this graphic the gradient's colour.
        back->color = m_iconBackColor;
        SetAlpha(back, 1.0f);
    }
    for (Engine::Graphic* graphic :
         {m_feverIconAddRawImg.Get(), static_cast<Engine::Graphic*>(m_feverTitle.Get()),
          static_cast<Engine::Graphic*>(m_feverAddTxt.Get())})
    {
        SetScale(graphic, 1.0f);
        SetAlpha(graphic, 0.0f);
    }
}

// Moves the gauge to `value`, clamped to 0..1; exactly -1 means one step more. Calls during a
// fever are ignored.
void CircularFeverGauge::UpdateGaugeFill(float value, bool instant, bool playFillFX)
{
    if (m_feverModeActive)
    {
        return;
    }
    Replace(m_maskFillTween);
    m_maskFillTweenActive = false;
    if (value == -1.0f)
    {
        // Counts from the target, not from the fill shown, so quick calls add up: with steps of
        // 0.25, a call made while the fill is still climbing to 0.5 aims for 0.75.
        value = m_targetFillAmount + m_feverIncreaseValue;
    }
    // NaN reads as empty.
    value = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    m_targetFillAmount = value;
    Engine::Image* fill = m_fillMaskImg.Get();
    if (instant || !fill)
    {
        if (fill)
        {
            fill->fillFraction = value;
        }
        // An instant change is tinted here; an animated one is tinted by OnFrame as the fill
        // moves.
        SetFillColor();
    }
    else
    {
        // Holds back the decay in OnFrame, which would overwrite the tween's fill with the target
        // each frame.
        m_maskFillTweenActive = true;
        m_maskFillTween = FillTo(*fill, value, m_fillTweenDuration);
        m_maskFillTween.Ease(m_fillTweenEase).WhenDone([this] { m_maskFillTweenActive = false; });
    }
    if (!playFillFX)
    {
        return;
    }
    if (Engine::Graphic* flash = m_iconAddImg.Get())
    {
        Replace(m_iconScale, ScaleFromTo(flash, 1.0f, 1.3f, 0.5f));
        flash->color.a = 0.5f;
        Replace(m_iconFade, FadeTo(flash, 0.0f, 0.5f).Ease(Engine::Easing::Linear));
    }
    if (Engine::Graphic* swirl = m_fillFXImg.Get())
    {
        // Back to the authored angle first, because the turn below is relative and goes 10 degrees
        // past a full circle.
        swirl->transform().SetLocalRotation(Engine::Quaternion::Identity());
        Replace(m_fillFxTurn, Engine::Tween::LocalRotate(swirl->transform(), {0.0f, 0.0f, -370.0f}, 1.0f,
                                                         Engine::TurnStyle::ByAngles)
                                  .Relative()
                                  .Ease(Engine::Easing::Linear));
        // Brings back the starting alpha that an earlier fade took to zero.
        swirl->color = m_fillFXColor;
        Replace(m_fillFxFade, FadeTo(swirl, 0.0f, 1.0f).Ease(Engine::Easing::Linear));
    }
}

void CircularFeverGauge::OnFrame()
{
    if (m_feverModeActive)
    {
        return;
    }
    if (m_gaugeDecreaseOnTime && !m_maskFillTweenActive)
    {
        // At a speed of 0.1 per second, a 0.02 s frame takes off 0.002. A full gauge then shows
        // 0.998, still above kFullFill, so the check below can start the fever.
        m_targetFillAmount =
            fillAmount() > 0.0f
                ? std::max(m_targetFillAmount - m_gaugeDecreaseSpeed * Engine::Time::frameSeconds(), 0.0f)
                : 0.0f;
        if (Engine::Image* fill = m_fillMaskImg.Get())
        {
            fill->fillFraction = m_targetFillAmount;
        }
    }
    SetFillColor();
    // A gauge filled outside play waits, full, for play to start (or resume after a revive).
    if (fillAmount() >= kFullFill && LevelPlay::IsInPlay())
    {
        StartFever();
    }
}

void CircularFeverGauge::SetFillColor()
{
    if (!m_colorizeIcon)
    {
        return;
    }
    const Engine::Color color = m_fillColorGradient.Evaluate(fillAmount());
    m_currentFillColor = color;
    // During the cancel blink the sequence owns these two colours, and painting them each frame
    // would hide it. The flash below is still tinted.
    if (!m_inCancelAnimation)
    {
        if (Engine::Graphic* back = m_fillBackColorImg.Get())
        {
            back->color = color;
        }
        if (Engine::Graphic* back = m_iconBackImg.Get())
        {
            back->color = color;
        }
    }
    if (Engine::Graphic* flash = m_iconAddImg.Get())
    {
        // The flash keeps its own alpha, which the fade begun in UpdateGaugeFill is driving; the
        // gradient's alpha would undo that fade every frame.
        const float alpha = flash->color.a;
        flash->color = {color.r, color.g, color.b, alpha};
        m_currentFillColor.a = alpha;
    }
}

void CircularFeverGauge::StartFever()
{
    // Must come before the flag is set, since ResetAll clears it along with the tweens and the
    // fill.
    ResetAll();
    m_targetFillAmount = 1.0f;
    Engine::Image* fill = m_fillMaskImg.Get();
    if (fill)
    {
        // The fever can start from 0.99, so the fill is topped up to make the drain cover the
        // whole duration.
        fill->fillFraction = 1.0f;
    }
    m_feverModeActive = true;
    FeverEffects(true, true);
    if (fill)
    {
        m_maskFillTween = FillTo(*fill, 0.0f, m_feverDuration);
        m_maskFillTween.Ease(Engine::Easing::Linear).WhenDone([this] { FinishFever(); });
    }
    // The gauge counts on from empty after the fever, whatever it held before.
    m_targetFillAmount = 0.0f;
    // Raised once the flag and the drain are in place, so a listener asking for the remaining time
    // gets a running fever.
    OnFeverStatusChangeAction().Raise(true);
    if (!fill)
    {
        // Nothing to drain: the fever is over at once rather than never.
        FinishFever();
    }
}

void CircularFeverGauge::FeverEffects(bool on, bool animated)
{
    if (!on || !animated)
    {
        // Stops these fades and the endless pulse first, or they would write over the values set
        // below. The burst, title and bonus text are one-shot effects and are left to run out;
        // ResetAll cuts them off.
        Replace(m_feverFillFade);
        Replace(m_feverFillPulse);
        Replace(m_feverIconFade);
        Replace(m_iconBackFade);
        SetAlpha(m_feverfillImg.Get(), on ? 1.0f : 0.0f);
        SetScale(m_feverfillImg.Get(), 1.0f);
        SetAlpha(m_feverIconRawImg.Get(), on ? 1.0f : 0.0f);
        SetAlpha(m_iconBackImg.Get(), on ? 0.0f : 1.0f);
        return;
    }
    Replace(m_feverFillFade, FadeTo(m_feverfillImg.Get(), 1.0f, 0.3f));
    // The glow breathes for as long as the fever lasts.
    if (Engine::Graphic* glow = m_feverfillImg.Get())
    {
        Replace(m_feverFillPulse, Engine::Tween::Scale(glow->transform(), 1.1f, 0.4f)
                                      .Ease(Engine::Easing::InOutSine)
                                      .Loop(-1, Engine::LoopStyle::BackAndForth));
    }
    Replace(m_feverIconFade, FadeTo(m_feverIconRawImg.Get(), 1.0f, 0.3f));
    Replace(m_iconBackFade, FadeTo(m_iconBackImg.Get(), 0.0f, 0.3f));
    if (Engine::Graphic* burst = m_feverIconAddRawImg.Get())
    {
        burst->color = m_feverIconAddColor;
        Replace(m_feverIconAddRawImgFade, FadeTo(burst, 0.0f, 1.0f).Ease(Engine::Easing::Linear));
        Replace(m_feverIconAddRectScale, ScaleFromTo(burst, 1.0f, 3.0f, 1.0f));
    }
    if (Engine::Text* title = m_feverTitle.Get())
    {
        title->color = Engine::Color::White();
        // The punch swings around the current scale, so it has to start from 1.
        SetScale(title, 1.0f);
        Replace(m_feverTitleScale,
                Engine::Tween::PunchScale(title->transform(), Engine::Vector3::One() * 0.1f, 0.5f, 5, 0.5f));
        // The title stays 1.5 s and fades for 1 s, so it is gone 2.5 s after the start.
        Replace(m_feverTitleFade, FadeTo(title, 0.0f, 1.0f).Ease(Engine::Easing::Linear).Delay(1.5f));
    }
    if (Engine::Text* bonus = m_feverAddTxt.Get())
    {
        bonus->color = m_feverAddTxtColor;
        SetScale(bonus, 1.0f);
        // Held a moment first, so that the player reads what the fever gives before it flies off.
        Replace(m_feverAddTxtScale, Engine::Tween::Scale(bonus->transform(), 3.0f, 0.5f).Delay(0.9f));
        Replace(m_feverAddTxtFade, FadeTo(bonus, 0.0f, 0.5f).Ease(Engine::Easing::Linear).Delay(0.9f));
    }
}

void CircularFeverGauge::FinishFever()
{
    // Lets the end be announced once per fever, for instance when a listener of the start event
    // has already called EndFever.
    if (!m_feverModeActive)
    {
        return;
    }
    // Lowered before the event, so a listener can already fill the gauge again through
    // UpdateGaugeFill.
    m_feverModeActive = false;
    FeverEffects(false, false);
    OnFeverStatusChangeAction().Raise(false);
}

void CircularFeverGauge::EndFever()
{
    if (!m_feverModeActive)
    {
        return;
    }
    // The drain is cancelled without completing, so FinishFever is called directly below after the
    // fill is emptied by hand.
    Replace(m_maskFillTween);
    m_targetFillAmount = 0.0f;
    if (Engine::Image* fill = m_fillMaskImg.Get())
    {
        fill->fillFraction = 0.0f;
    }
    FinishFever();
}

// Blinks the track and the icon back to m_badColor and back again, leaving the fill as it is.
void CircularFeverGauge::CancelGaugeFX()
{
    Replace(m_fillBackColorCancelSeq);
    Engine::Graphic* track = m_fillBackColorImg.Get();
    Engine::Graphic* back = m_iconBackImg.Get();
    if (track)
    {
        // A call in mid-blink finds a mixed colour here. Writing the normal one first gives the
        // backward pass the right colour to return to.
        track->color = m_currentFillColor;
    }
    if (back)
    {
        back->color = m_colorizeIcon ? m_currentFillColor : m_iconBackColor;
    }
    m_inCancelAnimation = true;
    // Both colours change together for 0.35 s, and the second loop plays the change backwards, so
    // the blink lasts 0.7 s.
    m_fillBackColorCancelSeq = Engine::Tween::Sequence()
                                   .AddAfter(ColorTo(track, m_badColor, 0.35f))
                                   .AddWith(ColorTo(back, m_badColor, 0.35f))
                                   .Loop(2, Engine::LoopStyle::BackAndForth)
                                   .WhenDone([this] { m_inCancelAnimation = false; });
}

} // namespace Orvane
