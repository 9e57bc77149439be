/*
 * Drives a MoneyTopCanvas over two real counters and checks what the player would see: the texts,
 * the bar offsets and the running amounts. BuildBar must come first in a test, since it saves 1234
 * soft and 56 hard coins and wires the counters before anything wakes. Changes then enter through
 * SetVisible or ApplicationManager, and Step lets the slides and counts advance.
 */
#include "game/screens/MoneyTopCanvas.h"

#include "game/app/ApplicationManager.h"
#include "game/screens/CounterFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

class MoneyTopCanvasTest : public CounterFixture
{
protected:
    /// The bar with both counters, each sliding 200 units up when hidden; the hard one switched on or off.
    void BuildBar(bool hardCounterOn)
    {
        Datas().SetSoftCurrency(1234);
        Datas().SetHardCurrency(56);
        auto* object = Engine::SceneObject::Create("MoneyTopCanvas", nullptr, false);
        const auto slides = [](CurrencyCounter& c) { c.m_hiddenOffset = {0.0f, 200.0f}; };
        soft = BuildCounter("SoftCounter", &object->transform(), slides);
        hard = BuildCounter("HardCounter", &object->transform(), slides);
        // Switched before the canvas is added and started, because the canvas decides at its start
        // whether to listen for this counter.
        hard.counter->sceneObject().SetActive(hardCounterOn);
        top = object->Add<MoneyTopCanvas>();
        top->m_softCounter = soft.counter;
        top->m_hardCounter = hard.counter;
        object->SetActive(true);
        Step();
    }

    // Hidden lies 200 units above shown, matching the slide offset given to the counters: -100 +
    // 200 = 100.
    static constexpr Engine::Vector2 kShown{40.0f, -100.0f};
    static constexpr Engine::Vector2 kHidden{40.0f, 100.0f};
    MoneyTopCanvas* top = nullptr;
    CounterParts soft;
    CounterParts hard;
};

} // namespace

TEST_F(MoneyTopCanvasTest, ShowingSetsTheSavedAmountsAndSlidesBothCountersIn)
{
    BuildBar(true);
    EXPECT_FALSE(top->Visible());
    EXPECT_EQ(soft.bar->anchorOffset, kHidden) << "hidden at once at creation";
    EXPECT_EQ(hard.bar->anchorOffset, kHidden);

    top->SetVisible(true);
    EXPECT_TRUE(top->Visible());
    EXPECT_EQ(soft.counter->CounterText(), "1.23K");
    EXPECT_EQ(hard.counter->CounterText(), "56");
    Step(4);
    EXPECT_EQ(soft.bar->anchorOffset, kShown);
    EXPECT_EQ(hard.bar->anchorOffset, kShown);

    Datas().SetSoftCurrency(99);
    top->SetVisible(false);
    EXPECT_EQ(soft.counter->CounterText(), "99") << "hiding also refreshes the amount";
    Step(4);
    EXPECT_EQ(soft.bar->anchorOffset, kHidden);
}

TEST_F(MoneyTopCanvasTest, CurrencyChangesCountFromTheShownValueToTheNewTotal)
{
    BuildBar(true);
    top->SetVisible(true);
    ApplicationManager::AddSoftCurrency(1000);
    ApplicationManager::RemoveHardCurrency(16);
    // No step has run since the change, so the texts still show the amounts the count starts from.
    EXPECT_EQ(soft.counter->CounterText(), "1.23K");
    EXPECT_EQ(hard.counter->CounterText(), "56");
    Step(6);
    // Half of the 1.5 s gain; three quarters of the 1 s loss.
    EXPECT_FLOAT_EQ(soft.counter->currentCurrency(), 1734.0f);
    EXPECT_FLOAT_EQ(hard.counter->currentCurrency(), 44.0f);
    Step(2);
    EXPECT_EQ(hard.counter->CounterText(), "40");
    Step(4);
    EXPECT_EQ(soft.counter->CounterText(), "2.23K");
    EXPECT_FALSE(soft.counter->IsCounting());
}

TEST_F(MoneyTopCanvasTest, ASwitchedOffHardCounterIsNeverTouched)
{
    BuildBar(false);
    top->SetVisible(true);
    ApplicationManager::AddHardCurrency(100);
    // The bar's own methods are called too, so the counter stays untouched whichever way a change
    // arrives.
    top->UpdateHardDisplay(500);
    top->ShakeHardDisplay();
    Step(12);
    EXPECT_EQ(hard.counter->CounterText(), "");
    EXPECT_EQ(hard.bar->anchorOffset, kShown) << "never hidden nor shown";
    EXPECT_EQ(hard.text->color, kCounterTextColor);
    EXPECT_EQ(soft.counter->CounterText(), "1.23K");

    // Switched on later, it still hears nothing: the subscription was decided at start.
    hard.counter->sceneObject().SetActive(true);
    ApplicationManager::AddHardCurrency(100);
    Step(12);
    EXPECT_EQ(hard.counter->CounterText(), "");
}
