/*
 * Covers the game's button: its interactable state and how rewarded video availability bears on
 * it, hold repeats, press animation, click effects, and its icons and captions. Most tests call
 * OnPress, OnTap and OnRelease directly, while one sends pointer positions through the router to
 * check hit testing as well. MakeButton wires a fresh button to the fixture's click count and list
 * of state changes, and time is run in seconds. Availability is polled, so a test that changes it
 * must run time before looking at the button.
 */
#include "game/ui/PushButton.h"
#include "game/ui/UISounds.h"
#include "game/ui/UISettingsButton.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/PointerRouter.h"
#include "game/app/ApplicationManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{
constexpr double kFrame = 0.05;

/// A booted application with one scene holding a button, its veil, icons and an animated part.
class PushButtonTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Boot([this](ApplicationManager& app) { app.m_gameConfig.application.enableAds = adsEnabled; });
        Frames(0.5);
    }

    PushButton* MakeButton(bool adButton = false, bool active = true)
    {
        // Built inactive so that the veil, icons, ad mark and callbacks are in place before the
        // button is first enabled. With `active` false the caller can go on setting it up and
        // enable it later.
        auto* object = Engine::SceneObject::Create("Button", nullptr, false);
        object->Add<Engine::RectTransform>();
        auto* button = object->Add<PushButton>();
        auto* veil = Engine::SceneObject::Create("Veil", &object->transform(), false);
        button->m_blackVeilObject = veil;
        auto* part = Engine::SceneObject::Create("Animated", &object->transform());
        button->m_animationTransform = part->Add<Engine::RectTransform>();
        for (int i = 0; i < 2; ++i)
        {
            auto* icon = Engine::SceneObject::Create("Icon", &object->transform());
            icon->Add<Engine::RectTransform>();
            auto* image = icon->Add<Engine::Image>();
            image->sprite = "coin";
            button->m_icons.emplace_back(image);
        }
        button->SetAdButton(adButton);
        button->m_bounceOnClick = true;
        button->onClick.AddOwned(button, [this] { ++clicks; });
        button->onInteractableChangeAction.AddOwned(button, [this](bool value) { changes.push_back(value); });
        object->SetActive(active);
        return button;
    }
    // Takes seconds, not a count, and hides the base's Frames(int, double): Frames(2) here would
    // run forty frames of 0.05 s.
    void Frames(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
        {
            m_runtime->Frame(kFrame);
        }
    }
    static float Scale(const PushButton& button)
    {
        // A press shrinks the animated part, not the button's root, so the scale is read there.
        return button.m_animationTransform->transform().localScale().x;
    }

    bool adsEnabled = true;
    int clicks = 0;
    std::vector<bool> changes;
};

TEST_F(PushButtonTest, AnAdButtonFollowsVideoAvailabilityOnlyWhileItsWishIsOn)
{
    ApplicationManager::singleton()->m_isRewardedAvailable = false;
    Frames(2.5); // the availability poll notices
    PushButton* button = MakeButton(true);
    EXPECT_FALSE(button->isInteractable()) << "no video: not clickable";
    EXPECT_TRUE(button->m_blackVeilObject->IsSelfActive());
    ApplicationManager::singleton()->m_isRewardedAvailable = true;
    Frames(2.5);
    EXPECT_TRUE(button->isInteractable()) << "a video became available";
    EXPECT_FALSE(button->m_blackVeilObject->IsSelfActive());
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->isInteractable());
    // Availability is taken away and given back because its return is the moment that could
    // wrongly switch the button on again.
    ApplicationManager::singleton()->m_isRewardedAvailable = false;
    Frames(2.5);
    ApplicationManager::singleton()->m_isRewardedAvailable = true;
    Frames(2.5);
    EXPECT_FALSE(button->isInteractable()) << "the wish is off: availability does not matter";
}

