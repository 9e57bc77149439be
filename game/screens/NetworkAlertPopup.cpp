/*
 * Pops a card up over a fading background and, on the OK button, drops it off the bottom of the
 * screen before the popup closes. OnEnable puts card and background into their start state,
 * ShowPopupCR animates them in and HidePopupCR finishes the closing. The button takes a longer
 * way: OnCloseClick sets m_leaving, runs the drop and the fade itself and calls Close only
 * afterwards, so HidePopupCR then has nothing left to animate. OnCreate has to read the card's
 * resting height before the drop moves the card.
 */
#include "game/screens/NetworkAlertPopup.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{

void NetworkAlertPopup::OnCreate()
{
    AClosablePopup::OnCreate();
    if (const Engine::RectTransform* panel = m_panel.Get())
    {
        // Read once from the layout, because the drop overwrites the offset; OnEnable puts the
        // card back to this height at the next opening.
        m_shownY = panel->anchorOffset.y;
    }
    if (PushButton* ok = m_closeAnimButton.Get())
    {
        m_subscriptions.Listen<&NetworkAlertPopup::OnCloseClick>(ok->onClick, this);
    }
}

float NetworkAlertPopup::OwnHeightInCanvasUnits() const
{
    const auto* own = sceneObject().Find<Engine::RectTransform>();
    const Engine::RectTransform* panel = m_panel.Get();
    // A card without a size, in units or in pixels, gives no usable scale for the divisions below,
    // so a fixed height stands in.
    if (!own || !panel || panel->size.y <= 0.0f || panel->ScreenRect().height <= 0.0f)
    {
        return 1920.0f; // the reference canvas height
    }
    // Laid-out sizes are in screen pixels; the card's own size gives the canvas scale.
    const float pixelsPerUnit = panel->ScreenRect().height / panel->size.y;
    // A card 400 units high drawn 200 pixels high gives 0.5 pixels per unit, so a popup 960 pixels
    // high is 1920 units.
    return own->ScreenRect().height / pixelsPerUnit;
}

void NetworkAlertPopup::OnEnable()
{
    m_leaving = false;
    AClosablePopup::OnEnable();
    m_panelTween.Cancel();
    m_backgroundTween.Cancel();
    if (Engine::RectTransform* panel = m_panel.Get())
    {
        // An earlier closing may have left the card below the screen or shrunk; it starts each
        // showing at its resting height with scale zero.
        panel->anchorOffset.y = m_shownY;
        panel->transform().SetLocalScale(Engine::Vector3::Zero());
    }
    if (Engine::Image* background = m_background.Get())
    {
        background->color = background->color.WithAlpha(0.0f);
    }
}

void NetworkAlertPopup::FadeBackground(float alpha, float seconds, Engine::Easing ease, float delay)
{
    // The running fade goes first, so that two fades do not write the colour together. Only the
    // alpha changes; the target keeps the current tint.
    m_backgroundTween.Cancel();
    if (Engine::Image* background = m_background.Get())
    {
        const Engine::Color target = background->color.WithAlpha(alpha);
        m_backgroundTween =
            Engine::Tween::To(
                *background, &Engine::Image::color,
                [](Engine::Image& image, const Engine::Color& c) { image.color = c; }, target, seconds)
                .Ease(ease)
                .Delay(delay);
    }
}

Engine::Routine NetworkAlertPopup::ShowPopupCR(float delay, bool instant)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    FadeBackground(kBackgroundAlpha, 0.5f, Engine::Easing::OutQuint, 0.0f);
    if (Engine::RectTransform* panel = m_panel.Get())
    {
        // An instant showing uses the same tween with no duration and skips the wait below.
        m_panelTween =
            Engine::Tween::Scale(panel->transform(), Engine::Vector3::One(), instant ? 0.0f : m_showDuration)
                .Ease(Engine::Easing::OutBack);
    }
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

void NetworkAlertPopup::OnCloseClick()
{
    if (m_leaving || !CanClick())
    {
        return;
    }
    // Set before the animations start: a second tap is refused above, and HidePopupCR knows that
    // the card is already taken care of.
    m_leaving = true;
    SetCanClick(false);
    FadeBackground(0.0f, 0.5f, Engine::Easing::InQuint, kCloseDelaySeconds);
    Engine::RectTransform* panel = m_panel.Get();
    if (!panel)
    {
        // With no card there is no tween end to close on, so the close itself waits 0.7 + 0.5 =
        // 1.2 seconds, as long as the background needs.
        Close(kCloseDelaySeconds + 0.5f, false);
        return;
    }
    // Negative because the card moves down: from a resting height of 100, a popup 1920 units high
    // sends it to 100 - 1920 = -1820.
    m_panelContainerScreenYDelta = -OwnHeightInCanvasUnits();
    // The end callback runs 1.2 seconds later, so it holds a Ref and asks again whether the popup
    // is there.
    Engine::Ref<NetworkAlertPopup> self(this);
    m_panelTween.Cancel();
    m_panelTween = Engine::Tween::To(
                       *panel, [](const Engine::RectTransform& rect) { return rect.anchorOffset.y; },
                       [](Engine::RectTransform& rect, float y) { rect.anchorOffset.y = y; },
                       m_shownY + m_panelContainerScreenYDelta, 0.5f)
                       .Ease(Engine::Easing::InBack)
                       .Delay(kCloseDelaySeconds)
                       .WhenDone(
                           [self]
                           {
                               if (NetworkAlertPopup* popup = self.Get())
                               {
                                   popup->Close(0.0f, false);
                               }
                           });
}

Engine::Routine NetworkAlertPopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    // Closed by the back key the card has not left yet: it shrinks away with the background.
    if (!m_leaving)
    {
        FadeBackground(0.0f, m_hideDuration, Engine::Easing::InQuint, 0.0f);
        if (Engine::RectTransform* panel = m_panel.Get())
        {
            m_panelTween.Cancel();
            m_panelTween = Engine::Tween::Scale(panel->transform(), Engine::Vector3::Zero(), m_hideDuration)
                               .Ease(Engine::Easing::InQuad);
        }
    }
    // Waited for after a drop too, though nothing moves then; OnHideFinished comes last in both
    // cases.
    co_await m_hideDurationWFS;
    OnHideFinished();
}

NetworkAlertPopup* NetworkAlertPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<NetworkAlertPopup>();
    popup->BindBlocker(layout);
    layout.Bind("m_background", popup->m_background);
    layout.Bind("m_panel", popup->m_panel);
    layout.Bind("m_closeAnimButton", popup->m_closeAnimButton);
    return popup;
}

} // namespace Orvane
