/*
 * Drives a swipeable paged view through a real Runtime and checks where its pages sit, which of
 * them are active, which dots are lit and which page changes it reports. SetUp builds the scene
 * and runs one frame; the tests then act through PointerRouter or the view's own calls and step
 * frames by hand at 1/60 of a second. Shown reads page activity, Lit reads dot colours, and
 * changes gathers the reported pages in order, so tests compare the whole history and not single
 * events.
 */
#include "engine/ui/PagedView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace
{
/// A 600x400 view in the middle of the 1080x1920 screen with three pages and a row for the dots.
class PagedViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Runtime>();
        // The builder fills view and pages through the captured this, so the tests may touch them
        // only once the scene load has been flushed.
        m_runtime->RegisterScene("Main",
                                 [this](Scene&)
                                 {
                                     auto* canvas = SceneObject::Create("Canvas");
                                     canvas->Add<Canvas>();
                                     auto* viewObject = SceneObject::Create("Shop", &canvas->transform());
                                     viewObject->Add<RectTransform>()->size = {600.0f, 400.0f};
                                     auto* content = SceneObject::Create("Content", &viewObject->transform());
                                     content->Add<RectTransform>();
                                     for (int i = 0; i < 3; ++i)
                                     {
                                         auto* page = SceneObject::Create("Page", &content->transform());
                                         page->Add<RectTransform>();
                                         page->Add<Image>();
                                         pages.push_back(page);
                                     }
                                     auto* dots = SceneObject::Create("Dots", &viewObject->transform());
                                     view = viewObject->Add<PagedView>();
                                     view->indicator = dots->Add<RectTransform>();
                                     // Attached while the scene is built, so a page reported
                                     // during the first frame would land in changes too. The
                                     // expected lists rely on none being reported.
                                     view->onPageChanged.AddOwned(nullptr, [this](int page)
                                                                  { changes.push_back(page); });
                                 });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        Frames(1);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(1.0 / 60.0);
        }
    }

    // Presses at the view's centre, drags by dx in a single move and releases at the same point.
    // One frame runs with the finger still down, and the 30 after the release, half a second, let
    // callers see the settled state.
    void Swipe(float dx)
    {
        PointerRouter& pointers = PointerRouter::Of(*m_runtime);
        pointers.PointerDown(0, {540.0f, 960.0f});
        pointers.PointerMove(0, {540.0f + dx, 960.0f});
        Frames(1);
        pointers.PointerUp(0, {540.0f + dx, 960.0f});
        Frames(30); // well past the snap
    }

    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const SceneObject* page : pages)
        {
            shown.push_back(page->IsActive());
        }
        return shown;
    }

    /// Which dots are in the highlight colour.
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        const Transform& row = view->indicator->transform();
        for (int i = 0; i < row.ChildCount(); ++i)
        {
            // The comparison is exact: a dot counts as lit only while it has currentDotColor
            // itself, not a blend on the way to it.
            lit.push_back(row.GetChild(i)->sceneObject().Find<Image>()->color == view->currentDotColor);
        }
        return lit;
    }

    std::unique_ptr<Runtime> m_runtime;
    PagedView* view = nullptr;
    std::vector<SceneObject*> pages;
    std::vector<int> changes;
};

