/*
 * Counts a shown currency amount toward a new one and plays the pulses, bursts, shakes and slides
 * around it. UpdateDisplay clears the previous run, then either lands a small change at once or
 * starts CountRoutine, which turns elapsed time into a value, formats it and writes it to the
 * texts. The clock m_t is shared state: it climbs from 0 during a count, and 99 marks the counter
 * as idle. Scale and colour effects start from a reset, so they begin at rest values rather than
 * at a half-played pose. Sliding and fading keep their own tweens, which a reset leaves running.
 */
#include "game/screens/CurrencyCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/app/MathHelper.h"
#include "game/ui/UISounds.h"

#include <cmath>
#include <limits>

namespace Orvane
{

namespace
{

// Clears the handle as well as stopping the tween, so the member no longer refers to a finished
// animation. It is also called on handles that were never started.
void KillTween(Engine::TweenHandle& tween)
{
    tween.Pause();
    tween.Cancel();
    tween = {};
}

Engine::Vector3 AnchorToPosition(const Engine::Vector2& v)
{
    return {v.x, v.y, 0.0f};
}

Engine::Vector2 PositionToAnchor(const Engine::Vector3& v)
{
    return {v.x, v.y};
}

/// The float truncated toward zero, kept inside the unsigned 64-bit range (2^64 itself is a float).
std::uint64_t TruncateToAmount(float value)
{
    // Written as a negated test so that NaN, which fails every comparison, returns 0 together with
    // zero and negatives.
    if (!(value > 0.0f))
    {
        return 0;
    }
    // Converting a float outside the target range is undefined behaviour, so 2^64 and above are
    // clamped before the cast. A value such as 12.9 passes both tests and becomes 12.
    if (value >= 18446744073709551616.0f)
    {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(value);
}

/// A tween of a rect's anchored position that reads and writes through a checked reference.
Engine::TweenHandle MoveAnchored(const Engine::Ref<Engine::RectTransform>& rect, const Engine::Vector2& to,
                                 float seconds)
{
    // The lambdas outlive this call, so they capture their own copy of the reference, not the
    // parameter.
    Engine::Ref<Engine::RectTransform> ref = rect;
    return Engine::Tween::To([ref] { return ref ? ref->anchorOffset : Engine::Vector2::Zero(); },
                             [ref](const Engine::Vector2& value)
                             {
                                 if (ref)
                                 {
                                     ref->anchorOffset = value;
                                 }
                             },
                             to, seconds);
}

} // namespace

void CurrencyCounter::OnCreate()
{
    if (Engine::Text* text = MainText())
    {
        // ResetEffects restores this colour and the shake fades back to it, so a colour given to
        // the main text later is lost at the next reset.
        m_initColor = text->color;
    }
}

void CurrencyCounter::OnDisable()
{
    // A count cut short here keeps the value it had reached in m_currentCurrency, and the next
    // UpdateDisplay starts from that value.
    ResetAll();
}

Engine::Text* CurrencyCounter::MainText() const
{
    // Only the first entry counts as the main text. If it is null, the scale and colour effects
    // skip the text, while SetCounterText still writes to the other entries.
    return m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().Get();
}

std::string CurrencyCounter::CounterText() const
{
    const Engine::Text* text = MainText();
    return text ? text->text : std::string();
}

void CurrencyCounter::SetCounterText(const std::string& text)
{
    for (const Engine::Ref<Engine::Text>& ref : m_counterTextArray)
    {
        // Written only when it changes: a count often shows the same short text for many frames.
        Engine::Text* label = ref.Get();
        if (label && label->text != text)
        {
            label->text = text;
        }
    }
}

void CurrencyCounter::Init()
{
    const Engine::Vector2 visible =
        m_rectTransformParent ? m_rectTransformParent->anchorOffset : Engine::Vector2::Zero();
    // With the rect at (0, -40) and an offset of (0, 120), the visible position is (0, -40) and
    // the hidden one (0, 80). Calling this again while the rect is hidden would record the hidden
    // place as the visible one.
    m_anchorPosesArray[1] = AnchorToPosition(visible);
    m_anchorPosesArray[0] = AnchorToPosition(visible + m_hiddenOffset);
    m_anchorsBuilt = true;
    m_t = 99.0f;
}

const std::array<Engine::Vector3, 2>& CurrencyCounter::AnchorPosArray()
{
    if (!m_anchorsBuilt)
    {
        Init();
    }
    return m_anchorPosesArray;
}

void CurrencyCounter::SetVisible(bool visible, bool instant)
{
    // A slide still running would keep writing the position and override an instant jump or
    // compete with the new slide.
    KillTween(m_moveTween);
    // A zero offset turns off all movement, including the dynamic width variant below.
    if (m_hiddenOffset != Engine::Vector2::Zero())
    {
        Engine::Vector2 target = PositionToAnchor(AnchorPosArray()[visible ? 1 : 0]);
        if (m_useDynamicWidthOffset && !visible)
        {
            // The offset supplies only the side here, and the distance is the rect's width. With a
            // visible x of 10, a width of 200 and a positive offset x, the target x is 10 - 200 =
            // -190; a zero or negative offset x gives 210. The y stays at its visible value.
            const float width = m_rectTransformParent ? m_rectTransformParent->size.x : 0.0f;
            const float side = m_hiddenOffset.x > 0.0f ? -1.0f : 1.0f;
            target = PositionToAnchor(AnchorPosArray()[1]) + Engine::Vector2{width * side, 0.0f};
        }
        if (Engine::RectTransform* rect = m_rectTransformParent.Get())
        {
            if (instant)
            {
                rect->anchorOffset = target;
            }
            else
            {
                m_moveTween = MoveAnchored(m_rectTransformParent, target, m_moveDuration)
                                  .BindTo(*this)
                                  .Ease(Engine::Easing::OutQuad);
            }
        }
    }
    if (m_useFade)
    {
        KillTween(m_fadeTween);
        if (Engine::CanvasGroup* group = m_canvasGroup.Get())
        {
            if (instant)
            {
                group->alpha = visible ? 1.0f : 0.0f;
            }
            else
            {
                Fade(visible);
            }
        }
    }
}

// The tween starts from the current alpha, so reversing a fade halfway continues from there
// without a jump, though it still takes the full m_moveDuration.
void CurrencyCounter::Fade(bool visible)
{
    if (!m_useFade || !m_canvasGroup)
    {
        return;
    }
    KillTween(m_fadeTween);
    Engine::Ref<Engine::CanvasGroup> ref = m_canvasGroup;
    m_fadeTween = Engine::Tween::To([ref] { return ref ? ref->alpha : 0.0f; },
                                    [ref](float value)
                                    {
                                        if (ref)
                                        {
                                            ref->alpha = value;
                                        }
                                    },
                                    visible ? 1.0f : 0.0f, m_moveDuration)
                      .BindTo(*this);
}

void CurrencyCounter::ResetToHiddenPos()
{
    if (Engine::RectTransform* rect = m_rectTransformParent.Get())
    {
        // Uses the position built from m_hiddenOffset even when m_useDynamicWidthOffset is set.
        rect->anchorOffset = PositionToAnchor(AnchorPosArray()[0]);
    }
    if (m_useFade && m_canvasGroup)
    {
        m_canvasGroup->alpha = 0.0f;
    }
}

void CurrencyCounter::ResetAll()
{
    StopAllRoutines();
    ResetEffects();
}

void CurrencyCounter::ResetEffects()
{
    // Marks the counter as idle, so a caller that starts a count must set m_t to 0 after the
    // reset, not before.
    m_t = 99.0f;
    if (Engine::ParticleSystem* particles = m_loopParticleSystem.Get())
    {
        particles->Stop();
    }
    KillTween(m_burstTextTween);
    KillTween(m_burstIconTween);
    KillTween(m_textLoopTween);
    KillTween(m_iconLoopTween);
    KillTween(m_shakeTween);
    KillTween(m_shakeColorTween);
    // Scale and colour are restored only after the tweens are killed, since a live tween would
    // write over them.
    if (Engine::RectTransform* icon = m_iconRect.Get())
    {
        icon->transform().SetLocalScale(Engine::Vector3::One());
    }
    if (Engine::Text* text = MainText())
    {
        text->transform().SetLocalScale(Engine::Vector3::One());
        text->color = m_initColor;
    }
}

void CurrencyCounter::BurstFx(bool withPS)
{
    // Also ends a running count, leaving the text at the value reached. CountRoutine calls Burst
    // directly because this would stop the routine from inside itself.
    ResetAll();
    Burst(withPS);
}

void CurrencyCounter::Burst(bool withPS)
{
    if (Engine::RectTransform* icon = m_iconRect.Get())
    {
        m_burstIconTween =
            Engine::Tween::PunchScale(icon->transform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    }
    if (Engine::Text* text = MainText())
    {
        m_burstTextTween =
            Engine::Tween::PunchScale(text->transform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    }
    if (Engine::ParticleSystem* particles = m_burstParticleSystem.Get())
    {
        particles->Stop();
        if (withPS)
        {
            particles->Play();
        }
    }
}

void CurrencyCounter::StartLoopTweenAndPS(bool withPS)
{
    if (Engine::ParticleSystem* particles = m_loopParticleSystem.Get())
    {
        particles->Stop();
        if (withPS)
        {
            particles->Play();
        }
    }
    KillTween(m_textLoopTween);
    KillTween(m_iconLoopTween);
    if (Engine::Text* text = MainText())
    {
        // The loop count of -1 never finishes by itself; ResetEffects ends the pulse.
        m_textLoopTween = Engine::Tween::Scale(text->transform(), m_loopTweenScale, m_loopDuration)
                              .Loop(-1, Engine::LoopStyle::BackAndForth);
    }
    if (Engine::RectTransform* icon = m_iconRect.Get())
    {
        m_iconLoopTween = Engine::Tween::Scale(icon->transform(), m_loopTweenScale, m_loopDuration)
                              .Loop(-1, Engine::LoopStyle::BackAndForth);
    }
}

void CurrencyCounter::ShakeFx()
{
    ResetAll();
    if (m_shakeParent)
    {
        Engine::Ref<Engine::RectTransform> ref = m_shakeParent;
        m_shakeTween = Engine::Tween::To([ref] { return ref ? ref->anchorOffset.x : 0.0f; },
                                         [ref](float x)
                                         {
                                             if (ref)
                                             {
                                                 ref->anchorOffset.x = x;
                                             }
                                         },
                                         m_shakeForceX, m_shakeDuration)
                           .BindTo(*this);
        // An empty curve has no shape to follow, so the tween keeps its default easing.
        if (m_shakeCurveX.length() > 0)
        {
            m_shakeTween.Ease(m_shakeCurveX);
        }
    }
    if (Engine::Text* text = MainText())
    {
        // The colour is set before the tween is created, so the fade runs from the shake colour
        // back to m_initColor.
        text->color = m_shakeTextColor;
        Engine::Ref<Engine::Text> ref = m_counterTextArray.front();
        m_shakeColorTween = Engine::Tween::To([ref] { return ref ? ref->color : Engine::Color::White(); },
                                              [ref](const Engine::Color& color)
                                              {
                                                  if (ref)
                                                  {
                                                      ref->color = color;
                                                  }
                                              },
                                              m_initColor, m_shakeDuration)
                                .BindTo(*this);
    }
}

std::string CurrencyCounter::Format(float value) const
{
    // This branch drops the fraction and ignores m_stringFormat, which only the other branch uses.
    if (m_useEngineeringNotation)
    {
        return m_prefix + Helpers::MathHelper::ConvertToEngineeringNotation(TruncateToAmount(value), 3, 3);
    }
    return m_prefix +
           Helpers::MathHelper::FormatNumber(value, m_stringFormat, Helpers::MathHelper::CurrentCulture());
}

void CurrencyCounter::SetCurrencyInstant(float currency, const std::string& prefix,
                                         bool useEngineeringNotation, const std::string& stringFormat)
{
    m_prefix = prefix;
    m_useEngineeringNotation = useEngineeringNotation;
    m_stringFormat = stringFormat;
    // Stored so that the next UpdateDisplay counts from this amount.
    m_currentCurrency = currency;
    ShowValue(currency);
}

void CurrencyCounter::UpdateDisplay(std::uint64_t newCurrency, const std::string& prefix, float time,
                                    bool useEngineeringNotation, const std::string& stringFormat)
{
    // Must come first: it stops an earlier count, so two routines never write the text together,
    // and leaves m_currentCurrency at the value reached, which becomes the new start.
    ResetAll();
    m_prefix = prefix;
    m_useEngineeringNotation = useEngineeringNotation;
    m_stringFormat = stringFormat;
    m_currencyStart = m_currentCurrency;
    m_currencyFinal = static_cast<float>(newCurrency);
    m_currencyInc = m_currencyFinal - m_currencyStart;
    const bool useDefault = time == -1.0f;
    const bool configured = ApplicationManager::isInitialized();
    m_timer =
        useDefault ? (configured ? ApplicationManager::config().ui.defaultCounterGainTimer : 1.5f) : time;
    // The limit is inclusive and applies both ways: with 3, going from 100 to 103 or 97 lands at
    // once, while 104 is counted. An unchanged amount still punches the text, but only a gain
    // plays the particles.
    if (std::fabs(m_currencyInc) <= m_minCurrencyToInstantAndBurstUpdate)
    {
        m_currentCurrency = m_currencyFinal;
        ShowValue(m_currencyFinal);
        BurstFx(m_currencyInc > 0.0f);
        return;
    }
    m_t = 0.0f;
    if (m_currencyInc > 0.0f)
    {
        StartLoopTweenAndPS(true);
    }
    else
    {
        StartLoopTweenAndPS(false);
        // The gain default was chosen above, so a loss replaces it here. An explicit time is kept
        // for both directions.
        if (useDefault)
        {
            m_timer = configured ? ApplicationManager::config().ui.defaultCounterLooseTimer : 1.0f;
        }
    }
    StartRoutine(CountRoutine());
}

Engine::Routine CurrencyCounter::CountRoutine()
{
    bool first = true;
    while (true)
    {
        // The first pass adds no time, so the count begins exactly at the start value.
        if (!first)
        {
            m_t += Engine::Time::frameSeconds();
        }
        first = false;
        // Tested before the division below, so a time of 0 goes straight to the final value and
        // never divides by zero.
        if (m_t >= m_timer)
        {
            break;
        }
        // Going from 100 to 600 over 1.5 seconds, at 0.75 seconds this gives 100 + 0.5 * 500 =
        // 350. For a loss m_currencyInc is negative and the value falls.
        m_currentCurrency = m_currencyStart + (m_t / m_timer) * m_currencyInc;
        const std::string before = CounterText();
        ShowValue(m_currentCurrency);
        // Coins counting up tick each time the amount shown moves (UISounds spaces the ticks out).
        if (m_currencyInc > 0.0f && CounterText() != before)
        {
            UISounds::PlayCoinTick();
        }
        co_await Engine::NextFrame{};
    }
    // The last step usually stops short of the end, so the exact final amount is written here.
    m_currentCurrency = m_currencyFinal;
    ShowValue(m_currencyFinal);
    // The routine ends here, so only the effects are reset (it does not stop itself mid-resume).
    ResetEffects();
    // Runs after the reset, which would otherwise kill the new punches.
    if (m_useEndLoopBurst)
    {
        Burst(true);
    }
}

} // namespace Orvane
