/*
 * Shows and hides popups, tells listeners when one comes or goes, and adds layers for a close
 * button, a yes or no answer and a dimmed, scaling dialog. Showing and hiding are coroutines: the
 * show ends by lifting the click blocker, the hide by deactivating the object. Deactivation leads
 * to OnDisable, which resets m_closing and raises the closed events. Subclasses call their base's
 * OnCreate, since it prepares the waits that the routines await.
 */
#include "game/ui/UIPopup.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/runtime/Runtime.h"
#include "game/ui/PushButton.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{
namespace
{
/// AUIPopup's events, one set per runtime.
struct AUIPopupEvents
{
    Engine::Event<AUIPopup*> onPopupOpened;
    Engine::Event<AUIPopup*> onPopupClosed;
};
} // namespace

Engine::Event<AUIPopup*>& AUIPopup::onPopupOpened()
{
    return Engine::Runtime::CurrentExtension<AUIPopupEvents>().onPopupOpened;
}

Engine::Event<AUIPopup*>& AUIPopup::onPopupClosed()
{
    return Engine::Runtime::CurrentExtension<AUIPopupEvents>().onPopupClosed;
}

// --- AUIPopup --------------------------------------------------------------------------------------

void AUIPopup::OnCreate()
{
    PrepareWaits();
    // The call is virtual, so a subclass's hidden state is applied here too; whatever that reset
    // overwrites must be saved before this runs.
    ResetToHiddenValue();
}

void AUIPopup::OnEnable()
{
    m_closing = false;
    onPopupOpened().Raise(this);
}

void AUIPopup::OnDisable()
{
    m_closing = false;
    onPopupClosed().Raise(this);
    // One-shot: raise a copy so that listeners added now belong to the next opening.
    Engine::Event<> closed = std::move(onClosed);
    onClosed = Engine::Event<>{};
    closed.Raise();
}

void AUIPopup::ShowPopup(float delay, bool instant)
{
    // Must come before the routine: while m_closing is set, SetCanClick(true) is ignored, and a
    // popup reshown during its hide would stay blocked.
    m_closing = false;
    RunShow(ShowPopupCR(delay, instant));
}

void AUIPopup::Close(float delay, bool instant)
{
    // One close a showing: a second one (the back key, a close button, a late answer) would restart
    // the hide and run again what the first one does on its way out (a reward, a fade to the menu).
    if (m_closing && sceneObject().IsActive())
    {
        return;
    }
    // Set before the hide starts, so a late SetCanClick(true) cannot lift the blocker while the
    // popup goes out.
    m_closing = true;
    RunHide(HidePopupCR(delay, instant));
}

Engine::Routine AUIPopup::ShowPopupCR(float delay, bool instant)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    // Being instant skips this wait but not the delay. With a delay of 0.2 and a show duration of
    // 0.4, clicks return after about 0.6 seconds, or about 0.2 when instant.
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

void AUIPopup::OnShowFinished()
{
    SetCanClick(true);
}

Engine::Routine AUIPopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    co_await m_hideDurationWFS;
    OnHideFinished();
}

void AUIPopup::OnHideFinished()
{
    sceneObject().SetActive(false);
}

// --- AClosablePopup --------------------------------------------------------------------------------

void AClosablePopup::OnCreate()
{
    AUIPopup::OnCreate();
    if (PushButton* button = m_closeButton.Get())
    {
        m_subscriptions.Listen<&AClosablePopup::OnCloseButtonPressed>(button->onClick, this);
    }
}

void AClosablePopup::OnCloseButtonPressed()
{
    Close(0.0f, false);
}

// --- AConfirmPopup ---------------------------------------------------------------------------------

void AConfirmPopup::OnCreate()
{
    AClosablePopup::OnCreate();
    if (PushButton* accept = m_acceptButton.Get())
    {
        m_subscriptions.Listen<&AConfirmPopup::OnAcceptButtonPressed>(accept->onClick, this);
    }
    if (PushButton* decline = m_declineButton.Get())
    {
        m_subscriptions.Listen<&AConfirmPopup::OnDeclineButtonPressed>(decline->onClick, this);
    }
}

void AConfirmPopup::OnDisable()
{
    // Cleared in place: the popup may be going down from inside one of these raises.
    onConfirm.Clear();
    onDecline.Clear();
    // The base raises the closed events after the clearing above, so handlers that a listener
    // attaches there for the next opening are not wiped.
    AClosablePopup::OnDisable();
}

void AConfirmPopup::OnHideFinished()
{
    // A popup closed without a decision reports a decline, once.
    OnDeclineButtonPressed();
    // Deactivating comes after the decline, because OnDisable clears onDecline and its handlers
    // would never hear of it.
    AClosablePopup::OnHideFinished();
}

void AConfirmPopup::OnAcceptButtonPressed()
{
    onConfirm.Raise();
}

void AConfirmPopup::OnDeclineButtonPressed()
{
    // Handlers are moved out before the raise, so pressing decline and then closing reports once:
    // the call from OnHideFinished finds them gone.
    Engine::Event<> decline = std::move(onDecline);
    onDecline = Engine::Event<>{};
    decline.Raise();
}