TEST_F(PushButtonTest, AButtonMarkedAsAnAdButtonAtAnyTimeFollowsVideoAvailability)
{
    struct Case
    {
        const char* what;
        bool markBeforeCreation, createActive;
    };
    for (const Case& c :
         {Case{"marked before it is made", true, true}, Case{"marked once made and enabled", false, true},
          Case{"marked while made inactive, then enabled", false, false}})
    {
        SCOPED_TRACE(c.what);
        // The previous case ends with no video, so availability is restored and given time to be
        // noticed before the next button is made.
        ApplicationManager::singleton()->m_isRewardedAvailable = true;
        Frames(1.5);
        PushButton* button = MakeButton(c.markBeforeCreation, c.createActive);
        // Repeats the mark in the first case and sets it for the first time in the other two. The
        // SetActive below matters only to the third, whose button was made inactive.
        button->SetAdButton(true);
        button->sceneObject().SetActive(true);
        EXPECT_TRUE(button->isInteractable()) << "a video is available";
        ApplicationManager::singleton()->m_isRewardedAvailable = false;
        Frames(1.5);
        EXPECT_FALSE(button->isInteractable()) << "no video any more";
        ApplicationManager::singleton()->m_isRewardedAvailable = true;
        Frames(1.5);
        EXPECT_TRUE(button->isInteractable()) << "a video again";
        button->SetAdButton(false);
        ApplicationManager::singleton()->m_isRewardedAvailable = false;
        Frames(1.5);
        EXPECT_TRUE(button->isInteractable()) << "no longer an ad button: availability does not matter";
    }
}

