#pragma once
// The one button of every screen: the toolkit's button with the game's feel (it shrinks while pressed
// and overshoots on a click, plays the click sound and a selection haptic, bursts its particles), its
// own onClick, a wished interactable state reconciled with rewarded-video availability for ad buttons,
// idle shine and bounce while interactable, repeat-on-hold, a veil while not interactable, a selected
// marker, a notification badge, fades and an unlock animation.
//
//   m_startBtn->onClick.Add<&MainPanel::OnStartClicked>(this);
//   m_reviveBtn->SetAdButton(true);           // clickable only while a rewarded video is available
//   m_buyBtn->SetIsInteractable(canAfford);   // the wish; ad availability may still hold it off

#include "engine/event/Subscriptions.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane
{

class PushButton : public Engine::Button
{
public:
    /// Raised with the new state whenever the interactable state changes.
    Engine::Event<bool> onInteractableChangeAction;
    /// Raised during the unlock animation.
    Engine::Event<> onUnlockAnimationFinishedAction;

    // Designer-set fields.
    Engine::Ref<Engine::RectTransform> m_animationTransform;
    Engine::Ref<Engine::CanvasGroup> m_fadeGroup;
    Engine::Ref<Engine::SceneObject> m_blackVeilObject;
    Engine::Ref<Engine::SceneObject> m_selectedObject;
    bool m_playPSOnClick = true;
    Engine::Ref<Engine::ParticleSystem> m_clickParticles;
    std::vector<Engine::Ref<Engine::Text>> m_texts;
    std::vector<Engine::Ref<Engine::Image>> m_icons;
    bool m_useNotification = false;
    Engine::Ref<Engine::SceneObject> m_notificationParent;
    Engine::Ref<Engine::Text> m_notificationText;
    bool m_isUnlockable = false;
    Engine::Ref<Engine::SceneObject> m_unlockFXGO;
    Engine::Ref<Engine::ParticleSystem> m_unlockPS;
    bool m_isShining = false;
    Engine::Ref<Engine::RectTransform> m_shineImage;
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    bool m_bounceOnClick = false;
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0.0f;
    float m_holdDelay = 0.0f;
    bool m_adButton = false;
    /// A tap made while its screen changes (a fade, a show) waits and presses the button once the
    /// screen takes taps; other buttons refuse such a tap with a shake.
    bool m_tapWaitsForScreen = false;

    /// The screens' click event.
    Engine::Event<> onClick;
    void ResetOnClick() { onClick.Clear(); }
    void InvokeOnClick() { onClick.Raise(); }

    /// The toolkit's actual interactable flag.
    bool isInteractable() const { return interactable(); }
    /// Stores the wish and reconciles the actual state with it.
    void SetIsInteractable(bool interactable);
    /// Works the actual state out from the wish and, for ad buttons, the video availability.
    void UpdateInteractableState();
    /// The wish itself (screens may write it and call UpdateInteractableState).
    bool m_isInteractable = true;

    /// The face and lower-edge colours a button that cannot be pressed takes (the theme's disabled
    /// style, named by the layout); its own colours come back when it can be pressed again.
    struct DisabledLook
    {
        Engine::Color fill;
        Engine::Color edge;
    };
    std::optional<DisabledLook> m_disabledLook;
    /// The scale its press and bounce animations start from and come back to (a wide screen's larger
    /// button, say).
    float m_restScale = 1.0f;

    bool AdButton() const { return m_adButton; }
    /// Marks the button as one that starts a rewarded video, or no longer, at any time: before its
    /// creation it only records the flag; afterwards it listens to video availability at once (or, with
    /// ads off, deactivates the button) and works its interactable state out again.
    void SetAdButton(bool adButton);

    /// The first text's string; SetText writes every text.
    std::string Text() const;
    void SetText(const std::string& text);
    Engine::Color textColor() const;
    void SetTextColor(const Engine::Color& color);
    /// The first icon's sprite; an empty sprite hides every icon, another shows them again.
    std::string icon() const;
    void SetIcon(const std::string& sprite);
    Engine::Color iconColor() const;
    void SetIconColor(const Engine::Color& color);
    Engine::ParticleSystem* clickParticles() const { return m_clickParticles.Get(); }

    void ShowNotification(const std::string& notificationTxt);
    void HideNotification();
    void SetSelected(bool active);
    /// Wish interactable, fade the fade group in, let it block input again.
    void Show(float fadeTime);
    /// Wish not interactable, fade the fade group out, let input through.
    void Hide(float fadeTime);
    /// Fades the button's own canvas group.
    void Fade(float fadeValue, float time);

    void StartShining();
    void StopShining();
    void StartBouncing();
    void StopBouncing();
    void LaunchUnlockAnimation();
    /// A click as a tap makes it (feedback, sound, onClick, haptic), when the button is live and
    /// interactable; nothing otherwise.
    void Press();
    /// A tap that waits for the screen: the press-down and back, without the click's overshoot.
    void ShowTapHeld();
    /// A tap the screen cannot take now: a small sideways shake.
    void ShowTapRefused();

    void OnPress(const Engine::PointerEvent& event) override;
    void OnRelease(const Engine::PointerEvent& event) override;
    void OnTap(const Engine::PointerEvent& event) override;

    /// True while repeating is armed (tests).
    bool IsHolding() const { return m_isHolding; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    /// The click: feedback, sound, onClick, haptic, particles.
    virtual void OnClick();

private:
    void OnInteractableChange(bool value);
    /// Greys the face out (or gives its colours back) when the button has a disabled look.
    void ShowDisabledLook(bool disabled);
    /// The face's own colours while the disabled look covers them.
    std::optional<DisabledLook> m_ownLook;
    void OnRewardedVideoAvailabilityChange(bool available);
    void ActivateShining();
    void ActivateBouncing();
    void Disarm() { m_isHolding = false; }
    /// Listens to video availability while the button is an ad button; an ad button without ads is
    /// deactivated. Called at creation, and again when the flag changes afterwards.
    void FollowVideoAvailability();
    void ApplyInteractable(bool value);
    Engine::Routine UnlockRoutine();

    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::SequenceHandle m_shineSequence;
    Engine::SequenceHandle m_shineStartDelaySequence;
    Engine::SequenceHandle m_bounceSequence;
    Engine::SequenceHandle m_bounceSequenceOnPointer;
    Engine::SequenceHandle m_bounceSequenceOnClick;
    Engine::SequenceHandle m_bounceStartDelaySequence;
    Engine::TweenHandle m_pressTween;
    Engine::TweenHandle m_fadeTween;
    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;
    bool m_isAdAvailable = false;
    /// OnCreate has run: a later change of the ad flag must set the listening up itself.
    bool m_createDone = false;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
    /// The availability listener alone, taken away when the button stops being an ad button.
    Engine::Subscriptions m_videoSubscription;
};

} // namespace Orvane
