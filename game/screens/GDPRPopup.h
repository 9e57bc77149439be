#pragma once
// The consent question of a first launch, over every screen until it is answered: accept or decline,
// and a link to the privacy policy, opened in the player's browser (web links only). It is a plain
// overlay, not one of the UI manager's popups: nothing queues behind it and the back key does not
// dismiss it. Whoever shows it listens to onGDPRAnswered and keeps the answer.
//
//   consent->onGDPRAnswered.AddOwned(this, [this](bool accepted) { Remember(accepted); });
//   consent->Show();

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"

#include <string>

namespace Orvane
{

class ScreenLayout;

class GDPRPopup : public Engine::Component
{
public:
    /// Puts the overlay on the layout's root (inactive) and binds its buttons; a missing required
    /// element is a ContentError.
    static GDPRPopup* Build(const ScreenLayout& layout);

    /// Raised with true on accept, false on decline, just before the overlay goes.
    Engine::Event<bool> onGDPRAnswered;

    // Designer-set fields.
    Engine::Ref<PushButton> m_acceptButton;
    Engine::Ref<PushButton> m_declineButton;
    Engine::Ref<PushButton> m_privacyPolicyLinkButton;
    /// The privacy policy's address (the configuration supplies it).
    std::string m_privacyPolicyLink;
    /// Faded in when shown (optional).
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;

    /// Activates the overlay and fades it in.
    void Show();
    /// True while the overlay is up.
    bool isShown() const;

    void OnAcceptButtonPressed();
    void OnDeclineButtonPressed();
    /// Opens the privacy policy through the platform's link opener.
    void OnPrivacyPolicyButtonPressed();

protected:
    void OnCreate() override;

private:
    void Answer(bool accepted);

    Engine::TweenHandle m_fade;
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
