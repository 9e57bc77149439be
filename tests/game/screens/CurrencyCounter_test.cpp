/*
 * Checks how a currency counter counts, bursts, slides, fades, shakes and formats its amount.
 * CounterFixture builds the counter with its texts, icon, particles and canvas group and fixes the
 * culture, so the expected strings do not depend on the machine. A test sets a start value with
 * SetCurrencyInstant, asks for a change, then advances in steps of 1/8 s and compares the state at
 * known moments. Many checks sit before the first step on purpose, as they cover what must be
 * right in the frame of the call.
 */
#include "game/screens/CurrencyCounter.h"

#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "game/screens/CounterFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

class CurrencyCounterTest : public CounterFixture
{
};

// The comparison is exact, so a pulse or punch has to put the scale back to 1 and not just near
// it.
bool IsUnitScale(const Engine::Component& component)
{
    return component.transform().localScale() == Engine::Vector3::One();
}

} // namespace

TEST_F(CurrencyCounterTest, CountsLinearlyToTheNewTotalOverTheDurationOfItsKind)
{
    struct Case
    {
        float from;
        std::uint64_t to;
        // In seconds; -1 leaves the choice to the counter, which takes its gain or loss timer by
        // the direction of the change.
        float time;
        int frames; // of 1/8 s until it lands
        const char* startText;
        const char* endText;
        bool loopParticles;
    };
    const Case cases[] = {
        // A gain takes defaultCounterGainTimer (1.5 s) and plays the loop particles.
        {100.0f, 1300, -1.0f, 12, "100", "1.3K", true},
        // A loss takes defaultCounterLooseTimer (1 s), without them.
        {1300.0f, 100, -1.0f, 8, "1.3K", "100", false},
        // An explicit duration applies to both.
        {0.0f, 5000, 0.5f, 4, "0", "5K", true},
        {5000.0f, 0, 0.25f, 2, "5K", "0", false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index);
        CounterParts parts = Counter(("Counter" + std::to_string(index++)).c_str());
        CurrencyCounter& counter = *parts.counter;
        // The true asks for the short form, so 1300 reads 1.3K. With false the pattern writes the
        // number in full, as in the tests that expect 2500 or 1,234.
        counter.SetCurrencyInstant(c.from, "", true, "0");
        counter.UpdateDisplay(c.to, "", c.time, true, "0");
        // The frame it is asked for shows the start value.
        EXPECT_EQ(counter.CounterText(), c.startText);
        EXPECT_EQ(parts.shadowText->text, c.startText);
        EXPECT_EQ(parts.loopParticles->isPlaying(), c.loopParticles);

        // Stops one frame before the landing, where the count must still be running.
        Step(c.frames - 1);
        const float inc = static_cast<float>(c.to) - c.from;
        const float share = static_cast<float>(c.frames - 1) / static_cast<float>(c.frames);
        // For the first case 11 of 12 frames have run: 100 + 11/12 * 1200 = 1200. For the loss
        // from 1300 to 100 the increment is negative: 1300 - 7/8 * 1200 = 250.
        EXPECT_FLOAT_EQ(counter.currentCurrency(), c.from + share * inc);
        EXPECT_TRUE(counter.IsCounting());
        EXPECT_FALSE(IsUnitScale(*parts.text)) << "pulses while counting";

        Step();
        // Compared exactly, since the last step must set the target itself and leave no rounding
        // error behind.
        EXPECT_EQ(counter.currentCurrency(), static_cast<float>(c.to));
        EXPECT_EQ(counter.CounterText(), c.endText);
        EXPECT_EQ(parts.shadowText->text, c.endText);
        EXPECT_FALSE(counter.IsCounting());
        EXPECT_TRUE(IsUnitScale(*parts.text));
        EXPECT_TRUE(IsUnitScale(*parts.icon));
        EXPECT_FALSE(parts.loopParticles->isPlaying());
        EXPECT_EQ(parts.burstParticles->playCount(), 0) << "no end burst unless asked";
    }
}

TEST_F(CurrencyCounterTest, SmallChangesLandAtOnceWithABurstAndParticlesOnlyForGains)
{
    struct Case
    {
        float from;
        std::uint64_t to;
        int burstPlays;
    };
    // A gain of 3, a loss of 3 and no change at all. None of them starts a count, and only the
    // gain plays the burst particles.
    const Case cases[] = {{10.0f, 13, 1}, {10.0f, 7, 0}, {10.0f, 10, 0}};
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index);
        CounterParts parts = Counter(("Counter" + std::to_string(index++)).c_str());
        parts.counter->SetCurrencyInstant(c.from, "", true, "0");
        parts.counter->UpdateDisplay(c.to, "", -1.0f, true, "0");
        EXPECT_EQ(parts.counter->CounterText(), std::to_string(c.to));
        EXPECT_FALSE(parts.counter->IsCounting());
        EXPECT_EQ(parts.burstParticles->playCount(), c.burstPlays);
        EXPECT_EQ(parts.loopParticles->playCount(), 0);
        // The text is already final, but the punch needs a frame before it shows in the scale.
        Step();
        EXPECT_FALSE(IsUnitScale(*parts.text)) << "the burst punches the text";
        EXPECT_FALSE(IsUnitScale(*parts.icon)) << "and the icon";
        // Five frames have now run, 0.625 s in all, longer than the punch.
        Step(4);
        EXPECT_TRUE(IsUnitScale(*parts.text)) << "the punch settles within its 0.4 s";
    }
}

