/*
 * Runs the settings popup, where the player edits a name, toggles vibration and restores
 * purchases, along with a separate vibration button for use elsewhere. Build attaches the popup to
 * a layout's root and binds its elements; OnCreate then subscribes to those that are bound, so the
 * bindings must be in place before it runs. A submitted name is cleaned by NameFromEntry, and
 * saved only when it is non-empty and different. Both vibration controls flip the same saved
 * setting through ToggleVibration and redraw themselves from the game data. A restore blocks the
 * popup until the store's answer reaches OnRestored.
 */
#include "game/screens/SettingsPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/TextLayout.h"
#include "game/app/ApplicationManager.h"
#include "game/app/PurchasingManager.h"
#include "game/screens/MainPanel.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <vector>

namespace Orvane
{
namespace
{
// True for characters that show nothing, including the zero-width ones at 0x200B and 0xFEFF.
// NameFromEntry trims these at the ends only, so a space between two words survives, while an
// entry made of nothing else comes out empty.
bool IsBlank(char32_t c)
{
    return c == U' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF;
}

// Covers both control ranges and DEL. The upper range stops just before 0xA0, the no-break space,
// which IsBlank handles, so no character falls in both groups.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

/// Flips the saved vibration setting, hands it to the haptics service and asks for a save.
bool ToggleVibration()
{
    // The setting is changed before the save is requested, so the save carries the new value.
    GameDatas& datas = ApplicationManager::datas();
    const bool active = !datas.isVibrationActive();
    datas.SetIsVibrationActive(active);
    Engine::Haptics::SetHapticsActive(active);
    ApplicationManager::SaveGameDatas();
    return active;
}
} // namespace

// Turns raw field text into a storable name: upper-cased, without control characters, trimmed, and
// at most kMaxNameLength characters long. For example, two spaces, "ab", a tab, "c" and a space
// give "ABC": the tab is removed outright and not turned into a space. The result may be empty,
// which SetName takes as "keep the current name".
std::string SettingsPopup::NameFromEntry(std::string_view text)
{
    // Upper-casing also drops the bytes that start no character, so every step below reads whole ones.
    const std::string upper = Engine::UpperCasedUtf8(text);
    // The byte range of one decoded character in `upper`. Working on these pieces makes the length
    // limit count characters instead of bytes, so a cut can't split a multi-byte character.
    struct Piece
    {
        std::size_t begin, end;
        bool blank;
    };
    std::vector<Piece> kept;
    for (std::size_t i = 0; i < upper.size();)
    {
        const std::size_t begin = i;
        // DecodeUtf8 moves `i` past the character it reads; the loop has no increment of its own
        // and depends on that.
        const char32_t c = Engine::DecodeUtf8(upper, i);
        if (!IsControl(c))
        {
            kept.push_back({begin, i, IsBlank(c)});
        }
    }
    std::size_t first = 0;
    std::size_t last = kept.size();
    while (first < last && kept[first].blank)
    {
        ++first;
    }
    while (last > first && kept[last - 1].blank)
    {
        --last;
    }
    // The limit is applied after the leading blanks are skipped, so they don't use up any of the
    // allowed length.
    last = std::min(last, first + static_cast<std::size_t>(kMaxNameLength));
    // The cut can land just after a space between two words and expose a new trailing blank, so
    // the end is trimmed a second time.
    while (last > first && kept[last - 1].blank)
    {
        --last;
    }
    std::string name;
    for (std::size_t i = first; i < last; ++i)
    {
        name.append(upper, kept[i].begin, kept[i].end - kept[i].begin);
    }
    return name;
}

void SettingsPopup::OnCreate()
{
    AClosablePopup::OnCreate();
    if (Engine::TextField* field = m_inputNameField.Get())
    {
        field->maxLength = kMaxNameLength;
        field->upperCase = true;
        m_subscriptions.Listen<&SettingsPopup::SetName>(field->onSubmit, this);
        m_subscriptions.Listen<&SettingsPopup::BounceOnSetNameEnd>(field->onSubmit, this);
        m_subscriptions.Listen<&SettingsPopup::EditName>(field->onValueChanged, this);
    }
    if (PushButton* input = m_inputNameBtn.Get())
    {
        m_subscriptions.Listen<&SettingsPopup::OnClickInput>(input->onClick, this);
    }
    if (PushButton* vibration = m_vibrationBtn.Get())
    {
        m_subscriptions.Listen<&SettingsPopup::OnClickVibration>(vibration->onClick, this);
    }
    if (PushButton* restore = m_restorePurchase.Get())
    {
        m_subscriptions.Listen<&SettingsPopup::OnRestorePurchase>(restore->onClick, this);
        restore->sceneObject().SetActive(false);
    }
}

// Passing the saved name through SetName discards a half-typed entry and puts the field's text and
// colour back. Nothing is saved again when that name is already in its cleaned form.
void SettingsPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    SetupVibrationText();
    ResetNameButtonScale();
    SetName(gameData().playerName());
}

