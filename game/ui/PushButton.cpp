/*
 * Two flows meet in this button. For state, the wish, the ad flag and video availability feed
 * UpdateInteractableState, which compares the result with the toolkit's flag and, on a difference,
 * lets OnInteractableChange switch the look, veil, idle effects and hold. For input, OnTap, Press
 * and the hold repeat in OnFrame all end in OnClick, while OnPress and OnRelease handle the scale
 * feedback and arm or disarm the hold. Press, release, click and idle bounce animate the scale of
 * the same transform, so a new animation has to cancel earlier ones.
 */
#include "game/ui/PushButton.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/fx/MotionAnimators.h"
#include "game/ui/UISounds.h"

namespace Orvane
{
namespace
{
// Press, release and click multiply these factors by m_restScale: a button resting at 1.2 shrinks
// to 1.02 and overshoots to 1.32.
constexpr float kPressScale = 0.85f;
constexpr float kOvershootScale = 1.1f;
constexpr float kPressSeconds = 0.07f;

// Gives null when no transform is set; callers then skip the scale animation and carry on with the
// rest.
Engine::Transform* AnimatedTransform(const Engine::Ref<Engine::RectTransform>& rect)
{
    Engine::RectTransform* target = rect.Get();
    return target ? &target->transform() : nullptr;
}
} // namespace

// --- lifecycle ---------------------------------------------------------------------------------------

void PushButton::OnCreate()
{
    m_canvasGroup = Find<Engine::CanvasGroup>();
    m_createDone = true;
    FollowVideoAvailability();
}

void PushButton::FollowVideoAvailability()
{
    // Dropped first on every call, so a repeated call cannot register the listener twice and a
    // button that is no longer an ad button stops listening.
    m_videoSubscription.DisconnectAll();
    if (!m_adButton)
    {
        return;
    }
    if (ApplicationManager::singleton() && ApplicationManager::isAdsEnabled())
    {
        m_videoSubscription.Listen<&PushButton::OnRewardedVideoAvailabilityChange>(
            ApplicationManager::onRewardedVideoAvailabilityChange(), this);
    }
    else
    {
        // Ad buttons do not exist when ads are off.
        sceneObject().SetActive(false);
    }
}

void PushButton::SetAdButton(bool adButton)
{
    if (adButton == m_adButton)
    {
        return;
    }
    m_adButton = adButton;
    if (!m_createDone)
    {
        return; // OnCreate and OnEnable set the rest up
    }
    // Marked after its creation (a shop's skin button bound to a video item): the availability the enable
    // hook would have read is read now, and followed from now on.
    FollowVideoAvailability();
    // Stays false for an ordinary button, whose state then follows the wish alone.
    m_isAdAvailable =
        m_adButton && ApplicationManager::singleton() && ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
}

void PushButton::OnEnable()
{
    if (m_adButton)
    {
        m_isAdAvailable = ApplicationManager::singleton() && ApplicationManager::canWatchRewardedVideo();
        UpdateInteractableState();
    }
    else
    {
        // Called even though the flag has not changed: OnDisable stopped the shine and bounce, and
        // this starts them again and brings the veil and colours in line. Listeners of
        // onInteractableChangeAction therefore hear the current value on such an enable too.
        OnInteractableChange(interactable());
    }
    Engine::Button::OnEnable();
}

void PushButton::OnDisable()
{
    // A button that is not interactable had its effects stopped and its hold disarmed when
    // OnInteractableChange(false) ran. m_isShining and m_isBouncing are settings, not running
    // states, and stay set so that the effects can start again.
    if (interactable())
    {
        if (m_isShining)
        {
            StopShining();
        }
        if (m_isBouncing)
        {
            StopBouncing();
        }
        if (m_repeatOnHold)
        {
            Disarm();
        }
    }
    Engine::Button::OnDisable();
}

void PushButton::OnAppPause(bool paused)
{
    // Coming back from the pause does not arm the hold again; that takes a new press.
    if (paused && m_repeatOnHold)
    {
        Disarm();
    }
}

// --- interactable state ----------------------------------------------------------------------------------

void PushButton::SetIsInteractable(bool interactableWish)
{
    m_isInteractable = interactableWish;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState()
{
    // Availability can only hold the wish back, never replace it: an ad button wished on without a
    // video is off, and one wished off stays off even when a video is ready.
    bool target = m_isInteractable;
    if (target && m_adButton)
    {
        target = m_isAdAvailable;
    }
    // Stopping here keeps listeners from hearing a change that did not happen and keeps the start
    // delays of running effects from being restarted.
    if (target == interactable())
    {
        return;
    }
    // The flag is written first, so a listener that reads isInteractable() during the event
    // already sees the new state.
    SetInteractable(target);
    OnInteractableChange(target);
}

void PushButton::OnRewardedVideoAvailabilityChange(bool /*available*/)
{
    // The argument is ignored; the manager is asked again with the same query that OnEnable and
    // SetAdButton use.
    m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
}

void PushButton::OnInteractableChange(bool value)
{
    onInteractableChangeAction.Raise(value);
    ShowDisabledLook(!value);
    Engine::SceneObject* veil = m_blackVeilObject.Get();
    if (value)
    {
        if (m_isShining)
        {
            StartShining();
        }
        if (m_isBouncing)
        {
            StartBouncing();
        }
        if (veil)
        {
            veil->SetActive(false);
        }
        return;
    }
    if (m_isShining)
    {
        StopShining();
    }
    if (m_isBouncing)
    {
        StopBouncing();
    }
    if (veil)
    {
        veil->SetActive(true);
    }
    // Ends a repeat in progress. OnFrame does not check the interactable state itself, so without
    // this a held button would go on clicking after being switched off.
    Disarm();
}

void PushButton::ShowDisabledLook(bool disabled)
{
    Engine::Image* face = sceneObject().Find<Engine::Image>();
    if (!m_disabledLook || face == nullptr)
    {
        return;
    }
    // m_ownLook doubles as the mark that the disabled colours are on. Without the check, a second
    // disabled call would save the disabled colours as the button's own and the real ones would be
    // lost.
    if (disabled && !m_ownLook)
    {
        m_ownLook = DisabledLook{face->color, face->shadowColor};
        face->color = m_disabledLook->fill;
        face->shadowColor = m_disabledLook->edge;
    }
    else if (!disabled && m_ownLook)
    {
        face->color = m_ownLook->fill;
        face->shadowColor = m_ownLook->edge;
        m_ownLook.reset();
    }
}

// --- pointer ---------------------------------------------------------------------------------------

void PushButton::OnPress(const Engine::PointerEvent& event)
{
    // Cleared before the interactable check, so that a click from an earlier press cannot give
    // this press's release an overshoot.
    m_isClicked = false;
    // The toolkit's state still follows the press (it drives nothing visible here).
    Engine::Button::OnPress(event);
    if (!IsInteractable())
    {
        return;
    }
    if (m_bounceOnClick)
    {
        // The idle bounce must end first, since it drives the same scale; StopBouncing also puts
        // the transform back at rest, and the press shrinks it from there.
        if (m_isBouncing)
        {
            StopBouncing();
        }
        if (Engine::Transform* animated = AnimatedTransform(m_animationTransform))
        {
            m_pressTween.Cancel();
            m_bounceSequenceOnPointer.Cancel();
            m_pressTween = Engine::Tween::Scale(*animated, kPressScale * m_restScale, kPressSeconds)
                               .Ease(Engine::Easing::OutQuad);
        }
    }
    if (m_repeatOnHold)
    {
        // Armed only past the interactable check above; OnFrame does the repeating until Disarm.
        m_isHolding = true;
        m_holdTimer = 0.0f;
        m_holdFrequencyTimer = m_holdFrequency; // the first repeat comes on the first frame after the delay
    }
}

void PushButton::OnRelease(const Engine::PointerEvent& event)
{
    if (m_repeatOnHold)
    {
        Disarm();
    }
    if (m_bounceOnClick)
    {
        // The idle bounce stopped by the press comes back after its usual start delay, which
        // leaves time for the release animation.
        if (m_isBouncing)
        {
            StartBouncing();
        }
        if (Engine::Transform* animated = AnimatedTransform(m_animationTransform))
        {
            m_pressTween.Cancel();
            m_bounceSequenceOnPointer.Cancel();
            Engine::SequenceHandle sequence = Engine::Tween::Sequence().BindTo(*this);
            // Only a press during which OnClick ran gets the overshoot. At a rest scale of 1, a
            // clicked button goes from 0.85 to 1.1 to 1 in 0.14 s, while one released without a
            // click goes straight back to 1 in 0.07 s.
            if (m_isClicked)
            {
                sequence.AddAfter(
                    Engine::Tween::Scale(*animated, kOvershootScale * m_restScale, kPressSeconds)
                        .Ease(Engine::Easing::OutQuad));
            }
            sequence.AddAfter(
                Engine::Tween::Scale(*animated, m_restScale, kPressSeconds).Ease(Engine::Easing::OutQuad));
            m_bounceSequenceOnPointer = sequence;
        }
    }
    m_isClicked = false;
    Engine::Button::OnRelease(event);
}

void PushButton::OnTap(const Engine::PointerEvent& /*event*/)
{
    // The toolkit's own tap handler is not called; OnClick raises the toolkit's click event
    // itself.
    if (IsLive() && IsInteractable())
    {
        OnClick();
    }
}

void PushButton::Press()
{
    if (IsLive() && IsInteractable())
    {
        OnClick();
    }
}

void PushButton::ShowTapHeld()
{
    Engine::Transform* animated = AnimatedTransform(m_animationTransform);
    if (animated == nullptr || !sceneObject().IsActive())
    {
        return;
    }
    // Both earlier pointer animations are cancelled because they drive the scale this sequence is
    // about to take over. No click is raised here.
    m_pressTween.Cancel();
    m_bounceSequenceOnPointer.Cancel();
    m_bounceSequenceOnPointer =
        Engine::Tween::Sequence()
            .BindTo(*this)
            .AddAfter(
                Engine::Tween::Scale(*animated, kPressScale, kPressSeconds).Ease(Engine::Easing::OutQuad))
            .AddAfter(Engine::Tween::Scale(*animated, 1.0f, kPressSeconds).Ease(Engine::Easing::OutQuad));
}

void PushButton::ShowTapRefused()
{
    if (!sceneObject().IsActive())
    {
        return;
    }
    // The shake component is added on the first refusal and found again on later ones, so the rect
    // and force are set up only once.
    ShakeRectTfm* shake = Find<ShakeRectTfm>();
    if (shake == nullptr)
    {
        shake = sceneObject().Add<ShakeRectTfm>();
        Engine::RectTransform* animated = m_animationTransform.Get();
        shake->rect = animated ? animated : Find<Engine::RectTransform>();
        // Before the configuration is ready the component keeps its own default force.
        shake->force = ApplicationManager::isInitialized()
                           ? ApplicationManager::config().ui.refusedTapShakePixels
                           : shake->force;
    }
    shake->Shake();
}

void PushButton::OnClick()
{
    // Read by OnRelease to choose between the overshoot and a plain return to rest.
    m_isClicked = true;
    if (m_bounceOnClick)
    {
        if (Engine::Transform* animated = AnimatedTransform(m_animationTransform))
        {
            // Played here as well as on release, because Press() and the hold repeat reach this
            // method without a release. Cancelling the previous run keeps quick repeats from
            // stacking.
            m_bounceSequenceOnClick.Cancel();
            m_bounceSequenceOnClick =
                Engine::Tween::Sequence()
                    .BindTo(*this)
                    .AddAfter(Engine::Tween::Scale(*animated, kOvershootScale * m_restScale, kPressSeconds)
                                  .Ease(Engine::Easing::OutQuad))
                    .AddAfter(Engine::Tween::Scale(*animated, m_restScale, kPressSeconds)
                                  .Ease(Engine::Easing::OutQuad));
        }
    }
    UISounds::PlayClickSound();
    // The toolkit's event and the button's own are separate objects, so listeners of either hear
    // the click, the toolkit's first.
    Engine::Button::onClick.Raise();
    onClick.Raise();
    Engine::Haptics::Play(Engine::HapticType::Selection);
    if (m_playPSOnClick)
    {
        if (Engine::ParticleSystem* particles = m_clickParticles.Get())
        {
            particles->Play();
        }
    }
}

void PushButton::OnFrame()
{
    if (!m_repeatOnHold || !m_isHolding)
    {
        return;
    }
    const float dt = Engine::Time::frameSeconds();
    m_holdTimer += dt;
    // The delay timer is not reset after a repeat, so once the delay has passed every later frame
    // of the same hold comes through here.
    if (m_holdTimer >= m_holdDelay)
    {
        m_holdFrequencyTimer += dt;
        // OnPress preloads this timer with the full interval, so adding one frame's time passes it
        // at once. After that, with an interval of 0.1 and frames of 0.03 s, a click comes every
        // fourth frame (0.12); the surplus is dropped, and there is at most one click per frame.
        if (m_holdFrequencyTimer > m_holdFrequency)
        {
            m_holdFrequencyTimer = 0.0f;
            OnClick();
        }
    }
}

// --- texts, icons, badge ---------------------------------------------------------------------------

std::string PushButton::Text() const
{
    // Only the first entry is looked at: with an empty list or an empty first reference the result
    // is an empty string, even if later entries hold a text. The icon and colour getters work the
    // same way, the colours falling back to white.
    const Engine::Text* first = m_texts.empty() ? nullptr : m_texts.front().Get();
    return first ? first->text : std::string();
}

void PushButton::SetText(const std::string& text)
{
    for (const auto& entry : m_texts)
    {
        if (Engine::Text* label = entry.Get())
        {
            label->text = text;
        }
    }
}

Engine::Color PushButton::textColor() const
{
    const Engine::Text* first = m_texts.empty() ? nullptr : m_texts.front().Get();
    return first ? first->color : Engine::Color::White();
}

void PushButton::SetTextColor(const Engine::Color& color)
{
    for (const auto& entry : m_texts)
    {
        if (Engine::Text* label = entry.Get())
        {
            label->color = color;
        }
    }
}

std::string PushButton::icon() const
{
    const Engine::Image* first = m_icons.empty() ? nullptr : m_icons.front().Get();
    return first ? first->sprite : std::string();
}

void PushButton::SetIcon(const std::string& sprite)
{
    for (const auto& entry : m_icons)
    {
        if (Engine::Image* image = entry.Get())
        {
            image->sprite = sprite;
            // An empty sprite name deactivates the icon's object, so no blank picture is left in
            // the layout.
            image->sceneObject().SetActive(!sprite.empty());
        }
    }
}

Engine::Color PushButton::iconColor() const
{
    const Engine::Image* first = m_icons.empty() ? nullptr : m_icons.front().Get();
    return first ? first->color : Engine::Color::White();
}

void PushButton::SetIconColor(const Engine::Color& color)
{
    for (const auto& entry : m_icons)
    {
        if (Engine::Image* image = entry.Get())
        {
            image->color = color;
        }
    }
}

void PushButton::ShowNotification(const std::string& notificationTxt)
{
    if (Engine::SceneObject* badge = m_notificationParent.Get())
    {
        badge->SetActive(true);
    }
    if (Engine::Text* text = m_notificationText.Get())
    {
        text->text = notificationTxt;
    }
}

void PushButton::HideNotification()
{
    if (Engine::SceneObject* badge = m_notificationParent.Get())
    {
        badge->SetActive(false);
    }
}

void PushButton::SetSelected(bool active)
{
    if (Engine::SceneObject* marker = m_selectedObject.Get())
    {
        marker->SetActive(active);
    }
}

// --- fades -----------------------------------------------------------------------------------------

void PushButton::Show(float fadeTime)
{
    // This sets the wish only; an ad button without a video fades in but stays disabled.
    SetIsInteractable(true);
    if (Engine::CanvasGroup* group = m_fadeGroup.Get())
    {
        Engine::Tween::To(
            *group, &Engine::CanvasGroup::alpha, [](Engine::CanvasGroup& g, float value) { g.alpha = value; },
            1.0f, fadeTime)
            .Ease(Engine::Easing::InSine);
        // Takes effect at once, while the alpha is still on its way up.
        group->blocksPointer = true;
    }
}

void PushButton::Hide(float fadeTime)
{
    SetIsInteractable(false);
    if (Engine::CanvasGroup* group = m_fadeGroup.Get())
    {
        Engine::Tween::To(
            *group, &Engine::CanvasGroup::alpha, [](Engine::CanvasGroup& g, float value) { g.alpha = value; },
            0.0f, fadeTime)
            .Ease(Engine::Easing::InSine);
        // Input passes through from the start of the fade, not from its end.
        group->blocksPointer = false;
    }
}

void PushButton::Fade(float fadeValue, float time)
{
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
    {
        // The latest call wins: an unfinished fade would otherwise keep writing the same alpha.
        // The group is looked up in OnCreate, so calls before that do nothing.
        m_fadeTween.Cancel();
        m_fadeTween = Engine::Tween::To(
            *group, &Engine::CanvasGroup::alpha, [](Engine::CanvasGroup& g, float value) { g.alpha = value; },
            fadeValue, time);
    }
}

// --- idle effects -------------------------------------------------------------------------------------

void PushButton::StartShining()
{
    // Replacing the pending wait means that repeated calls leave a single start ahead, counted
    // from the last call.
    m_shineStartDelaySequence.Cancel();
    m_shineStartDelaySequence = Engine::Tween::Sequence()
                                    .BindTo(*this)
                                    .AddWaitAfter(m_shineStartDelay)
                                    .AddCallAfter([this] { ActivateShining(); });
}

void PushButton::ActivateShining()
{
    Engine::RectTransform* shine = m_shineImage.Get();
    if (!shine)
    {
        return;
    }
    // Puts the shine back at its start position, which the end point below is worked out from, so
    // this has to come first.
    StopShining();
    const Engine::RectTransform* own = Find<Engine::RectTransform>();
    const float buttonWidth = own ? own->size.x : 0.0f;
    // With a shine 60 wide on a button 200 wide, the offset starts at -30 and ends at 60 - 30 +
    // 200 = 230.
    const float endX = shine->size.x + shine->anchorOffset.x + buttonWidth;
    Engine::Ref<Engine::RectTransform> ref = shine;
    m_shineSequence = Engine::Tween::Sequence()
                          .BindTo(*this)
                          .AddAfter(Engine::Tween::To([ref] { return ref ? ref->anchorOffset.x : 0.0f; },
                                                      [ref](float x)
                                                      {
                                                          if (ref)
                                                          {
                                                              ref->anchorOffset.x = x;
                                                          }
                                                      },
                                                      endX, m_shineDuration)
                                        .Ease(Engine::Easing::InOutQuad))
                          .AddWaitAfter(m_shinePauseDuration)
                          .Loop(-1);
}

void PushButton::StopShining()
{
    Engine::RectTransform* shine = m_shineImage.Get();
    if (!shine)
    {
        return;
    }
    m_shineStartDelaySequence.Cancel();
    m_shineSequence.Cancel(true);
    // Written after the cancel, so the shine ends up at its start position wherever the sequence
    // left it.
    shine->anchorOffset = shine->size * -0.5f;
}

void PushButton::StartBouncing()
{
    m_bounceStartDelaySequence.Cancel();
    m_bounceStartDelaySequence = Engine::Tween::Sequence()
                                     .BindTo(*this)
                                     .AddWaitAfter(m_bounceStartDelay)
                                     .AddCallAfter([this] { ActivateBouncing(); });
}

void PushButton::ActivateBouncing()
{
    // Removes a bounce already running and restores the rest scale, so the punch starts from rest
    // and not from a half-grown size.
    StopBouncing();
    Engine::Transform* animated = AnimatedTransform(m_animationTransform);
    if (!animated)
    {
        return;
    }
    m_bounceSequence =
        Engine::Tween::Sequence()
            .BindTo(*this)
            .AddAfter(Engine::Tween::PunchScale(*animated, {0.1f, 0.1f, 0.1f}, m_bounceDuration, 10, 0.6f))
            .AddWaitAfter(m_bouncePauseDuration)
            .Loop(-1);
}

void PushButton::StopBouncing()
{
    m_bounceStartDelaySequence.Cancel();
    m_bounceSequence.Cancel(true);
    if (Engine::Transform* animated = AnimatedTransform(m_animationTransform))
    {
        // Set outright after the cancel, so a bounce cut off midway leaves no odd size behind.
        animated->SetLocalScale({m_restScale, m_restScale, 1.0f});
    }
}

// --- unlock ------------------------------------------------------------------------------------------

void PushButton::LaunchUnlockAnimation()
{
    StartRoutine(UnlockRoutine());
}

Engine::Routine PushButton::UnlockRoutine()
{
    // Counted from the end of this one-frame wait: effect object on at 0, particles and the
    // interactable wish at 0.7 s, punch at 1.0 s, finished event at 1.25 s, effect object off at
    // 1.5 s.
    co_await Engine::NextFrame{};
    if (Engine::SceneObject* fx = m_unlockFXGO.Get())
    {
        fx->SetActive(true);
    }
    co_await Engine::Seconds{0.7f};
    if (Engine::ParticleSystem* particles = m_unlockPS.Get())
    {
        particles->Play();
    }
    SetIsInteractable(true);
    co_await Engine::Seconds{0.3f};
    // Punches the button's own transform, not m_animationTransform. It lasts 0.5 s, so the
    // finished event comes halfway through it and the effect object goes off as it ends.
    Engine::Tween::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 3, 0.3f);
    co_await Engine::Seconds{0.25f};
    onUnlockAnimationFinishedAction.Raise();
    co_await Engine::Seconds{0.25f};
    // Looked up again after the waits, since the object may have been destroyed in the meantime.
    if (Engine::SceneObject* fx = m_unlockFXGO.Get())
    {
        fx->SetActive(false);
    }
}

} // namespace Orvane
