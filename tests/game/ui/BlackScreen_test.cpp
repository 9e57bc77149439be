/*
 * Checks the black fade cover by its image's alpha and active state after set numbers of frames.
 * The fixture boots the game, builds a screen with one child image and runs a frame before a test
 * begins. The static Show and Hide name no screen, so it matters that the singleton stays the
 * first one made.
 */
#include "game/ui/BlackScreen.h"

#include "engine/core/SceneObject.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;
using Orvane::UI::BlackScreen;

namespace
{

// A power of two, so frame times add up without rounding: 0.5 s is exactly four frames and 0.25 s
// two.
constexpr double kFrame = 0.125;

class BlackScreenTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        screen = Make("BlackScreen");
        Frames(1, kFrame);
    }
    BlackScreen* Make(const char* name)
    {
        auto* object = Engine::SceneObject::Create(name, nullptr, false);
        auto* made = object->Add<BlackScreen>();
        // Each call points `image` at the newest screen's picture, so after a second Make it no
        // longer belongs to `screen`.
        image = Engine::SceneObject::Create("Image", &object->transform())->Add<Engine::Image>();
        image->color = Engine::Color::Black();
        object->SetActive(true);
        return made;
    }

    BlackScreen* screen = nullptr;
    Engine::Image* image = nullptr;
};

} // namespace

TEST_F(BlackScreenTest, FadesInRaisingShowCompleteOnceThenFadesOutAndSwitchesOff)
{
    ASSERT_EQ(screen->m_image.Get(), image);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->sceneObject().IsSelfActive());

    int completes = 0;
    BlackScreen::onShowComplete().AddOwned(screen, [&completes] { ++completes; });
    BlackScreen::Show(0.5f);
    EXPECT_TRUE(image->sceneObject().IsSelfActive());
    Frames(3, kFrame);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_EQ(completes, 0);
    Frames(1, kFrame);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(completes, 1);

    BlackScreen::Hide(0.25f);
    Frames(1, kFrame);
    EXPECT_TRUE(image->sceneObject().IsSelfActive());
    Frames(1, kFrame);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->sceneObject().IsSelfActive());

    // The callback was cleared: a second show does not call it again.
    BlackScreen::Show(0.25f);
    Frames(2, kFrame);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(BlackScreenTest, ALaterBlackScreenDestroysItself)
{
    // A Ref, unlike a raw pointer, can still be asked whether its object exists after the screen
    // has destroyed itself.
    Engine::Ref<BlackScreen> second = Make("SecondBlackScreen");
    Frames(1, kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(BlackScreen::singleton(), screen);
}