TEST_F(CurrencyCounterTest, AChangeMidCountRestartsFromTheValueReached)
{
    // Turns on the burst at the end of a count, so that the number of bursts tells how many counts
    // landed.
    CounterParts parts = Counter("Counter", [](CurrencyCounter& c) { c.m_useEndLoopBurst = true; });
    CurrencyCounter& counter = *parts.counter;
    counter.SetCurrencyInstant(0.0f, "", false, "0");
    counter.UpdateDisplay(1000, "", 1.0f, false, "0");
    // Half of the 1 s count, so half of the 1000.
    Step(4);
    ASSERT_FLOAT_EQ(counter.currentCurrency(), 500.0f);
    ASSERT_EQ(counter.CounterText(), "500");

    // Not from the old start (0), nor from the old target (1000).
    counter.UpdateDisplay(2500, "", 1.0f, false, "0");
    EXPECT_EQ(counter.CounterText(), "500");
    Step(4);
    // Halfway from 500 to 2500. Starting from 0 would give 1250 here, and starting from 1000 would
    // give 1750.
    EXPECT_FLOAT_EQ(counter.currentCurrency(), 1500.0f);
    Step(3);
    EXPECT_TRUE(counter.IsCounting());
    Step();
    EXPECT_EQ(counter.CounterText(), "2500");
    // The first count would have landed four frames after the change; a second burst would mean
    // that it had kept running beside the new one.
    EXPECT_EQ(parts.burstParticles->playCount(), 1) << "the end burst of the count that landed";
}

TEST_F(CurrencyCounterTest, DisablingMidCountKeepsTheValueReachedAndResetsScaleAndColour)
{
    CounterParts parts = Counter();
    CurrencyCounter& counter = *parts.counter;
    counter.SetCurrencyInstant(0.0f, "", true, "0");
    // Changes the text's colour, so that the reset on disabling has a colour to restore as well as
    // a scale.
    counter.ShakeFx();
    counter.UpdateDisplay(8000, "", 1.0f, true, "0");
    // Three of eight frames: 3/8 of 8000 is 3000.
    Step(3);
    ASSERT_EQ(counter.CounterText(), "3K");
    ASSERT_FALSE(IsUnitScale(*parts.text));

    counter.sceneObject().SetActive(false);
    // No frame runs after the deactivation, so the clean-up has to happen within it.
    EXPECT_EQ(counter.CounterText(), "3K");
    EXPECT_TRUE(IsUnitScale(*parts.text));
    EXPECT_TRUE(IsUnitScale(*parts.icon));
    EXPECT_EQ(parts.text->color, kCounterTextColor);
    EXPECT_FALSE(parts.loopParticles->isPlaying());

    counter.sceneObject().SetActive(true);
    // Ten frames are 1.25 s, enough for the 1 s count to reach 8K if it went on.
    Step(10);
    EXPECT_EQ(counter.CounterText(), "3K") << "the count does not resume";
    EXPECT_FLOAT_EQ(counter.currentCurrency(), 3000.0f);
}

TEST_F(CurrencyCounterTest, SlidesBetweenItsLaidOutPlaceAndTheHiddenOffset)
{
    CounterParts parts = Counter("Counter",
                                 [](CurrencyCounter& c)
                                 {
                                     c.m_hiddenOffset = {0.0f, 200.0f};
                                     c.m_useFade = true;
                                 });
    CurrencyCounter& counter = *parts.counter;
    counter.SetVisible(false, true);
    // The hidden place is the laid-out one plus the offset: y is -100 + 200 = 100.
    EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f, 100.0f}));
    EXPECT_EQ(parts.group->alpha, 0.0f);

    counter.SetVisible(true, false);
    Step(2);
    // Out-quad at half time has covered three quarters of the way.
    EXPECT_NEAR(parts.bar->anchorOffset.y, -50.0f, 0.01f);
    EXPECT_GT(parts.group->alpha, 0.0f);
    Step(2);
    EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f, -100.0f}));
    EXPECT_EQ(parts.group->alpha, 1.0f);
    // Entry 0 holds the hidden place and entry 1 the shown one, both fixed when the anchors were
    // taken.
    EXPECT_EQ(counter.AnchorPosArray()[0], (Engine::Vector3{40.0f, 100.0f, 0.0f}));
    EXPECT_EQ(counter.AnchorPosArray()[1], (Engine::Vector3{40.0f, -100.0f, 0.0f}));

    // A hide asked mid-slide turns back from where it is.
    counter.SetVisible(false, false);
    Step(1);
    counter.SetVisible(true, false);
    // A full slide takes four frames, so the bar must be back by now. It has to return to the
    // stored place: taking the position reached mid-slide as the new one would leave it off -100.
    Step(4);
    EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f, -100.0f}));
}