void SettingsPopup::ResetNameButtonScale()
{
    // A punch stopped midway leaves the button at an in-between scale, so cancelling has to be
    // followed by setting the scale back to one.
    m_buttonBounceTweener.Cancel();
    if (PushButton* input = m_inputNameBtn.Get())
    {
        input->transform().SetLocalScale(Engine::Vector3::One());
    }
}

// Clicks are blocked from the first step, before any delay. `instant` skips only the wait for the
// show duration; the animator is triggered either way.
Engine::Routine SettingsPopup::ShowPopupCR(float delay, bool instant)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Show");
    }
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

// Unlike showing, hiding ignores `instant` and waits the full hide duration before OnHideFinished.
Engine::Routine SettingsPopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Hide");
    }
    co_await m_hideDurationWFS;
    OnHideFinished();
}

void SettingsPopup::SetupVibrationText()
{
    const bool active = gameData().isVibrationActive();
    // With a switch present, the on and off pictures are left to it, and the label and sprite are
    // set here only without one. The tint below is applied in both cases.
    if (UISettingsButton* toggle = m_vibrationSwitch.Get())
    {
        toggle->SetState(active);
    }
    else
    {
        if (Engine::Text* text = m_vibrationText.Get())
        {
            text->text = std::string("VIBRATIONS: ") + (active ? "ON" : "OFF");
        }
        if (Engine::Image* image = m_vibrationImg.Get())
        {
            image->sprite = active ? m_vibrationON : m_vibrationOFF;
        }
    }
    if (Engine::Image* image = m_vibrationImg.Get())
    {
        image->color = active ? m_vibrationONColor : m_vibrationOFFColor;
    }
}

void SettingsPopup::OnClickVibration()
{
    ToggleVibration();
    SetupVibrationText();
}

// Empties the field for a fresh entry without touching the saved name. If nothing is then
// submitted, SetName finds an empty name and puts the old one back. The edit colour stays until
// SetName turns the label white.
void SettingsPopup::OnClickInput()
{
    Engine::TextField* field = m_inputNameField.Get();
    if (!field)
    {
        return;
    }
    field->Focus();
    field->SetText("");
    if (Engine::Text* label = field->textComponent.Get())
    {
        label->color = m_nameColorOnEdit;
    }
}

void SettingsPopup::EditName(const std::string& text)
{
    if (Engine::TextField* field = m_inputNameField.Get())
    {
        // The field upper-cases what is typed itself; this keeps the rule for text set by code too.
        field->SetText(Engine::UpperCasedUtf8(text));
    }
}

void SettingsPopup::SetName(const std::string& text)
{
    GameDatas& datas = gameData();
    const std::string name = NameFromEntry(text);
    // An empty or unchanged name skips the save, but the refresh below still runs, so the field
    // shows the stored name instead of the rejected text.
    if (!name.empty() && name != datas.playerName())
    {
        datas.SetPlayerName(name);
        ApplicationManager::SaveGameDatas();
    }
    if (AUIManager* ui = UIManager())
    {
        ui->GetPanel<MainPanel>()->UpdatePlayerInfos();
    }
    if (Engine::TextField* field = m_inputNameField.Get())
    {
        field->SetText(datas.playerName());
        if (Engine::Text* label = field->textComponent.Get())
        {
            label->color = Engine::Color::White();
        }
    }
}

void SettingsPopup::BounceOnSetNameEnd(const std::string& /*text*/)
{
    // Repeated submits would otherwise start a new punch from a scale the previous one had left
    // off its rest value.
    ResetNameButtonScale();
    if (PushButton* input = m_inputNameBtn.Get())
    {
        m_buttonBounceTweener =
            Engine::Tween::PunchScale(input->transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 0.5f);
    }
}