// --- AInfoPopup ------------------------------------------------------------------------------------

void AInfoPopup::BindDialog(const ScreenLayout& layout)
{
    BindBlocker(layout);
    layout.Bind("Veil", m_modalImg);
    layout.Bind("Body", m_mainContainerRectTfm);
    layout.Bind("m_closeButton", m_closeButton, Binding::Optional);
    layout.Bind("m_openPS", m_openPS, Binding::Optional);
}

void AInfoPopup::OnCreate()
{
    // Captured before the base creation, whose reset to the hidden state clears the modal's alpha.
    if (Engine::Image* modal = m_modalImg.Get())
    {
        // This becomes the target of the fade-in. Without an image the default from the header
        // stays.
        m_modalColor = modal->color;
    }
    AClosablePopup::OnCreate();
}

void AInfoPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    ResetToHiddenValue();
}

void ModalDialogParts::HideAtOnce() const
{
    // A tween still running would write over the values set here on its next step.
    modalTween.Cancel();
    if (modal)
    {
        modal->color = modalColor.WithAlpha(0.0f);
    }
    bodyTween.Cancel();
    if (body)
    {
        body->transform().SetLocalScale(Engine::Vector3::Zero());
    }
}

void ModalDialogParts::AnimateIn(float seconds, Engine::Easing curve) const
{
    modalTween.Cancel();
    if (modal)
    {
        // The fade takes 0.5 seconds whatever the argument says: with a 0.4 second show the body
        // settles first, and even at 0 the backdrop still fades.
        modalTween = Engine::Tween::To(
            *modal, &Engine::Image::color,
            [](Engine::Image& image, const Engine::Color& c) { image.color = c; }, modalColor, 0.5f);
    }
    bodyTween.Cancel();
    if (body)
    {
        bodyTween = Engine::Tween::Scale(body->transform(), Engine::Vector3::One(), seconds).Ease(curve);
    }
}

void ModalDialogParts::AnimateOut(float seconds) const
{
    modalTween.Cancel();
    if (modal)
    {
        modalTween = Engine::Tween::To(
            *modal, &Engine::Image::color,
            [](Engine::Image& image, const Engine::Color& c) { image.color = c; }, modalColor.WithAlpha(0.0f),
            seconds);
    }
    bodyTween.Cancel();
    if (body)
    {
        bodyTween = Engine::Tween::Scale(body->transform(), Engine::Vector3::Zero(), seconds)
                        .Ease(Engine::Easing::InQuad);
    }
}

ModalDialogParts AInfoPopup::Dialog()
{
    // Filled by position, so the order must match the struct's fields. The handles are references
    // to this popup's own, so a new bundle can cancel the tweens an earlier one started.
    return {m_modalImg.Get(), m_modalColor, m_modalTween, m_mainContainerRectTfm.Get(), m_containerTween};
}

void AInfoPopup::ResetToHiddenValue()
{
    Dialog().HideAtOnce();
}

Engine::Routine AInfoPopup::ShowPopupCR(float delay, bool /*instant*/)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    Dialog().AnimateIn(m_showDuration, m_showCurve);
    if (Engine::CanvasParticles* burst = m_openPS.Get())
    {
        burst->Clear();
        burst->Play();
    }
    // Clickable at once: the popup does not wait for its tweens.
    SetCanClick(true);
}

Engine::Routine AInfoPopup::HidePopupCR(float delay, bool /*instant*/)
{
    return HideDialogCR(Dialog(), delay);
}

// --- Dialog show and hide, shared by the dimmed popups of either base ------------------------------

Engine::Routine AUIPopup::ShowDialogCR(ModalDialogParts dialog, float delay, bool instant)
{
    // The dialog parts are taken by value and live in the coroutine, but their pointers and handle
    // references reach outside it, so popup, image and body must outlive the waits.
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    dialog.AnimateIn(instant ? 0.0f : m_showDuration, Engine::Easing::OutBack);
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

Engine::Routine AUIPopup::HideDialogCR(ModalDialogParts dialog, float delay)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    // The tween reads the duration now, while the wait below was prepared at creation; they end
    // together as long as m_hideDuration has not changed since.
    dialog.AnimateOut(m_hideDuration);
    co_await m_hideDurationWFS;
    OnHideFinished();
}

// --- InformationPopup, ProcessingPopup ---------------------------------------------------------------

void InformationPopup::SetTitle(const std::string& text)
{
    if (Engine::Text* title = m_title.Get())
    {
        title->text = text;
    }
}

void InformationPopup::SetMessage(const std::string& text)
{
    if (Engine::Text* message = m_message.Get())
    {
        message->text = text;
    }
}

ProcessingPopup* ProcessingPopup::Build(const ScreenLayout& layout)
{
    auto* processing = layout.root()->Add<ProcessingPopup>();
    layout.Bind("m_message", processing->m_message);
    layout.Bind("m_processIndicator", processing->m_processIndicator);
    // Hidden last, once the component and its references are in place.
    layout.root()->SetActive(false);
    return processing;
}

void ProcessingPopup::SetMessage(const std::string& text)
{
    if (Engine::Text* message = m_message.Get())
    {
        message->text = text;
    }
}

} // namespace Orvane
