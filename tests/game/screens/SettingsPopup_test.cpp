/*
 * Exercises the settings popup together with the menu that opens it, from a tap or typed key
 * through to the saved data, the haptics and the menu's name label. Build assembles both screens
 * under an inactive root, wakes them and opens the menu; OpenSettings then goes through the menu's
 * own button, so the tests of the popup call the two in that order. Where a setting must outlast
 * the session, the test quits, boots again and asks the stored data.
 */
#include "game/screens/SettingsPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLayout.h"
#include "game/app/ApplicationManager.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace
{
/// A booted game whose UI manager holds the menu (with its player block) and the settings popup with
/// every part the popup drives.
class SettingsPopupTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        ApplicationManager::datas().SetPlayerName("ANNA");
    }

    // Makes a named object with a RectTransform under the parent. The callers pass a parent that
    // is still inactive, so components added here can be wired before they start.
    static Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent)
    {
        auto* object = Engine::SceneObject::Create(name, &parent->transform());
        object->Add<Engine::RectTransform>();
        return object;
    }
    // Makes a screen of type T below the root and gives it a click blocker that starts switched
    // off.
    template <typename T> static T* Screen(const char* name, Engine::SceneObject* root)
    {
        auto* screen = Child(name, root)->Add<T>();
        screen->m_blockClickGO = Engine::SceneObject::Create("Blocker", &screen->transform(), false);
        return screen;
    }

    // Wires the whole tree while the root is inactive, because the screens read their parts once
    // they wake. Activating the root comes after the last field is set, and opening the menu after
    // that.
    void Build()
    {
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        manager = root->Add<MainSceneUIManager>();
        menu = Screen<MainPanel>("MainPanel", root);
        auto* menuObject = &menu->sceneObject();
        // Taking the addresses of the fields lets one loop give the five menu buttons an object of
        // their own.
        for (auto* button :
             {&menu->m_startBtn, &menu->m_noAdsBtn, &menu->m_vipBtn, &menu->m_shopBtn, &menu->m_settingsBtn})
        {
            *button = Child("Button", menuObject)->Add<PushButton>();
        }
        auto* player = Child("Player", menuObject);
        menu->m_playerContainerMoveAndFade = player->Add<MoveAndFadeRectTransform>();
        menu->m_playerNameText = Child("m_playerNameText", player)->Add<Engine::Text>();
        menu->m_playerRankText = Child("m_playerRankText", player)->Add<Engine::Text>();

        settings = Screen<SettingsPopup>("SettingsPopup", root);
        auto* popupObject = &settings->sceneObject();
        auto* vibration = Child("m_vibrationBtn", popupObject);
        settings->m_vibrationBtn = vibration->Add<PushButton>();
        settings->m_vibrationText = Child("m_vibrationText", vibration)->Add<Engine::Text>();
        settings->m_vibrationImg = Child("m_vibrationImg", vibration)->Add<Engine::Image>();
        // The three colours differ from one another and from white, so a check on a colour tells
        // which state set it.
        settings->m_vibrationONColor = Engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        settings->m_vibrationOFFColor = Engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        settings->m_nameColorOnEdit = Engine::Color{1.0f, 0.8f, 0.0f, 1.0f};
        auto* nameBox = Child("m_inputNameBtn", popupObject);
        settings->m_inputNameBtn = nameBox->Add<PushButton>();
        auto* fieldObject = Child("m_inputNameField", nameBox);
        field = fieldObject->Add<Engine::TextField>();
        field->textComponent = Child("Text", fieldObject)->Add<Engine::Text>();
        settings->m_inputNameField = field;
        settings->m_restorePurchase = Child("m_restorePurchase", popupObject)->Add<PushButton>();
        // Switched off on its own, so that activating the root does not bring the popup up with
        // the menu.
        popupObject->SetActive(false);

        // Filled before the root wakes, so the manager already has its screens when it starts and
        // when OpenPanel looks for the menu.
        manager->m_panels = {menu};
        manager->m_popups = {settings};
        root->SetActive(true);
        manager->OpenPanel<MainPanel>();
        Frames(5);
    }

    // Presses the menu's settings button instead of calling the manager, which also covers the
    // link between the two screens.
    void OpenSettings()
    {
        menu->m_settingsBtn->InvokeOnClick();
        Frames(5);
        ASSERT_EQ(manager->activePopup(), settings);
    }
    /// Taps the name box, types `text` into the keyboard and presses Enter.
    void TypeName(const std::string& text)
    {
        // The tap has to come first: it gives the field the focus, and the text entry sends its
        // characters and the Enter key to the focused field. Enter then ends the editing and saves
        // the name.
        settings->m_inputNameBtn->InvokeOnClick();
        Engine::TextEntry& keyboard = Engine::TextEntry::Of(*Engine::Runtime::Current());
        keyboard.SendText(text);
        keyboard.SendKey(Engine::TextKey::Enter);
    }

    MainSceneUIManager* manager = nullptr;
    MainPanel* menu = nullptr;
    SettingsPopup* settings = nullptr;
    Engine::TextField* field = nullptr;
};

