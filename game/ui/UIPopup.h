#pragma once
// Dialogs in front of the panels. At most one popup is active; the UI manager queues the others. Every
// popup announces itself through the events its runtime's popups share when its object is enabled and
// disabled, and the manager keeps its bookkeeping on those.
//
//   auto* popup = ui.OpenPopup<LosePopup>();      // shown now, or queued behind the active popup
//   popup->onClosed.AddOwned(this, [this] { ... });

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ScreenKey.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace Orvane
{

class PushButton;
class ScreenLayout;

/// The two moving parts of a dialog popup: the dimming image behind it, faded between transparent and
/// its own colour, and the dialog body, scaled between 0 and 1. Popups of either base keep these fields
/// under their design names and move them through this.
struct ModalDialogParts
{
    Engine::Image* modal = nullptr;
    Engine::Color modalColor;
    Engine::TweenHandle& modalTween;
    Engine::RectTransform* body = nullptr;
    Engine::TweenHandle& bodyTween;

    /// Backdrop transparent and body at scale 0, at once.
    void HideAtOnce() const;
    /// Backdrop to its colour over half a second, body to scale 1 over `seconds` along `curve`.
    void AnimateIn(float seconds, Engine::Easing curve) const;
    /// Backdrop to transparent and body to scale 0 over `seconds`.
    void AnimateOut(float seconds) const;
};

/// Base of every popup.
class AUIPopup : public AUIScreen
{
public:
    /// Raised by every popup of the current runtime when its object becomes enabled.
    static Engine::Event<AUIPopup*>& onPopupOpened();
    /// Raised by every popup of the current runtime when its object becomes disabled.
    static Engine::Event<AUIPopup*>& onPopupClosed();
    /// Raised once when this popup's object becomes disabled, then cleared.
    Engine::Event<> onClosed;

    /// Whether the back key and CloseActivePopup may close it.
    virtual bool IsClosable() const { return false; }
    /// Puts the popup in its hidden state.
    virtual void ResetToHiddenValue() {}

    /// Stops any running show or hide and starts the show routine.
    void ShowPopup(float delay = 0.0f, bool instant = false);
    /// Stops any running show and starts the hide routine; nothing while the popup is already closing.
    void Close(float delay = 0.0f, bool instant = false);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual Engine::Routine ShowPopupCR(float delay, bool instant);
    virtual void OnShowFinished();
    virtual Engine::Routine HidePopupCR(float delay, bool instant);
    /// Deactivates the popup's object (which raises onPopupClosed).
    virtual void OnHideFinished();
    /// The show of a dimmed dialog: clicks off, the delay, the backdrop and body in (out-back), then
    /// shown once the show duration has passed.
    Engine::Routine ShowDialogCR(ModalDialogParts dialog, float delay, bool instant);
    /// The hide of a dimmed dialog: clicks off, the delay, backdrop and body out, then hidden.
    Engine::Routine HideDialogCR(ModalDialogParts dialog, float delay);
};

/// A popup with an optional close button; the back key may close it.
class AClosablePopup : public AUIPopup
{
public:
    Engine::Ref<PushButton> m_closeButton;
    PushButton* closeButton() const { return m_closeButton.Get(); }
    bool IsClosable() const override { return true; }

protected:
    void OnCreate() override;
    /// Closes the popup at once, animated.
    virtual void OnCloseButtonPressed();

    /// The listeners this popup and its subclasses added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

/// A popup asking yes or no. Handlers are cleared when it closes: attach them after each OpenPopup.
class AConfirmPopup : public AClosablePopup
{
public:
    Engine::Ref<PushButton> m_acceptButton;
    Engine::Ref<PushButton> m_declineButton;
    Engine::Event<> onConfirm;
    Engine::Event<> onDecline;
    PushButton* confirmButton() const { return m_acceptButton.Get(); }
    PushButton* declineButton() const { return m_declineButton.Get(); }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnHideFinished() override;
    /// Raises onConfirm; does not close.
    virtual void OnAcceptButtonPressed();
    /// Raises onDecline once and clears it; does not close.
    virtual void OnDeclineButtonPressed();
};

/// A closable popup that dims the screen behind it and scales its body in.
class AInfoPopup : public AClosablePopup
{
public:
    /// The dimming image behind the dialog.
    Engine::Ref<Engine::Image> m_modalImg;
    /// The dialog body, scaled from 0 to 1.
    Engine::Ref<Engine::RectTransform> m_mainContainerRectTfm;
    /// Easing of the scale-in (an authored curve; out-back reads well).
    Engine::Easing m_showCurve = Engine::Easing::OutBack;
    /// A burst played each time the popup opens (optional).
    Engine::Ref<Engine::CanvasParticles> m_openPS;

    void ResetToHiddenValue() override;

protected:
    /// Binds the blocker, the dimming image ("Veil"), the body ("Body"), the close button and the
    /// opening burst ("m_openPS"); the last two may be left out.
    void BindDialog(const ScreenLayout& layout);
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

    Engine::Color m_modalColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
    Engine::TweenHandle m_modalTween;
    Engine::TweenHandle m_containerTween;

private:
    ModalDialogParts Dialog();
};

/// A closable popup with a title and a message.
class InformationPopup : public AClosablePopup
{
public:
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_message;
    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
};

/// The busy overlay with a message (a plain component, not a popup).
class ProcessingPopup : public Engine::Component
{
public:
    /// Puts the overlay on the layout's root and binds it; hidden until the UI manager opens it.
    static ProcessingPopup* Build(const ScreenLayout& layout);

    Engine::Ref<Engine::Text> m_message;
    /// An animated busy indicator.
    Engine::Ref<Engine::SceneObject> m_processIndicator;
    void SetMessage(const std::string& text);
};

} // namespace Orvane
