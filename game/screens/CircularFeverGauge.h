#pragma once
// The fever gauge of the in-level panel: a ring that fills by steps (a survivor taken aboard is one),
// may drain over time, and once full during play turns into fever for a fixed time: the ring empties
// as the fever runs out, with a burst of effects, and OnFeverStatusChangeAction says when fever starts
// and ends (the level listens and makes fever count: coins worth more, a faster boat).
//
//   gauge->ResetAll();                          // the panel, each time it is enabled
//   gauge->UpdateGaugeFill(-1.0f, false, true); // one step, animated, with the step's flash
//   CircularFeverGauge::OnFeverStatusChangeAction().Add<&Level::OnFeverStatusChange>(level);

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class CircularFeverGauge : public Engine::Component
{
public:
    /// Raised with true when fever starts and false when it ends (the current runtime's event; the same
    /// as LevelPlay::onFeverStatusChange, which the gameplay listens to).
    static Engine::Event<bool>& OnFeverStatusChangeAction();

    // Designer-set fields (the layout's "feverGauge" member).
    /// The ring's fill, 0..1.
    Engine::Ref<Engine::Image> m_fillMaskImg;
    /// The coloured track under the fill.
    Engine::Ref<Engine::Graphic> m_fillBackColorImg;
    /// The disc behind the central icon, and its colour at rest.
    Engine::Ref<Engine::Graphic> m_iconBackImg;
    Engine::Color m_iconBackColor = Engine::Color::White();
    /// Colour by fill (with m_colorizeIcon).
    Engine::Gradient m_fillColorGradient;
    /// The icon's flash on each step.
    Engine::Ref<Engine::Graphic> m_iconAddImg;
    /// The swirl that turns and fades on each step, and its start colour.
    Engine::Ref<Engine::Graphic> m_fillFXImg;
    Engine::Color m_fillFXColor = Engine::Color::White();
    /// Flash colour of CancelGaugeFX.
    Engine::Color m_badColor{1.0f, 0.3f, 0.3f, 1.0f};
    /// Shown during fever: the glowing fill and the fever icon.
    Engine::Ref<Engine::Graphic> m_feverfillImg;
    Engine::Ref<Engine::Graphic> m_feverIconRawImg;
    /// The burst out of the icon when fever starts, and its start colour.
    Engine::Ref<Engine::Graphic> m_feverIconAddRawImg;
    Engine::Color m_feverIconAddColor = Engine::Color::White();
    /// The fever title ("FEVER!") and the bonus text ("x2 COINS") with its start colour.
    Engine::Ref<Engine::Text> m_feverTitle;
    Engine::Ref<Engine::Text> m_feverAddTxt;
    Engine::Color m_feverAddTxtColor = Engine::Color::White();
    bool m_gaugeDecreaseOnTime = false;
    /// Fill lost per second when draining.
    float m_gaugeDecreaseSpeed = 0.0f;
    bool m_colorizeIcon = false;
    /// Steps to fill the gauge (at least 1).
    int m_incCountToMaxFill = 5;
    float m_fillTweenDuration = 0.5f;
    Engine::Easing m_fillTweenEase = Engine::Easing::OutQuad;
    /// Seconds of fever.
    float m_feverDuration = 5.0f;

    /// Empties the gauge and clears every effect (fever included, without raising the event).
    void ResetAll();
    /// Sets the fill to `value` (-1: one step more), at once or animated, with the step's flash when
    /// `playFillFX`; ignored during fever.
    void UpdateGaugeFill(float value, bool instant, bool playFillFX);
    /// Flashes the track and the icon's disc in m_badColor.
    void CancelGaugeFX();
    /// Ends a running fever at once: effects off, the gauge empty, OnFeverStatusChangeAction(false).
    /// Nothing when no fever runs. The panel calls it when the level ends.
    void EndFever();

    bool feverModeActive() const { return m_feverModeActive; }
    /// The fill shown now.
    float fillAmount() const;
    float targetFillAmount() const { return m_targetFillAmount; }
    /// Fill added by one step (1 / m_incCountToMaxFill).
    float feverIncreaseValue() const { return m_feverIncreaseValue; }
    /// Seconds of fever left (0 outside fever).
    float feverRemainingSeconds() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    /// A gauge put away mid-fever (the panel hidden on the way home) ends it, so the level it leaves
    /// behind does not keep playing it.
    void OnDisable() override;

private:
    void SetFillColor();
    void StartFever();
    void FeverEffects(bool on, bool animated);
    void FinishFever();
    void KillTweens();

    float m_feverIncreaseValue = 0.2f;
    bool m_feverModeActive = false;
    Engine::Color m_currentFillColor = Engine::Color::White();
    bool m_maskFillTweenActive = false;
    float m_targetFillAmount = 0.0f;
    bool m_inCancelAnimation = false;

    Engine::TweenHandle m_maskFillTween, m_iconScale, m_iconFade, m_fillFxTurn, m_fillFxFade, m_feverFillFade,
        m_feverFillPulse, m_feverIconFade, m_iconBackFade, m_feverIconAddRawImgFade, m_feverIconAddRectScale,
        m_feverTitleScale, m_feverTitleFade, m_feverAddTxtScale, m_feverAddTxtFade;
    Engine::TweenHandle m_fillBackColorCancelSeq;
};

} // namespace Orvane
