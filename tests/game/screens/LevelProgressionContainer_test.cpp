/*
 * Checks the row of level slots that shows progress through the current world, with previews of
 * this world and the next. SetUp builds the container by hand, and the tests then set a number of
 * finished levels and read colours, sprites and sizes back. With four slots, the count divided by
 * 4 gives the world and the remainder gives the current slot. Frames moves time on for the blink,
 * which runs on the current slot alone.
 */
#include "game/screens/LevelProgressionContainer.h"

#include "engine/core/SceneObject.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

constexpr double kFrame = 0.125;
const Engine::Color kDone{0.2f, 0.8f, 0.3f, 1.0f};
const Engine::Color kCurrent{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color kBlink{1.0f, 0.6f, 0.0f, 1.0f};
const Engine::Color kToCome{0.4f, 0.4f, 0.4f, 1.0f};

/// Four level slots, three world sprites, as the menu's layout builds them.
class LevelProgressionContainerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        // Created inactive, so the arrays below are filled before the container is switched on at
        // the end of SetUp.
        auto* object = Engine::SceneObject::Create("LevelProgressionContainer", nullptr, false);
        container = object->Add<LevelProgressionContainer>();
        for (int i = 0; i < 4; ++i)
        {
            auto* slot = Engine::SceneObject::Create("Slot" + std::to_string(i), &object->transform());
            container->m_levelLayoutElementArray.emplace_back(slot->Add<Engine::RectTransform>());
            container->m_fillImgArray.emplace_back(
                Engine::SceneObject::Create("Fill", &slot->transform())->Add<Engine::Image>());
            container->m_strokeImgArray.emplace_back(
                Engine::SceneObject::Create("Stroke", &slot->transform())->Add<Engine::Image>());
            container->m_bonusIconGOArray.emplace_back(
                Engine::SceneObject::Create("Bonus", &slot->transform()));
        }
        // Two images for three sprites: the first shows the current world, the second the one
        // after it.
        for (int i = 0; i < 2; ++i)
        {
            container->m_worldPreviewImgArray.emplace_back(
                Engine::SceneObject::Create("Preview" + std::to_string(i), &object->transform())
                    ->Add<Engine::Image>());
        }
        // The order matters, as the container picks by index: 0 done, 1 current, 2 the blink's far
        // colour, 3 still to come.
        container->m_fillColors = {kDone, kCurrent, kBlink, kToCome};
        container->m_worldPreviewSpriteArray = {"world_sea", "world_ice", "world_lava"};
        container->m_strokeSpriteArray = {"stroke", "stroke_bonus"};
        object->SetActive(true);
    }
    Engine::Image& Fill(int i) const { return *container->m_fillImgArray[static_cast<std::size_t>(i)]; }
    const std::string& Preview(int i) const
    {
        return container->m_worldPreviewImgArray[static_cast<std::size_t>(i)]->sprite;
    }

    LevelProgressionContainer* container = nullptr;
};

} // namespace

// 5 / 4 = 1 gives the second world, and the remainder 1 the second slot. Slot 0 is done, slots 2
// and 3 are still to come.
TEST_F(LevelProgressionContainerTest, FiveLevelsDoneShowTheSecondWorldWithItsSecondSlotCurrent)
{
    Datas().SetTotalLevelDoneCount(5);
    container->UpdateProgress();
    EXPECT_EQ(Preview(0), "world_ice");
    EXPECT_EQ(Preview(1), "world_lava");
    EXPECT_EQ(Fill(0).color, kDone);
    // No frame has run yet, so the blink is still at its starting colour.
    EXPECT_EQ(Fill(1).color, kCurrent);
    EXPECT_EQ(Fill(2).color, kToCome);
    EXPECT_EQ(Fill(3).color, kToCome);
    for (int i = 0; i < 4; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        // Slot 1 alone has the bonus look here: width 50 instead of 30, the second stroke sprite
        // and its icon switched on.
        const bool bonus = i == 1;
        EXPECT_EQ(container->m_levelLayoutElementArray[index]->size.x, bonus ? 50.0f : 30.0f) << i;
        EXPECT_EQ(container->m_strokeImgArray[index]->sprite, bonus ? "stroke_bonus" : "stroke") << i;
        EXPECT_EQ(container->m_bonusIconGOArray[index]->IsSelfActive(), bonus) << i;
    }

    // The current slot blinks to colour 2 over 0.7 s and back, for ever.
    Frames(7, kFrame); // 0.875 s: 0.175 s on the way back
    // 0.175 s of the 0.7 s way back is a quarter, which leaves 0.75 of the blink colour: green 1 -
    // 0.75 * 0.4 = 0.7 and blue 1 - 0.75 = 0.25. Red is 1 in both colours and would show nothing.
    const Engine::Color expected = Engine::Color::Lerp(kCurrent, kBlink, 0.75f);
    EXPECT_NEAR(Fill(1).color.g, expected.g, 0.02f);
    EXPECT_NEAR(Fill(1).color.b, expected.b, 0.02f);
    EXPECT_EQ(Fill(0).color, kDone) << "only the current slot blinks";
}

TEST_F(LevelProgressionContainerTest, WorldsWrapAroundAndAnUpdateMovesTheBlink)
{
    struct Case
    {
        int done;
        const char* preview0;
        const char* preview1;
        int current;
    };
    // 11 levels: 11 / 4 = 2 is the last world, so the second preview wraps to the first sprite,
    // and the remainder 3 is the last slot. 12 levels: world 3 wraps to 0, and slot 0 is current
    // again.
    const Case cases[] = {{0, "world_sea", "world_ice", 0},
                          {11, "world_lava", "world_sea", 3},
                          {12, "world_sea", "world_ice", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.done);
        // Takes the count directly, without the saved total. The same container serves all three
        // cases, so the blink has to leave its old slot: slot 0 must turn done at 11 levels, and
        // slot 3 must turn to come at 12.
        container->ShowProgress(c.done);
        EXPECT_EQ(Preview(0), c.preview0);
        EXPECT_EQ(Preview(1), c.preview1);
        // 0.25 s is about a third of the way to the blink colour, enough to tell the current slot
        // from a still one.
        Frames(2, kFrame);
        for (int i = 0; i < 4; ++i)
        {
            if (i == c.current)
            {
                EXPECT_NE(Fill(i).color, kCurrent) << "blinking";
            }
            else
            {
                EXPECT_EQ(Fill(i).color, i < c.current ? kDone : kToCome) << i;
            }
        }
    }
}
