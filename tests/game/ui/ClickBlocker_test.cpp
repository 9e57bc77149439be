/*
 * Taps land on a full-screen cover, and the tests check what becomes of the button beneath it. By
 * default the button shakes and the tap is lost; with m_tapWaitsForScreen set, the tap is held and
 * pressed once when the panel takes taps again, provided the button can still be pressed and
 * nothing new covers it. Taps go through the real pointer router, and the held one is taken by the
 * fixture's own Frames, so time must be run with that.
 */
#include "game/ui/ClickBlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "game/app/ApplicationManager.h"
#include "game/fx/MotionAnimators.h"
#include "game/support/AppFixture.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Orvane;

namespace
{
constexpr double kFrame = 0.05;

class PlainPanel : public AUIPanel
{
};

/// A booted application with a canvas holding a panel: a button, and the panel's full-screen blocker
/// drawn over it, up.
class ClickBlockerTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Boot();
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->Add<Engine::RectTransform>()->Stretch();
        canvas->Add<Engine::Canvas>();
        auto* screen = Engine::SceneObject::Create("Panel", &canvas->transform());
        screen->Add<Engine::RectTransform>()->Stretch();
        panel = screen->Add<PlainPanel>();

        auto* object = Engine::SceneObject::Create("Button", &screen->transform(), false);
        auto* rect = object->Add<Engine::RectTransform>();
        // With anchors and hinge at the canvas corner, the button spans x 100 to 300 and y 100 to
        // 180. Tap's point (200, 140) is its centre.
        rect->anchorLow = rect->anchorHigh = rect->hinge = {0.0f, 0.0f};
        rect->anchorOffset = {100.0f, 100.0f};
        rect->size = {200.0f, 80.0f};
        object->Add<Engine::Image>();
        button = object->Add<PushButton>();
        button->onClick.AddOwned(button, [this] { ++clicks; });
        object->SetActive(true);

        // Made after the button under the same parent, so it is drawn over it. It starts active,
        // so taps stay blocked until a test calls SetCanClick(true).
        blocker = MakeCover("Blocker", screen);
        panel->m_blockClickGO = blocker;
        blocker->Add<ClickBlocker>();
        Frames(0.1);
    }

    /// A full-screen image over everything made before it under `parent`.
    static Engine::SceneObject* MakeCover(const char* name, Engine::SceneObject* parent)
    {
        auto* cover = Engine::SceneObject::Create(name, &parent->transform());
        cover->Add<Engine::RectTransform>()->Stretch();
        cover->Add<Engine::Image>()->color = Engine::Color::Clear();
        return cover;
    }
    void Tap()
    {
        Engine::PointerRouter& pointers = Engine::PointerRouter::Of(*m_runtime);
        pointers.PointerDown(0, {200.0f, 140.0f});
        pointers.PointerUp(0, {200.0f, 140.0f});
    }
    void Frames(double seconds)
    {
        // The margin absorbs rounding in the running sum, which could otherwise end just below
        // `seconds` and add a frame. Frames(0.1) runs two, at 0 and 0.05.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
        {
            m_runtime->Frame(kFrame);
            ClickBlocker::TakeHeldTap(); // as the UI manager does every frame
        }
    }
    bool Shaking() const
    {
        // The fixture adds no shake component, so a button that has none counts as still.
        const ShakeRectTfm* shake = button->sceneObject().Find<ShakeRectTfm>();
        return shake != nullptr && shake->isShaking();
    }

    AUIPanel* panel = nullptr;
    PushButton* button = nullptr;
    Engine::SceneObject* blocker = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(ClickBlockerTest, FindsTheInteractableButtonUnderTheBlockerOnly)
{
    EXPECT_EQ(ClickBlocker::ButtonUnder(*blocker, {200.0f, 140.0f}), button);
    EXPECT_EQ(ClickBlocker::ButtonUnder(*blocker, {500.0f, 500.0f}), nullptr) << "beside the button";
    // A second cover over the first is passed through, as the fade's veil over a screen's blocker.
    auto* veil = MakeCover("Veil", &panel->sceneObject());
    veil->Add<ClickBlocker>();
    Frames(0.05);
    EXPECT_EQ(ClickBlocker::ButtonUnder(*veil, {200.0f, 140.0f}), button);
    button->SetIsInteractable(false);
    EXPECT_EQ(ClickBlocker::ButtonUnder(*blocker, {200.0f, 140.0f}), nullptr) << "it could not be pressed";
}

TEST_F(ClickBlockerTest, AButtonThatCannotWaitShakesAndIsNotPressed)
{
    Tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Shaking()) << "the refusal shows";
    panel->SetCanClick(true);
    // Long enough for the shake to end and for a wrongly held tap to show up as a late click.
    Frames(1.0);
    EXPECT_EQ(clicks, 0) << "nor later";
    EXPECT_FALSE(Shaking());
    Tap();
    EXPECT_EQ(clicks, 1) << "the screen takes taps again";
}

TEST_F(ClickBlockerTest, AWaitingTapIsPressedOnceWhenTheScreenTakesTapsIfItIsStillMeant)
{
    struct Case
    {
        const char* what;
        int taps;
        std::function<void()> meanwhile;
        int clicks;
    };
    // The 2 s wait outlasts a held tap, while the 0.1 s after each ordinary tap does not. The
    // popup is a cover without a ClickBlocker, so unlike the veil above it is not looked through
    // and stops the press.
    const Case cases[] = {
        {"one tap", 1, [] {}, 1},
        {"taps again and again: the last one, once", 3, [] {}, 1},
        {"the button cannot be pressed any more", 1, [this] { button->SetIsInteractable(false); }, 0},
        {"the button went", 1, [this] { button->sceneObject().SetActive(false); }, 0},
        {"the change took too long", 1, [this] { Frames(2.0); }, 0},
        {"something else came over it", 1, [this] { MakeCover("Popup", &panel->sceneObject()); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one button and panel, and earlier ones leave the button disabled or
        // inactive and the panel open, so everything is put back before the first tap.
        clicks = 0;
        button->m_tapWaitsForScreen = true;
        button->SetIsInteractable(true);
        button->sceneObject().SetActive(true);
        panel->SetCanClick(false);
        for (int i = 0; i < c.taps; ++i)
        {
            Tap();
            Frames(0.1);
        }
        EXPECT_EQ(clicks, 0) << "not while the screen changes";
        EXPECT_EQ(ClickBlocker::heldButton(), button);
        EXPECT_FALSE(Shaking());
        // Runs after the tap is held but before the panel opens, so the button has to be judged
        // again at the moment of the press.
        c.meanwhile();
        panel->SetCanClick(true);
        Frames(0.5);
        EXPECT_EQ(clicks, c.clicks);
        // The held tap is gone in every case, including those where it was dropped without a
        // click.
        EXPECT_EQ(ClickBlocker::heldButton(), nullptr);
        // A popup left behind would cover the button in whatever case follows.
        for (int i = 0; i < panel->transform().ChildCount(); ++i)
        {
            Engine::SceneObject& child = panel->transform().GetChild(i)->sceneObject();
            if (child.Name() == "Popup")
            {
                Engine::Destroy(&child);
            }
        }
        Frames(0.1);
    }
}