TEST_F(PushButtonTest, SettingTheInteractableStateItAlreadyHasRaisesNothing)
{
    PushButton* button = MakeButton();
    // Enabling the button in MakeButton may already have raised a change, which must not be
    // counted here.
    changes.clear();
    button->SetIsInteractable(true);
    EXPECT_TRUE(changes.empty());
    button->SetIsInteractable(false);
    button->SetIsInteractable(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(PushButtonTest, HoldingRepeatsAfterTheDelayAtTheFrequencyAndReleasingStopsAtOnce)
{
    PushButton* button = MakeButton();
    button->m_repeatOnHold = true;
    button->m_holdDelay = 0.5f;
    button->m_holdFrequency = 0.1f;
    // No OnTap follows, so every click counted here is a hold repeat.
    button->OnPress({});
    // Nine frames, one short of the 0.5 s delay.
    Frames(0.45);
    EXPECT_EQ(clicks, 0);
    Frames(0.05); // 0.5 s held: the first repeat
    EXPECT_EQ(clicks, 1);
    Frames(0.3); // one more each time more than 0.1 s has gathered: every third 0.05 s frame
    // Six frames at one repeat every three give two more clicks: 1 + 2 = 3.
    EXPECT_EQ(clicks, 3);
    button->OnRelease({});
    Frames(0.5);
    EXPECT_EQ(clicks, 3) << "no repeats after the release";
}

TEST_F(PushButtonTest, APressWithoutAClickShrinksAndComesBackWithoutOvershoot)
{
    PushButton* button = MakeButton();
    button->OnPress({});
    Frames(0.1);
    EXPECT_NEAR(Scale(*button), 0.85f, 1e-3f);
    button->OnRelease({}); // the finger slid off: no click
    // The peak is tracked on every frame, since an overshoot would have settled by the last one.
    // Steps of 0.02 s, finer than kFrame, make it harder to miss.
    float highest = 0.0f;
    for (int i = 0; i < 6; ++i)
    {
        m_runtime->Frame(0.02);
        highest = std::max(highest, Scale(*button));
    }
    EXPECT_NEAR(Scale(*button), 1.0f, 1e-3f);
    EXPECT_LE(highest, 1.0f + 1e-3f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PushButtonTest, AClickPlaysTheSoundRaisesOnClickAndFiresASelectionHaptic)
{
    auto* soundsObject = Engine::SceneObject::Create("UISounds");
    auto* sounds = soundsObject->Add<UISounds>();
    Frames(0.1);
    PushButton* button = MakeButton();
    // Anything recorded before the click is dropped, because the test expects exactly one haptic.
    Engine::Haptics::ClearRecord();
    button->OnPress({});
    button->OnTap({});
    button->OnRelease({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds->clicksPlayed(), 1);
    const auto recorded = Engine::Haptics::Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].type, Engine::HapticType::Selection);
    button->SetIsInteractable(false);
    button->OnTap({});
    EXPECT_EQ(clicks, 1) << "a button that is not interactable takes no click";
}

TEST_F(PushButtonTest, AFingerOnTheCanvasClicksItThroughItsLabelOnlyWhenLiftedOverIt)
{
    // As the window's mouse and touches reach it: through the pointer router, at screen pixels.
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->Add<Engine::RectTransform>();
    canvas->Add<Engine::Canvas>();
    PushButton* button = MakeButton(false, false);
    // Moved under the canvas while still inactive, so the button is first enabled in its final
    // place with its rectangle and image set.
    button->sceneObject().transform().SetParent(&canvas->transform(), false);
    auto* rect = button->sceneObject().Find<Engine::RectTransform>();
    // The button spans x 100 to 300 and y 100 to 180, so (200, 140) is inside, while x 350 and x
    // 450 are both off its right edge.
    rect->anchorLow = rect->anchorHigh = rect->hinge = {0.0f, 0.0f};
    rect->anchorOffset = {100.0f, 100.0f};
    rect->size = {200.0f, 80.0f};
    button->sceneObject().Add<Engine::Image>();
    // The label is a child with its own graphic over the button's image, so a finger on the text
    // must still reach the button on its parent.
    auto* label = Engine::SceneObject::Create("Label", &button->sceneObject().transform());
    label->Add<Engine::Text>()->text = "PLAY";
    button->sceneObject().SetActive(true);
    Frames(0.1);
    Engine::PointerRouter& pointers = Engine::PointerRouter::Of(*m_runtime);
    // A click needs both ends on the button: the second case lifts outside it, and the third
    // presses outside and lifts over it.
    const struct
    {
        const char* what;
        Engine::Vector2 down, up;
        int clicks;
    } cases[] = {
        {"a tap on the label", {200.0f, 140.0f}, {200.0f, 140.0f}, 1},
        {"a press that slides off", {200.0f, 140.0f}, {450.0f, 140.0f}, 0},
        {"a press beside it", {350.0f, 140.0f}, {200.0f, 140.0f}, 0},
    };
    for (const auto& c : cases)
    {
        // Clicks add up over the cases, so each one is judged by the difference.
        const int before = clicks;
        pointers.PointerDown(Engine::PointerRouter::kMousePointerId, c.down);
        pointers.PointerMove(Engine::PointerRouter::kMousePointerId, c.up);
        pointers.PointerUp(Engine::PointerRouter::kMousePointerId, c.up);
        Frames(0.5);
        EXPECT_EQ(clicks - before, c.clicks) << c.what;
    }
}

TEST_F(PushButtonTest, AnEmptyIconHidesEveryIconAndASpriteShowsThemAgain)
{
    PushButton* button = MakeButton();
    button->SetIcon("");
    for (const auto& icon : button->m_icons)
    {
        EXPECT_FALSE(icon->sceneObject().IsSelfActive());
    }
    // The icon objects were switched off above, so a new sprite has to switch each one on again as
    // well as change its picture.
    button->SetIcon("key");
    for (const auto& icon : button->m_icons)
    {
        EXPECT_TRUE(icon->sceneObject().IsSelfActive());
        EXPECT_EQ(icon->sprite, "key");
    }
}

TEST_F(PushButtonTest, AnOptionButtonShowsThePictureAndCaptionOfItsState)
{
    PushButton* button = MakeButton();
    auto* label = Engine::SceneObject::Create("Label", &button->sceneObject().transform());
    // MakeButton gives the button no caption, so the label is added here for Text() to have
    // something to show.
    button->m_texts.emplace_back(label->Add<Engine::Text>());
    // The toggle is not told which button to drive; it sits on the same object as the PushButton
    // it has to change.
    auto* toggle = button->sceneObject().Add<UISettingsButton>();
    toggle->m_enabledImage = "vibrate_on";
    toggle->m_disableImage = "vibrate_off";
    toggle->m_enableTooltip = "ON";
    toggle->m_disableTooltip = "OFF";
    // Going off, on and off again covers the change in both directions, not just the first state
    // set.
    for (const bool enabled : {false, true, false})
    {
        toggle->SetState(enabled);
        EXPECT_EQ(button->icon(), enabled ? "vibrate_on" : "vibrate_off");
        EXPECT_EQ(button->Text(), enabled ? "ON" : "OFF");
        for (const auto& icon : button->m_icons)
        {
            EXPECT_EQ(icon->sprite, button->icon()) << "every icon of the button";
        }
    }
}

class PushButtonWithoutAdsTest : public PushButtonTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which boots the game and copies the flag into its
        // configuration.
        adsEnabled = false;
        PushButtonTest::SetUp();
    }
};

TEST_F(PushButtonWithoutAdsTest, AnAdButtonDoesNotExistWhenAdsAreOff)
{
    PushButton* button = MakeButton(true);
    // MakeButton has just activated the object, so the button must have switched it off again by
    // itself.
    EXPECT_FALSE(button->sceneObject().IsSelfActive());
}
} // namespace