void SettingsPopup::OnRestorePurchase()
{
    // One restore at a time: the popup is blocked until the store answers.
    if (!CanClick() || m_waitingForStore)
    {
        return;
    }
    SetCanClick(false);
    // Set before the request because the store may answer inside the call itself. OnRestored then
    // clears the flag, and the check after the call sees that no overlay is needed.
    m_waitingForStore = true;
    // The answer can arrive after the popup is gone, so the callback holds a Ref instead of the
    // bare pointer and does nothing when it yields null.
    Engine::Ref<SettingsPopup> self(this);
    PurchasingManager::RestorePurchases(
        [self](bool restored)
        {
            if (SettingsPopup* popup = self.Get())
            {
                popup->OnRestored(restored);
            }
        });
    // A store without a connection has answered already: the busy overlay would then stay up for good.
    if (m_waitingForStore)
    {
        if (AUIManager* ui = UIManager())
        {
            ui->OpenProcessingPopup(VIPTiersPopup::kOpeningStoreMessage);
        }
    }
}

void SettingsPopup::OnRestored(bool restored)
{
    // Cleared first, ahead of the early return, so that a later restore isn't refused and
    // OnRestorePurchase can tell that the answer is already in.
    m_waitingForStore = false;
    Engine::Log::Info(std::string("SettingsPopup - restore purchases: ") + (restored ? "true" : "false"));
    AUIManager* ui = UIManager();
    if (ui == nullptr)
    {
        // Without a UI manager there is no result to show, but clicks must still be given back or
        // the popup would stay blocked.
        SetCanClick(true);
        return;
    }
    ui->CloseProcessingPopup();
    SetCanClick(true);
    ui->OpenPopup<RestorePurchasePopup>(0.0f, false)->Init(restored);
    // The result waits in the popup queue behind this popup: step aside so that it shows now.
    if (sceneObject().IsSelfActive())
    {
        Close(0.0f, false);
    }
}

// --- VibrateButton ---------------------------------------------------------------------------------

void VibrateButton::OnCreate()
{
    if (PushButton* button = m_pushButton.Get())
    {
        m_subscriptions.Listen<&VibrateButton::OnVibrateButtonClick>(button->onClick, this);
    }
}

void VibrateButton::OnStart()
{
    Refresh();
}

void VibrateButton::OnVibrateButtonClick()
{
    ToggleVibration();
    // Played after the toggle, when the haptics service already holds the new setting.
    Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    Refresh();
}

// A UISettingsButton on the button's own object takes over the display; the plain image is swapped
// only when there is none.
void VibrateButton::Refresh()
{
    PushButton* button = m_pushButton.Get();
    if (UISettingsButton* toggle = button ? button->sceneObject().Find<UISettingsButton>() : nullptr)
    {
        toggle->SetState(ApplicationManager::datas().isVibrationActive());
        return;
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->sprite = ApplicationManager::datas().isVibrationActive() ? m_vibration : m_noVibration;
    }
}

// Creates the popup on the layout's root and returns it. Without a vibration button no switch is
// added, and SetupVibrationText then falls back to the label and sprite.
SettingsPopup* SettingsPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<SettingsPopup>();
    popup->BindBlocker(layout);
    layout.Bind("SettingsPopup", popup->m_animator);
    layout.Bind("m_closeButton", popup->m_closeButton);
    layout.Bind("m_vibrationBtn", popup->m_vibrationBtn);
    layout.Bind("m_vibrationText", popup->m_vibrationText);
    layout.Bind("m_vibrationImg", popup->m_vibrationImg);
    layout.Bind("m_inputNameBtn", popup->m_inputNameBtn);
    layout.Bind("m_inputNameField", popup->m_inputNameField);
    layout.Bind("m_restorePurchase", popup->m_restorePurchase);
    // The switch's picture reads at a glance: green with the shaking phone, grey with it struck out;
    // the name turns gold while it is typed.
    if (PushButton* vibration = popup->m_vibrationBtn.Get())
    {
        if (Engine::Image* picture = popup->m_vibrationImg.Get())
        {
            vibration->m_icons = {picture};
        }
        auto* toggle = vibration->sceneObject().Add<UISettingsButton>();
        toggle->m_enabledImage = popup->m_vibrationON;
        toggle->m_disableImage = popup->m_vibrationOFF;
        toggle->m_enableTooltip = "VIBRATIONS: ON";
        toggle->m_disableTooltip = "VIBRATIONS: OFF";
        // Keeping the switch here is what makes SetupVibrationText drive it from then on.
        popup->m_vibrationSwitch = toggle;
    }
    layout.Tune("m_vibrationONColor", popup->m_vibrationONColor);
    layout.Tune("m_vibrationOFFColor", popup->m_vibrationOFFColor);
    layout.Tune("m_nameColorOnEdit", popup->m_nameColorOnEdit);
    return popup;
}

} // namespace Orvane
