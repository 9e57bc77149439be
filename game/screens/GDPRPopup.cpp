/*
 * Runs a yes-or-no overlay: Build binds the layout's elements and leaves the root inactive, Show
 * activates it, and both answer buttons end in Answer, which reports the choice and hides it
 * again. The link button leaves the overlay up, so the question stays open.
 */
#include "game/screens/GDPRPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{

void GDPRPopup::OnCreate()
{
    if (PushButton* accept = m_acceptButton.Get())
    {
        m_subscriptions.Listen<&GDPRPopup::OnAcceptButtonPressed>(accept->onClick, this);
    }
    if (PushButton* decline = m_declineButton.Get())
    {
        m_subscriptions.Listen<&GDPRPopup::OnDeclineButtonPressed>(decline->onClick, this);
    }
    if (PushButton* link = m_privacyPolicyLinkButton.Get())
    {
        m_subscriptions.Listen<&GDPRPopup::OnPrivacyPolicyButtonPressed>(link->onClick, this);
    }
}

void GDPRPopup::Show()
{
    sceneObject().SetActive(true);
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
    {
        // Stops a fade still running from an earlier Show(), so that two tweens never write alpha
        // together.
        m_fade.Cancel();
        group->alpha = 0.0f;
        m_fade = Engine::Tween::To(
            *group, &Engine::CanvasGroup::alpha, [](Engine::CanvasGroup& g, float alpha) { g.alpha = alpha; },
            1.0f, 0.4f);
    }
}

bool GDPRPopup::isShown() const
{
    return sceneObject().IsActive();
}

void GDPRPopup::Answer(bool accepted)
{
    // A press that arrives once the root is inactive raises nothing.
    if (!isShown())
    {
        return;
    }
    // Listeners run while the overlay is still active; a Show() called from one would be undone
    // just below.
    onGDPRAnswered.Raise(accepted);
    m_fade.Cancel();
    sceneObject().SetActive(false);
}

void GDPRPopup::OnAcceptButtonPressed()
{
    Answer(true);
}

void GDPRPopup::OnDeclineButtonPressed()
{
    Answer(false);
}

void GDPRPopup::OnPrivacyPolicyButtonPressed()
{
    Engine::UrlOpener::Open(m_privacyPolicyLink);
}

GDPRPopup* GDPRPopup::Build(const ScreenLayout& layout)
{
    Engine::SceneObject* root = layout.root();
    auto* popup = root->Add<GDPRPopup>();
    layout.Bind("m_acceptButton", popup->m_acceptButton);
    layout.Bind("m_declineButton", popup->m_declineButton);
    layout.Bind("m_privacyPolicyLinkButton", popup->m_privacyPolicyLinkButton);
    // Without this element, Show() skips the fade and only activates the root.
    layout.Bind("GDPRPopup", popup->m_canvasGroup, Binding::Optional);
    root->SetActive(false);
    return popup;
}

} // namespace Orvane