TEST_F(SettingsPopupTest, TheVibrationSwitchFlipsTheSettingTheHapticsAndItsPictureAndSurvivesARestart)
{
    Build();
    OpenSettings();
    EXPECT_FALSE(settings->m_restorePurchase->sceneObject().IsSelfActive()) << "hidden at creation";
    EXPECT_EQ(settings->m_vibrationText->text, "VIBRATIONS: ON");
    EXPECT_EQ(settings->m_vibrationImg->sprite, "vibrate_on");

    settings->m_vibrationBtn->InvokeOnClick();
    EXPECT_EQ(settings->m_vibrationText->text, "VIBRATIONS: OFF");
    EXPECT_EQ(settings->m_vibrationImg->sprite, "vibrate_off");
    EXPECT_EQ(settings->m_vibrationImg->color, settings->m_vibrationOFFColor);
    EXPECT_FALSE(ApplicationManager::datas().isVibrationActive());
    EXPECT_FALSE(Engine::Haptics::HapticsActive());
    // Earlier taps may have left impulses in the record, so it is emptied before the one that must
    // stay silent.
    Engine::Haptics::ClearRecord();
    Engine::Haptics::Play(Engine::HapticType::Failure);
    EXPECT_TRUE(Engine::Haptics::Recorded().empty()) << "no impulse while switched off";

    // Twice: back where it started.
    settings->m_vibrationBtn->InvokeOnClick();
    settings->m_vibrationBtn->InvokeOnClick();
    EXPECT_EQ(settings->m_vibrationText->text, "VIBRATIONS: OFF");
    EXPECT_FALSE(ApplicationManager::datas().isVibrationActive());

    // The switch is left off on purpose. A fresh game starts with it on, as the first checks show,
    // so a choice that was lost would read as on after the restart.
    Quit();
    BootAndLoad();
    EXPECT_FALSE(ApplicationManager::datas().isVibrationActive()) << "the choice is stored";
    EXPECT_FALSE(Engine::Haptics::HapticsActive()) << "and handed to the haptics at start";
}

// One name and what must become of it, run through the popup or put straight into the saved data.
struct NameCase
{
    const char* what;
    /// Typed into the name box, or else found in the saved record (a save file may hold any text).
    bool typed;
    const char* entry;
    // The name expected in the data afterwards; for an entry that is not typed it equals the
    // entry, as nothing may alter it.
    const char* saved;
};