TEST_F(PagedViewTest, PagesSitSideBySideAtTheViewsSizeAndOnlyTheShownOneIsOn)
{
    for (int i = 0; i < 3; ++i)
    {
        // Centred on the screen, the view spans x 240 to 840 and y 760 to 1160. Each page starts
        // one view width after the one before: 240, 840, 1440.
        const Rect rect = pages[static_cast<std::size_t>(i)]->Find<RectTransform>()->ScreenRect();
        EXPECT_FLOAT_EQ(rect.x, 240.0f + 600.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(rect.y, 760.0f) << i;
        EXPECT_FLOAT_EQ(rect.width, 600.0f) << i;
        EXPECT_FLOAT_EQ(rect.height, 400.0f) << i;
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    const Rect first =
        view->indicator->transform().GetChild(0)->sceneObject().Find<RectTransform>()->ScreenRect();
    // Three dots of 24 and two gaps of 16 make 104, so the row starts at 540 - 52 = 488 and the
    // first centre is at 500.
    EXPECT_FLOAT_EQ(first.center().x, 540.0f - 40.0f) << "three dots centred, 24 wide with gaps of 16";
}

TEST_F(PagedViewTest, ASwipePastTheShareTurnsOnePageAndAShortOneSnapsBack)
{
    struct Step
    {
        const char* what;
        float dx;
        int page;
        std::vector<int> changes;
    };
    // The steps run on one view, so each starts from the page the last one left, and changes holds
    // the history so far. The share is a fifth of the page, 120 of 600: 100 snaps back, 150 turns,
    // and 590 still turns just one page. A drag past the last page settles back on page 2 and
    // reports nothing.
    const Step steps[] = {
        {"short swipe left", -100.0f, 0, {}},
        {"swipe left", -150.0f, 1, {1}},
        {"long swipe left still turns one page", -590.0f, 2, {1, 2}},
        {"past the last page", -300.0f, 2, {1, 2}},
        {"swipe right", 200.0f, 1, {1, 2, 1}},
    };
    for (const Step& step : steps)
    {
        Swipe(step.dx);
        EXPECT_EQ(view->CurrentPage(), step.page) << step.what;
        EXPECT_FLOAT_EQ(view->ContentOffset(), -600.0f * static_cast<float>(step.page)) << step.what;
        EXPECT_EQ(changes, step.changes) << step.what;
        std::vector<bool> only(3, false);
        only[static_cast<std::size_t>(step.page)] = true;
        EXPECT_EQ(Shown(), only) << step.what;
        EXPECT_EQ(Lit(), only) << step.what;
    }
}

TEST_F(PagedViewTest, WhileDraggedTheNeighbourShowsAndTheSnapTakesTime)
{
    PointerRouter& pointers = PointerRouter::Of(*m_runtime);
    pointers.PointerDown(0, {540.0f, 960.0f});
    pointers.PointerMove(0, {340.0f, 960.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(view->ContentOffset(), -200.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    pointers.PointerUp(0, {340.0f, 960.0f});
    // Three frames are 0.05 s, short enough to catch the content between the release point at -200
    // and its goal at -600. CurrentPage already gives 1, so it does not wait for the movement to
    // end.
    Frames(3);
    EXPECT_LT(view->ContentOffset(), -200.0f);
    EXPECT_GT(view->ContentOffset(), -600.0f) << "snapping, not jumping";
    EXPECT_EQ(view->CurrentPage(), 1) << "the page changes when the finger lifts";
}

TEST_F(PagedViewTest, AFingerThatSlidesFromAButtonOnAPageTurnsThePageAndClicksNothing)
{
    // A button over the middle of the first page, where Swipe presses.
    auto* object = SceneObject::Create("Buy", &pages[0]->transform());
    // The button covers x 340 to 740 on screen, so the press at 540 and even the release at 390,
    // after a swipe of -150, are over it. A click that stays away is therefore due to the slide,
    // not to leaving the button.
    object->Add<RectTransform>()->size = {400.0f, 200.0f};
    object->Add<Image>();
    int clicks = 0;
    object->Add<Button>()->onClick.AddOwned(nullptr, [&clicks] { ++clicks; });
    Frames(1);
    struct Case
    {
        float dx;
        int page;
        // The running total, not the gain of one case: the first case's tap makes it 1 and both
        // slides must leave it there.
        int clicks;
    };
    // A shake under the slide threshold stays the button's tap; a slide under a fifth of the page snaps
    // back and one past it turns the page, neither clicking though the finger comes up over the button.
    for (const Case& c : {Case{6.0f, 0, 1}, Case{-60.0f, 0, 1}, Case{-150.0f, 1, 1}})
    {
        Swipe(c.dx);
        EXPECT_EQ(view->CurrentPage(), c.page) << c.dx;
        EXPECT_FLOAT_EQ(view->ContentOffset(), -600.0f * static_cast<float>(c.page)) << c.dx;
        EXPECT_EQ(clicks, c.clicks) << c.dx;
    }
}

TEST_F(PagedViewTest, NextPreviousAndGoToStayWithinThePagesAndRaiseOnlyOnAChange)
{
    // Targets outside the pages are clamped: 5 becomes 2 and -3 becomes 0. Next on the last page,
    // GoTo to the current page and Previous on the first report nothing, so six calls leave {2, 1,
    // 0}. No frame runs between them, so the page has to change within the call itself.
    view->GoTo(5, false);
    EXPECT_EQ(view->CurrentPage(), 2);
    view->Next();
    view->GoTo(2);
    view->Previous();
    view->GoTo(-3);
    view->Previous();
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    Frames(30);
    EXPECT_FLOAT_EQ(view->ContentOffset(), 0.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

} // namespace
