#pragma once
// A currency amount on screen: one string written to several texts, counted from the value shown to a
// new one over a short time while the text (and icon) pulse, a burst when it lands, a slide and fade in
// and out of the screen, and a red shake. Fields are set by whoever builds the tree, before its object
// is first activated (the main text's colour is captured then).
//
//   counter->m_counterTextArray = {coinsText};  counter->m_rectTransformParent = barRect;
//   counter->SetCurrencyInstant(120.0f, "", true, "0");     // "120", at once
//   counter->UpdateDisplay(5000, "", -1.0f, true, "0");      // counts to "5K" over 1.5 s

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

class CurrencyCounter : public Engine::Component
{
public:
    // Designer-set fields.
    /// A change of at most this size is shown at once with a burst instead of being counted.
    float m_minCurrencyToInstantAndBurstUpdate = 3.0f;
    /// The currency icon; pulses and bursts with the text when present.
    Engine::Ref<Engine::RectTransform> m_iconRect;
    /// Every text gets the same string; the first is the main text that carries the effects.
    std::vector<Engine::Ref<Engine::Text>> m_counterTextArray;
    /// Faded with visibility when m_useFade is set.
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    /// Moved between its visible and hidden anchored positions.
    Engine::Ref<Engine::RectTransform> m_rectTransformParent;
    /// From the visible anchored position to the hidden one; (0, 0): the counter never moves.
    Engine::Vector2 m_hiddenOffset = Engine::Vector2::Zero();
    /// Seconds of the slide and of the fade.
    float m_moveDuration = 0.5f;
    bool m_useFade = false;
    /// Burst, with particles, when a counted change ends.
    bool m_useEndLoopBurst = false;
    /// Hide by the moved rect's own width (sideways, away from the hidden offset's side).
    bool m_useDynamicWidthOffset = false;
    Engine::Ref<Engine::ParticleSystem> m_burstParticleSystem;
    Engine::Vector3 m_burstPunchScale{0.2f, 0.2f, 0.2f};
    float m_burstDuration = 0.4f;
    /// Plays while a gain is counted.
    Engine::Ref<Engine::ParticleSystem> m_loopParticleSystem;
    /// Scale the main text and icon pulse to while counting.
    Engine::Vector3 m_loopTweenScale{1.0f, 1.2f, 1.0f};
    /// Half-period of the counting pulse, seconds.
    float m_loopDuration = 0.1f;
    /// Moved sideways by a shake.
    Engine::Ref<Engine::RectTransform> m_shakeParent;
    /// Anchored x the shake moves the shake parent to, shaped by m_shakeCurveX.
    float m_shakeForceX = 20.0f;
    /// Easing of the shake (time and value 0..1); empty: the default easing.
    Engine::Curve m_shakeCurveX;
    /// Seconds of the shake and of the colour's return.
    float m_shakeDuration = 1.0f;
    Engine::Color m_shakeTextColor{1.0f, 0.0f, 0.0f, 1.0f};

    /// The main text's string ("" without texts).
    std::string CounterText() const;
    /// Writes `text` to every text of m_counterTextArray.
    void SetCounterText(const std::string& text);
    /// [0] hidden, [1] visible anchored positions; built by Init on first need.
    const std::array<Engine::Vector3, 2>& AnchorPosArray();
    /// Records the moved rect's current anchored position as the visible one; the hidden one is that
    /// plus m_hiddenOffset. The counter must be in its laid-out visible place the first time.
    void Init();

    /// Slides (out-quad) and, with m_useFade, fades to visible or hidden, or jumps there when instant.
    void SetVisible(bool visible, bool instant);
    /// Only the fade, animated; nothing without m_useFade.
    void Fade(bool visible);
    /// Jumps to the hidden position (and alpha 0 with m_useFade).
    void ResetToHiddenPos();
    /// Ends a count where it stands, stops the effects, and puts scale and colour back.
    void ResetAll();

    /// A punch of the text and icon, with the burst particles when `withPS`.
    void BurstFx(bool withPS);
    /// The endless counting pulse, with the loop particles when `withPS`.
    void StartLoopTweenAndPS(bool withPS);
    /// A sideways shake with the main text turned to m_shakeTextColor and back.
    void ShakeFx();

    /// Shows `prefix` + the formatted `currency` at once, without effect or count.
    void SetCurrencyInstant(float currency, const std::string& prefix, bool useEngineeringNotation,
                            const std::string& stringFormat);
    /// Counts from the shown value to `newCurrency` over `time` seconds; a time of -1 means the
    /// configured default (one for gains, one for losses). Small changes land at once with a burst.
    void UpdateDisplay(std::uint64_t newCurrency, const std::string& prefix, float time,
                       bool useEngineeringNotation, const std::string& stringFormat);

    /// The value shown now (moves during a count).
    float currentCurrency() const { return m_currentCurrency; }
    /// True while a count runs.
    bool IsCounting() const { return m_t < 99.0f; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Engine::Routine CountRoutine();
    /// ResetAll without stopping the routines (the count calls it as it ends).
    void ResetEffects();
    /// The burst's punches and particles, after a reset.
    void Burst(bool withPS);
    std::string Format(float value) const;
    void ShowValue(float value) { SetCounterText(Format(value)); }
    Engine::Text* MainText() const;

    std::array<Engine::Vector3, 2> m_anchorPosesArray{};
    bool m_anchorsBuilt = false;

    Engine::TweenHandle m_fadeTween;
    Engine::TweenHandle m_moveTween;
    Engine::TweenHandle m_textLoopTween;
    Engine::TweenHandle m_iconLoopTween;
    Engine::TweenHandle m_shakeTween;
    Engine::TweenHandle m_shakeColorTween;
    Engine::TweenHandle m_burstTextTween;
    Engine::TweenHandle m_burstIconTween;

    float m_currencyStart = 0.0f;
    float m_currencyInc = 0.0f;
    float m_currencyFinal = 0.0f;
    float m_currentCurrency = 0.0f;
    float m_t = 99.0f;
    float m_timer = 0.0f;
    Engine::Color m_initColor = Engine::Color::White();

    // How the running count formats its values.
    std::string m_prefix;
    bool m_useEngineeringNotation = true;
    std::string m_stringFormat = "0";
};

} // namespace Orvane
