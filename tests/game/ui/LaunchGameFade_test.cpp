/*
 * Checks the opaque cover that hides the game until a level is loaded, then fades away and
 * switches itself off. The test raises the level event by hand and samples the alpha over time.
 */
#include "game/ui/LaunchGameFade.h"

#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

constexpr double kFrame = 0.05;

class LaunchGameFadeTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        cover = Engine::SceneObject::Create("LaunchGameFade", nullptr, false);
        image = cover->Add<Engine::Image>();
        // The authored alpha is 0, so an opaque reading can only come from the fade itself.
        image->color = {0.1f, 0.2f, 0.3f, 0.0f};
        auto* fade = cover->Add<LaunchGameFade>();
        fade->m_img = image;
        fade->m_levelLoaded = &GameManager::onLevelLoaded();
        cover->SetActive(true);
    }

    Engine::SceneObject* cover = nullptr;
    Engine::Image* image = nullptr;
};

} // namespace

TEST_F(LaunchGameFadeTest, StaysOpaqueUntilTheLevelIsLoadedThenFadesFromDelayToDelayPlusDuration)
{
    EXPECT_EQ(image->color.a, 1.0f) << "opaque from creation, whatever its authored alpha";
    Frames(20, kFrame);
    EXPECT_EQ(image->color.a, 1.0f) << "nothing happens before a level is loaded";

    GameManager::onLevelLoaded().Raise();
    // The expected values fit a 0.15 s delay and a 0.5 s linear fade: at 0.25 s, (0.25 - 0.15) /
    // 0.5 = 0.2 is gone; at 0.60 s, 0.9; and all of it by 0.65 s.
    Frames(2, kFrame); // 0.10 s
    EXPECT_EQ(image->color.a, 1.0f);
    Frames(3, kFrame); // 0.25 s: a fifth into a linear fade
    EXPECT_NEAR(image->color.a, 0.8f, 0.02f);
    Frames(7, kFrame); // 0.60 s
    EXPECT_NEAR(image->color.a, 0.1f, 0.02f);
    EXPECT_TRUE(cover->IsSelfActive());
    Frames(2, kFrame); // 0.70 s
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(cover->IsSelfActive()) << "gone once faded";
}
