#pragma once
// The face of the rating prompt: first "do you like the game?", then, on a yes, "rate us" with its row
// of stars springing in one after the other. The prompt service puts it up and takes it down; every
// way out is an answer the service hears (yes to rating, no, or later) and the settings remember, so
// the player is asked once.
//
//   popup->Register();                     // the service's face from now on
//   Engine::RatingPrompt::Prompt();        // the service shows it (through the UI manager)

#include "engine/core/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

#include <vector>

namespace Orvane
{

class ScreenLayout;

class RatingPopup : public AUIPopup
{
public:
    /// Puts the popup on the layout's root and binds its two steps, their buttons and the stars; a
    /// missing required element is a ContentError.
    static RatingPopup* Build(const ScreenLayout& layout);

    // Designer-set fields.
    Engine::Ref<Engine::SceneObject> m_likeLayout;
    Engine::Ref<PushButton> m_yesLikeButton;
    Engine::Ref<PushButton> m_noLikeButton;
    /// Sparkles around the like step (optional).
    Engine::Ref<Engine::SceneObject> m_likeParticles;
    /// Holds the star images.
    Engine::Ref<Engine::SceneObject> m_topLayout;
    Engine::Ref<Engine::SceneObject> m_rateLayout;
    Engine::Ref<PushButton> m_yesRateButton;
    Engine::Ref<PushButton> m_noRateButton;
    /// The star images, collected at creation from under m_topLayout, in order.
    std::vector<Engine::Ref<Engine::Image>> m_stars;
    /// The stars' looping spring.
    Engine::SequenceHandle seq;

    /// Makes this popup the rating prompt's face: shown through the UI manager, taken down by Close.
    void Register();
    /// The back key: shown closable so it may answer (no on the like step, later on the rate step).
    bool IsClosable() const override { return true; }

    /// Like step away, rate step up, the stars' spring restarted from the first star.
    void OpenRatePanel();
    /// Counts the accepted request in the saved record and answers "rate".
    void YesRateButtonPressed();
    /// Answers "later".
    void NoRateButtonPressed();
    /// Answers "no".
    void NoLikeButtonPressed();
    /// The back key's answer: "no" on the like step, "later" on the rate step.
    void OnBackAction();

    /// True while the rate step is up (tests, the state dump).
    bool rateStepShown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    /// Remembers the answer in the settings at once, then tells the service (which closes the popup).
    void SendAnswer(Engine::RatingAnswer answer);
    void StopStars();

    Engine::Ref<Engine::Image> m_veil;
    Engine::Ref<Engine::RectTransform> m_body;
    Engine::Color m_veilColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
    Engine::TweenHandle m_veilTween;
    Engine::TweenHandle m_bodyTween;
    bool m_answered = false;

    /// The backdrop and the body, as the shared dialog show and hide move them.
    ModalDialogParts Dialog() { return {m_veil.Get(), m_veilColor, m_veilTween, m_body.Get(), m_bodyTween}; }
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
