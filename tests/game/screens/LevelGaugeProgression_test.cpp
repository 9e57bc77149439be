/*
 * Puts a level gauge together by hand, with two labels and a filled image, and checks where its
 * texts go and that the fill stays between 0 and 1.
 */
#include "game/screens/LevelGaugeProgression.h"

#include "engine/core/SceneObject.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
class LevelGaugeProgressionTest : public AppFixture
{
};
} // namespace

TEST_F(LevelGaugeProgressionTest, WritesBothLabelsAndKeepsTheFillInRange)
{
    BootAndLoad();
    auto* object = Engine::SceneObject::Create("LevelGauge");
    auto* gauge = object->Add<LevelGaugeProgression>();
    auto* current = Engine::SceneObject::Create("Current", &object->transform())->Add<Engine::Text>();
    auto* next = Engine::SceneObject::Create("Next", &object->transform())->Add<Engine::Text>();
    gauge->m_levelTextArray = {current, next};
    gauge->m_gaugeImg = Engine::SceneObject::Create("Fill", &object->transform())->Add<Engine::Image>();
    gauge->m_gaugeImg->type = Engine::Image::Type::Filled;

    gauge->SetTexts("12", "13");
    EXPECT_EQ(current->text, "12");
    EXPECT_EQ(next->text, "13");

    // Pairs of input and expected fill: 1.7 is held at 1 and -0.2 at 0. NaN must give 0, and it
    // needs care because every ordered comparison with it is false, so a simple clamp can let it
    // through.
    const float cases[][2] = {{0.4f, 0.4f}, {0.0f, 0.0f},  {1.0f, 1.0f},
                              {1.7f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases)
    {
        gauge->UpdateGauge(c[0]);
        EXPECT_EQ(gauge->m_gaugeImg->fillFraction, c[1]) << c[0];
    }

    // A gauge built with one label only writes that one.
    gauge->m_levelTextArray = {current};
    // The second text has no label to go to and is dropped; the detached label keeps its 13.
    gauge->SetTexts("20", "21");
    EXPECT_EQ(current->text, "20");
    EXPECT_EQ(next->text, "13");
}
