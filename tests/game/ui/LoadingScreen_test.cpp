/*
 * Checks the loading screen in its two uses, as a timed splash and as a plain screen with a text,
 * and that one instance serves the whole run. The static calls act on the singleton, and the tests
 * read the parts that Make wired to it. While the splash is up it has priority: only
 * HideSplashScreen ends it, and not before the configured duration.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;
using Orvane::UI::LoadingScreen;

namespace
{

constexpr double kFrame = 0.125;

class LoadingScreenTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The timings in the splash test are counted against these 2 s.
        BootAndLoad([](ApplicationManager& app) { app.m_gameConfig.application.splashScreenDuration = 2; });
        screen = Make("LoadingScreen");
    }
    LoadingScreen* Make(const char* name)
    {
        // Inactive until the parts are assigned, so the component finds them all when it wakes.
        // Activation then hides the screen again.
        auto* object = Engine::SceneObject::Create(name, nullptr, false);
        auto* made = object->Add<LoadingScreen>();
        made->m_viewPortFront =
            Engine::SceneObject::Create("Front", &object->transform())->Add<Engine::Image>();
        made->m_viewPortBack =
            Engine::SceneObject::Create("Back", &object->transform())->Add<Engine::Image>();
        made->m_loader = Engine::SceneObject::Create("Loader", &object->transform(), false);
        made->m_loadingText = Engine::SceneObject::Create("Text", &object->transform())->Add<Engine::Text>();
        made->m_splashScreen = "splash";
        object->SetActive(true);
        return made;
    }
    // Looks at the object's own switch, which the component turns off itself when it hides.
    bool Shown() const { return screen->sceneObject().IsSelfActive(); }

    LoadingScreen* screen = nullptr;
};

} // namespace

TEST_F(LoadingScreenTest, TheSplashIgnoresHideAndGoesOnlyAfterItsDuration)
{
    EXPECT_EQ(LoadingScreen::singleton(), screen);
    EXPECT_FALSE(Shown()) << "hidden from creation";

    LoadingScreen::ShowSplashScreen();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->m_viewPortFront->sprite, "splash");
    Frames(4, kFrame);
    LoadingScreen::Hide();
    EXPECT_TRUE(Shown()) << "Hide is refused while the splash is up";

    // Asked to go 0.5 s after it came: it stays until 2 s after it came, then fades for 0.2 s.
    LoadingScreen::HideSplashScreen();
    Frames(11, kFrame); // 1.875 s
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->m_viewPortFront->color.a, 1.0f);
    EXPECT_EQ(screen->m_viewPortBack->color.a, 1.0f);
    Frames(4, kFrame); // 2.375 s: the 0.2 s fade is over
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(screen->m_splashScreenActivated);
    EXPECT_FALSE(screen->m_viewPortFront->sceneObject().IsSelfActive());
    EXPECT_FALSE(screen->m_viewPortBack->sceneObject().IsSelfActive());
    // Make created the loader switched off, so it is the screen that turned it on, ready for
    // ordinary loading.
    EXPECT_TRUE(screen->m_loader->IsSelfActive());

    // After the splash, Show and Hide work.
    LoadingScreen::Show("Loading...");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->m_loadingText->text, "Loading...");
    // No frame runs between Hide and the check: outside the splash, hiding takes effect at once.
    LoadingScreen::Hide();
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingScreenTest, OneInstanceSurvivesSceneLoadsAndALaterOneDestroysItself)
{
    // Boot registered this empty scene. The flush performs the load now, so an instance tied to
    // the first scene would be gone by the next check.
    m_runtime->LoadScene("Other");
    m_runtime->FlushSceneLoad();
    Frames(1, kFrame);
    ASSERT_EQ(LoadingScreen::singleton(), screen);

    Engine::Ref<LoadingScreen> second = Make("SecondLoadingScreen");
    Frames(1, kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(LoadingScreen::singleton(), screen);
    // The static call must still reach the first instance after the second one has come and gone.
    LoadingScreen::Show("Still me");
    EXPECT_EQ(screen->m_loadingText->text, "Still me");
}