TEST_F(SettingsPopupTest, ATypedNameIsSavedUpperCasedAndTheMenuShowsItLiterally)
{
    // The field holds 16 characters. Twenty letters therefore stop at P, and the typed colour tag
    // is cut inside its closing part: 11 for the opening tag, 1 for the x and 4 more.
    const NameCase cases[] = {
        {"lower case", true, "bob", "BOB"},
        {"accents", true, "zoé ñu", "ZOÉ ÑU"},
        {"nothing typed keeps the name", true, "", "ANNA"},
        {"blanks keep the name", true, "   ", "ANNA"},
        {"surrounding blanks go", true, "  kim  ", "KIM"},
        {"as long as the field allows", true, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP"},
        {"a typed colour tag", true, "<color=red>x</color>", "<COLOR=RED>X</CO"},
        {"a typed bold tag", true, "<b>b</b>", "<B>B</B>"},
        {"typed entities", true, "a&lt;b &amp;", "A&LT;B &AMP;"},
        // Upper-casing alone defuses typed tags; a saved name reaches the menu as it is.
        {"a saved colour tag", false, "<color=red>red</color>", "<color=red>red</color>"},
        {"a saved size tag", false, "<size=200>big</size>", "<size=200>big</size>"},
        {"a saved bold tag", false, "<b>b</b>", "<b>b</b>"},
        {"saved entities", false, "a&lt;b &amp;", "a&lt;b &amp;"},
    };
    Build();
    OpenSettings();
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Typed cases start from ANNA, so a refused entry shows as that name; the others bypass
        // the popup and its upper-casing.
        ApplicationManager::datas().SetPlayerName(c.typed ? "ANNA" : c.entry);
        if (c.typed)
        {
            // Brings the popup back to the starting name, so that no case sees what the one before
            // it typed.
            settings->SetName("ANNA");
            TypeName(c.entry);
            EXPECT_EQ(field->text(), c.saved) << "the field shows the saved name";
            EXPECT_EQ(field->textComponent->color, Engine::Color::White());
        }
        else
        {
            // Nothing was typed here, so the menu has to be told to read the name again.
            menu->UpdatePlayerInfos();
        }
        EXPECT_EQ(ApplicationManager::datas().playerName(), c.saved);
        // The menu's label reads tags: what it shows must be the name's characters, unstyled.
        const Engine::Text& label = *menu->m_playerNameText;
        // With tags switched off in the label, markup would show as plain characters anyway and
        // the comparison below would prove nothing.
        ASSERT_TRUE(label.richText);
        std::u32string shown;
        bool styled = false;
        for (const Engine::StyledChar& ch : Engine::ParseRichText(label.text, label.richText))
        {
            shown += ch.codepoint;
            // A size of 0 means that no tag set one, so it counts as unstyled.
            styled = styled || ch.hasColor || ch.size != 0.0f || ch.bold;
        }
        std::u32string expected;
        const std::string saved = c.saved;
        // The loop has no step of its own because DecodeUtf8 moves i past the character it reads.
        // ZOÉ ÑU, for example, takes 8 bytes but gives 6 characters.
        for (std::size_t i = 0; i < saved.size();)
        {
            expected += Engine::DecodeUtf8(saved, i);
        }
        EXPECT_EQ(shown, expected) << label.text;
        EXPECT_FALSE(styled) << label.text;
    }
}

TEST_F(SettingsPopupTest, EditingClearsAndColoursTheFieldAndClosingMidwayKeepsTheSavedName)
{
    Build();
    OpenSettings();
    ASSERT_EQ(field->text(), "ANNA");
    settings->m_inputNameBtn->InvokeOnClick();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->textComponent->color, settings->m_nameColorOnEdit);
    settings->EditName("jo");
    EXPECT_EQ(field->text(), "JO") << "set by code, upper-cased all the same";

    // Closed before Enter: nothing is kept, and the next opening shows the saved name again.
    manager->CloseActivePopup();
    // Gives the closing popup time to finish before the focus and the saved name are checked.
    Frames(10);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ApplicationManager::datas().playerName(), "ANNA");
    OpenSettings();
    EXPECT_EQ(field->text(), "ANNA");
    EXPECT_EQ(field->textComponent->color, Engine::Color::White());

    TypeName("lu");
    // Checked before any frame runs, while the bounce is still active; the frames below let it end
    // at normal scale.
    EXPECT_TRUE(settings->buttonBounceTweener().IsActive()) << "the name box bounces when editing ends";
    Frames(5);
    EXPECT_EQ(settings->m_inputNameBtn->transform().localScale(), Engine::Vector3::One());
    EXPECT_EQ(menu->m_playerNameText->text, "LU");
    Quit();
    BootAndLoad();
    EXPECT_EQ(ApplicationManager::datas().playerName(), "LU") << "the name is saved";
}

// Covers the standalone VibrateButton, which needs neither the popup nor the menu, just a push
// button and an image.
TEST_F(SettingsPopupTest, TheVibrateButtonShowsTheSettingAndPlaysAMediumImpulseWhenSwitchedOn)
{
    Build();
    auto* object = Engine::SceneObject::Create("Vibrate", nullptr, false);
    object->Add<Engine::RectTransform>();
    auto* push = object->Add<PushButton>();
    auto* image = Child("Icon", object)->Add<Engine::Image>();
    auto* vibrate = object->Add<VibrateButton>();
    vibrate->m_pushButton = push;
    vibrate->m_image = image;
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->sprite, "vibrate_on");

    Engine::Haptics::ClearRecord();
    push->InvokeOnClick();
    EXPECT_EQ(image->sprite, "vibrate_off");
    EXPECT_FALSE(ApplicationManager::datas().isVibrationActive());
    EXPECT_TRUE(Engine::Haptics::Recorded().empty()) << "switched off first: the impulse is not felt";
    push->InvokeOnClick();
    EXPECT_EQ(image->sprite, "vibrate_on");
    // The size is asserted before the first entry is read. One impulse is expected, since the
    // record was cleared and the tap that switched off added none.
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].type, Engine::HapticType::MediumImpact);
}
} // namespace
