#pragma once
// The settings, opened from the menu's gear: vibrations on or off, and the player's name as the menu
// shows it. Tapping the name box clears the field and takes the keyboard; Enter keeps what was typed
// (upper-cased, surrounding blanks dropped, at most the field's length) unless it is blank, which keeps
// the previous name. The restore-purchases button is hidden at creation; where it is shown, it restores
// the player's purchases and reports the result with RestorePurchasePopup.
//
//   auto* settings = ui.OpenPopup<SettingsPopup>();   // shows the saved switch and name
//
// A name is the player's own text: wherever it is shown in a label that reads tags it goes through
// Engine::EscapeRichText, so "<color=red>" stays those characters.

#include "engine/event/Subscriptions.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextField.h"
#include "game/ui/PushButton.h"
#include "game/ui/UISettingsButton.h"
#include "game/ui/UIPopup.h"

#include <string>
#include <string_view>

namespace Orvane
{

class ScreenLayout;

class SettingsPopup : public AClosablePopup
{
public:
    /// Puts the popup on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. The switch's and the name's colours are the
    /// layout's tuning.
    static SettingsPopup* Build(const ScreenLayout& layout);

    /// Longest name kept, in characters; the name field is given the same bound.
    static constexpr int kMaxNameLength = 16;

    // Designer-set fields.
    /// Plays the "Show" and "Hide" triggers; may be unset.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<PushButton> m_vibrationBtn;
    Engine::Ref<Engine::Text> m_vibrationText;
    Engine::Ref<Engine::Image> m_vibrationImg;
    /// Sprites of the two states, and the image's tint in each.
    std::string m_vibrationON = "vibrate_on";
    std::string m_vibrationOFF = "vibrate_off";
    Engine::Color m_vibrationONColor = Engine::Color::White();
    Engine::Color m_vibrationOFFColor = Engine::Color::White();
    /// The vibration button's two states (picture and caption); made by the builder.
    Engine::Ref<UISettingsButton> m_vibrationSwitch;
    Engine::Ref<PushButton> m_inputNameBtn;
    Engine::Ref<Engine::TextField> m_inputNameField;
    /// The name's colour while it is being typed (white otherwise).
    Engine::Color m_nameColorOnEdit = Engine::Color::White();
    Engine::Ref<PushButton> m_restorePurchase;

    /// Flips the saved vibration setting and the haptics switch with it.
    void OnClickVibration();
    /// Clears the field, takes the keyboard and colours the name for editing.
    void OnClickInput();
    /// On every change of the field: the field shows `text` upper-cased.
    void EditName(const std::string& text);
    /// When editing ends (and on enable): a name that is not blank becomes the saved name; the menu's
    /// player block is refreshed and the field shows the saved name in white.
    void SetName(const std::string& text);
    /// The name box punches its scale once editing ends.
    void BounceOnSetNameEnd(const std::string& text);
    /// Asks the store to restore purchases; the popup is blocked behind the busy overlay until the answer,
    /// which RestorePurchasePopup reports.
    void OnRestorePurchase();
    /// The store's answer to a restore started here: unblocks the popup and opens the report over it.
    void OnRestored(bool restored);
    /// True between a restore click and the store's answer.
    bool waitingForStore() const { return m_waitingForStore; }
    /// "VIBRATIONS: ON" or "OFF" and the matching picture, from the saved setting.
    void SetupVibrationText();

    /// `text` as a saved name: surrounding blanks dropped, upper-cased, cut to kMaxNameLength
    /// characters; "" when nothing is left.
    static std::string NameFromEntry(std::string_view text);

    /// The name box's running bounce (tests).
    const Engine::TweenHandle& buttonBounceTweener() const { return m_buttonBounceTweener; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void ResetNameButtonScale();

    Engine::TweenHandle m_buttonBounceTweener;
    bool m_waitingForStore = false;
};

/// A stand-alone vibration switch for any screen: its image shows whether vibrations are on, and a
/// click flips the saved setting and plays a medium impulse (felt only when switched on).
class VibrateButton : public Engine::Component
{
public:
    // Designer-set fields.
    std::string m_vibration = "vibrate_on";
    std::string m_noVibration = "vibrate_off";
    Engine::Ref<Engine::Image> m_image;
    Engine::Ref<PushButton> m_pushButton;

    void OnVibrateButtonClick();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Refresh();

    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
