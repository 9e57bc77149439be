#pragma once
// "No connection": opened when a store button is pressed while the store cannot be reached. Its
// background fades in behind the card; the OK button lets its press animation play, then the card
// drops off the bottom of the screen while the background fades out, and the popup closes.
//
//   ui.OpenPopup<NetworkAlertPopup>();

#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

namespace Orvane
{

class ScreenLayout;

class NetworkAlertPopup : public AClosablePopup
{
public:
    /// Puts the popup on the layout's root and binds its card, background and button.
    static NetworkAlertPopup* Build(const ScreenLayout& layout);

    /// Alpha of the background while the alert is up.
    static constexpr float kBackgroundAlpha = 0.45f;
    /// Time the button's press animation is given before the card leaves.
    static constexpr float kCloseDelaySeconds = 0.7f;

    // Designer-set fields.
    Engine::Ref<PushButton> m_closeAnimButton;
    /// The card.
    Engine::Ref<Engine::RectTransform> m_panel;
    Engine::Ref<Engine::Image> m_background;
    /// How far down the card goes when it leaves: minus the popup's own height (set when it leaves).
    float m_panelContainerScreenYDelta = 0.0f;

    /// Drops the card and fades the background after the button's animation, then closes.
    void OnCloseClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void FadeBackground(float alpha, float seconds, Engine::Easing ease, float delay);
    float OwnHeightInCanvasUnits() const;

    /// The card's authored height on the screen.
    float m_shownY = 0.0f;

    Engine::TweenHandle m_backgroundTween;
    Engine::TweenHandle m_panelTween;
    bool m_leaving = false;
};

} // namespace Orvane
