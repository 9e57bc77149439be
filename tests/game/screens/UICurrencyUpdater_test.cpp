/*
 * Drives a currency label's counting animation frame by frame and checks the text it shows, when
 * it ends and when it must not start. The fixture boots the app, and each test builds one label
 * through Make, gives it a start and a target with UpdateValue, and starts the count with
 * TriggerUpdate, whose argument is the duration in seconds. Frames then moves time on, Shown reads
 * the text back as a number, and `ends` records how often the end event was raised.
 */
#include "game/screens/UICurrencyUpdater.h"

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;
using namespace Orvane::Testing;
using Orvane::UI::UICurrencyUpdater;

namespace
{

class UICurrencyUpdaterTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        // The expected texts and Shown both rely on a comma between thousands, so the culture is
        // fixed once the boot is done.
        ApplicationManager::SetCurrentCulture(&Engine::Cultures::Invariant());
    }
    UICurrencyUpdater* Make(bool animateOnEnable = false)
    {
        // Built inactive and switched on last, so the animate-on-enable flag and the end listener
        // are in place before the updater is first enabled.
        auto* object = Engine::SceneObject::Create("Amount", nullptr, false);
        text = object->Add<Engine::Text>();
        auto* updater = object->Add<UICurrencyUpdater>();
        updater->m_animateOnEnable = animateOnEnable;
        updater->onAnimationEndEvent.AddOwned(updater, [this] { ++ends; });
        object->SetActive(true);
        return updater;
    }
    /// The shown text read back as a number.
    int Shown() const
    {
        std::string digits;
        for (const char c : text->text)
        {
            if (c != ',')
            {
                digits += c;
            }
        }
        // The minus sign is kept, so "-500" reads as -500. std::stoi throws if the text holds no
        // number, so a value must be shown first.
        return std::stoi(digits);
    }

    Engine::Text* text = nullptr;
    int ends = 0;
};

} // namespace

TEST_F(UICurrencyUpdaterTest, CountsTheWholeDifferenceInAboutItsDurationInStepsOfTheFrameTime)
{
    UICurrencyUpdater* updater = Make();
    updater->SetAmount(7000);
    updater->UpdateValue(100, 1100, true);
    updater->TriggerUpdate(1.0f);
    EXPECT_EQ(text->text, "7,000") << "counting starts at the end of the frame";

    // From the given start, not from what was shown; frames of 1/16 s: 62.5 units a frame.
    int previous = 100;
    int frames = 0;
    // The limit of 100 frames stops a count that never ends from hanging the test.
    while (updater->IsAnimating() && frames < 100)
    {
        Frames(1, 0.0625);
        ++frames;
        const int step = Shown() - previous;
        if (updater->IsAnimating())
        {
            // Whole numbers are shown, so a step of 62.5 appears as 62 or 63. The final frame is
            // left out here; the checks on the 16 frames and the end text cover it.
            EXPECT_TRUE(step == 62 || step == 63) << "frame " << frames << " stepped " << step;
        }
        previous = Shown();
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(text->text, "1,100");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(updater->currentDisplayedValue, 1100);
}

TEST_F(UICurrencyUpdaterTest, ARestartCountsOnFromTheValueReached)
{
    UICurrencyUpdater* updater = Make();
    updater->UpdateValue(0, 1000, true);
    updater->TriggerUpdate(1.0f);
    Frames(8, 0.0625);
    ASSERT_EQ(Shown(), 500);

    // Downwards now, over half a second: from 500, not from 0.
    updater->UpdateValue(0, -500, true);
    updater->TriggerUpdate(0.5f);
    // Four frames are 0.25 s, half the duration. Halfway from 500 to -500 is 0; a count from the
    // given 0 would show -250.
    Frames(4, 0.0625);
    EXPECT_EQ(Shown(), 0);
    Frames(4, 0.0625);
    EXPECT_EQ(text->text, "-500");
    EXPECT_EQ(ends, 1) << "the interrupted count never ended";
}

TEST_F(UICurrencyUpdaterTest, InactiveOrAlreadyShownTargetsStartNothing)
{
    UICurrencyUpdater* updater = Make();
    updater->SetAmount(5);
    updater->UpdateValue(5, 5000, false);
    updater->TriggerUpdate(1.0f);
    EXPECT_FALSE(updater->IsAnimating()) << "without animate the target counts as shown";

    updater->UpdateValue(5, 700, true);
    updater->sceneObject().SetActive(false);
    updater->TriggerUpdate(1.0f);
    EXPECT_FALSE(updater->IsAnimating());
    // The refused trigger must leave the old text alone; 700 may appear only once the object is
    // enabled.
    EXPECT_EQ(text->text, "5");
    // Enabled again without animate-on-enable: the target is shown at once.
    updater->sceneObject().SetActive(true);
    EXPECT_EQ(text->text, "700");
    EXPECT_EQ(ends, 0);
}

TEST_F(UICurrencyUpdaterTest, AnimateOnEnableCountsToTheTargetWhenShown)
{
    UICurrencyUpdater* updater = Make(true);
    updater->sceneObject().SetActive(false);
    updater->UpdateValue(0, 2000, true);
    updater->sceneObject().SetActive(true);
    EXPECT_TRUE(updater->IsAnimating());
    // TriggerUpdate is not called here: enabling alone starts the count, and one second of frames
    // must be enough to finish it.
    Frames(4, 0.25);
    EXPECT_EQ(text->text, "2,000");
    EXPECT_EQ(ends, 1);
}