TEST_F(CurrencyCounterTest, DynamicWidthHidesByTheCurrentWidthAwayFromTheOffsetsSide)
{
    struct Case
    {
        float offsetX;
        float hiddenX;
    };
    // Bar at x 40 with a width that changed to 260 after the anchors were taken.
    const Case cases[] = {{500.0f, 40.0f - 260.0f}, {-500.0f, 40.0f + 260.0f}};
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index);
        CounterParts parts = Counter(("Counter" + std::to_string(index++)).c_str(),
                                     [&c](CurrencyCounter& counter)
                                     {
                                         counter.m_hiddenOffset = {c.offsetX, 0.0f};
                                         counter.m_useDynamicWidthOffset = true;
                                     });
        // Takes the anchors now, while the bar still has its built width of 300. The change to 260
        // below then shows that hiding reads the width when it is asked to.
        parts.counter->Init();
        parts.bar->size.x = 260.0f;
        parts.counter->SetVisible(false, true);
        EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{c.hiddenX, -100.0f}));
        parts.counter->SetVisible(true, true);
        EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f, -100.0f}));
        // Jumping to the hidden place uses the stored offset, not the width.
        parts.counter->ResetToHiddenPos();
        // The full offset applies again: 540 in the first case and -460 in the second.
        EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f + c.offsetX, -100.0f}));
    }
}

TEST_F(CurrencyCounterTest, WithoutAnOffsetItNeverMoves)
{
    CounterParts parts = Counter("Counter", [](CurrencyCounter& c) { c.m_useFade = true; });
    // The offset is left unset, so the fade is the only effect that hiding can have.
    parts.counter->SetVisible(false, false);
    Step(4);
    EXPECT_EQ(parts.bar->anchorOffset, (Engine::Vector2{40.0f, -100.0f}));
    EXPECT_EQ(parts.group->alpha, 0.0f);
    // Fade alone brings the alpha back, without going through SetVisible.
    parts.counter->Fade(true);
    Step(4);
    EXPECT_EQ(parts.group->alpha, 1.0f);
}

TEST_F(CurrencyCounterTest, ShakeFollowsItsCurveAndTheTextColourReturns)
{
    CounterParts parts =
        Counter("Counter",
                [](CurrencyCounter& c)
                {
                    // Out to the force and back: the authored wobble.
                    c.m_shakeCurveX = Engine::Curve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
                    c.m_shakeDuration = 1.0f;
                });
    parts.counter->ShakeFx();
    EXPECT_EQ(parts.text->color, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    Step(4);
    // Half of the 1 s shake, where the curve peaks at 1 and the offset equals the full force of
    // 20.
    EXPECT_NEAR(parts.shake->anchorOffset.x, 20.0f, 0.01f);
    // The red set at the start is still on its way back to the text's own colour.
    EXPECT_NE(parts.text->color, kCounterTextColor);
    Step(4);
    EXPECT_NEAR(parts.shake->anchorOffset.x, 0.0f, 0.01f);
    EXPECT_EQ(parts.text->color, kCounterTextColor);
}

TEST_F(CurrencyCounterTest, FormatsWithItsPrefixAndPatternAndShowsTheLargestAmount)
{
    CounterParts parts = Counter();
    parts.counter->SetCurrencyInstant(1234.0f, "x", true, "0");
    // The prefix comes first and the short form keeps three digits: 1234 becomes 1.23K.
    EXPECT_EQ(parts.counter->CounterText(), "x1.23K");
    parts.counter->SetCurrencyInstant(1234.0f, "+", false, "#,0");
    EXPECT_EQ(parts.counter->CounterText(), "+1,234");
    // 2^64 is a float: it must show the largest amount, not an overflowed one.
    parts.counter->SetCurrencyInstant(static_cast<float>(std::numeric_limits<std::uint64_t>::max()), "", true,
                                      "0");
    // The largest amount is 18,446,744,073,709,551,615, which is 18.4 in units of 10^18.
    EXPECT_EQ(parts.counter->CounterText(), "18.4Qi");

    // A duration of 0 lands on the count's first step, the frame it is asked for.
    parts.counter->SetCurrencyInstant(0.0f, "", true, "0");
    parts.counter->UpdateDisplay(5000, "", 0.0f, true, "0");
    EXPECT_EQ(parts.counter->CounterText(), "5K");
    EXPECT_FALSE(parts.counter->IsCounting());
}
