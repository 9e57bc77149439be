#include "engine/ui/CanvasTree.h"

#include "engine/ui/CanvasDump.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ClipRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A 1000x1000 screen at canvas scale 1, so canvas pixels are screen pixels.
class CanvasTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        Screen::SetSize(1000, 1000);
        CanvasScale::SetFactor(1.0f);
        canvas = SceneObject::Create("Canvas");
        canvas->Add<RectTransform>();
        canvas->Add<Canvas>();
    }
    // An element of `size` centred at `position` (screen pixels) with an image that takes pointers.
    SceneObject* Element(const char* name, Vector2 position, Vector2 size, SceneObject* parent = nullptr)
    {
        auto* object = SceneObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* rect = object->Add<RectTransform>();
        rect->size = size;
        rect->SetScreenPosition(position);
        object->Add<Image>();
        return object;
    }
    // The name of the element a press at `point` reaches, or "" when none does.
    std::string HitAt(Vector2 point) const
    {
        const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
        const CanvasItem* hit = TopmostAt(items, point);
        return hit ? hit->graphic->sceneObject().Name() : "";
    }

    Runtime runtime;
    SceneObject* canvas = nullptr;
};

struct HitCase
{
    Vector2 point;
    const char* want;
};
} // namespace

TEST_F(CanvasTreeTest, ScaledElementIsHitOnlyWhereItShows)
{
    SceneObject* button = Element("Button", {500.0f, 500.0f}, {200.0f, 100.0f});
    button->transform().SetLocalScale({0.5f, 0.5f, 1.0f}); // a press squeezes it about its centre
    const auto layout = button->Find<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(layout.width, 200.0f) << "the layout rectangle ignores the scale";
    const auto quad = button->Find<RectTransform>()->ScreenQuad();
    EXPECT_NEAR(quad[0].x, 450.0f, 1e-3f);
    EXPECT_NEAR(quad[0].y, 475.0f, 1e-3f);
    EXPECT_NEAR(quad[2].x, 550.0f, 1e-3f);
    EXPECT_NEAR(quad[2].y, 525.0f, 1e-3f);
    for (const HitCase& c :
         std::vector<HitCase>{{{500.0f, 500.0f}, "Button"},
                              {{545.0f, 520.0f}, "Button"},
                              {{560.0f, 500.0f}, ""}, // inside the layout, outside the shown
                              {{500.0f, 530.0f}, ""}})
    {
        EXPECT_EQ(HitAt(c.point), c.want) << c.point.x << ", " << c.point.y;
    }
    // A hinge at the lower left keeps that corner in place.
    auto* rect = button->Find<RectTransform>();
    rect->hinge = {0.0f, 0.0f};
    rect->SetScreenPosition({400.0f, 450.0f});
    EXPECT_EQ(HitAt({440.0f, 460.0f}), "Button");
    EXPECT_EQ(HitAt({560.0f, 460.0f}), "");
}

TEST_F(CanvasTreeTest, ScaleZeroIsNeverHit)
{
    SceneObject* popup = Element("Popup", {500.0f, 500.0f}, {400.0f, 400.0f});
    Element("Close", {500.0f, 500.0f}, {100.0f, 100.0f}, popup);
    for (const Vector3 scale : {Vector3{0.0f, 0.0f, 1.0f}, Vector3{0.0f, 1.0f, 1.0f}})
    {
        popup->transform().SetLocalScale(scale);
        EXPECT_EQ(HitAt({500.0f, 500.0f}), "")
            << "a popup scaling in from nothing takes no press, nor do its children";
    }
}

TEST_F(CanvasTreeTest, ParentScaleAndRotationCarryDownToChildren)
{
    // A parent halved about its centre halves its children and pulls them towards its hinge.
    SceneObject* panel = Element("Panel", {500.0f, 500.0f}, {600.0f, 600.0f});
    SceneObject* corner = Element("Corner", {700.0f, 700.0f}, {100.0f, 100.0f}, panel);
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const auto quad = corner->Find<RectTransform>()->ScreenQuad();
    EXPECT_NEAR(quad[0].x, 575.0f, 1e-3f);
    EXPECT_NEAR(quad[2].x, 625.0f, 1e-3f);
    EXPECT_NEAR(quad[2].y, 625.0f, 1e-3f);
    EXPECT_EQ(HitAt({600.0f, 600.0f}), "Corner");
    EXPECT_EQ(HitAt({700.0f, 700.0f}), "") << "where the child would be unscaled";

    // A quarter turn of the parent (counterclockwise) carries the child from upper right to upper left.
    panel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 90.0f});
    EXPECT_EQ(HitAt({300.0f, 700.0f}), "Corner");
    EXPECT_EQ(HitAt({700.0f, 700.0f}), "Panel");
    // The collected item keeps the layout rectangle and carries the placement.
    const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[1].rect.x, 650.0f);
    const Vector2 placed = items[1].placement.Apply(items[1].rect.center());
    EXPECT_NEAR(placed.x, 300.0f, 1e-3f);
    EXPECT_NEAR(placed.y, 700.0f, 1e-3f);
}

TEST_F(CanvasTreeTest, RotatedElementIsHitInsideItsTurnedRectangle)
{
    // A long thin needle turned 45 degrees: its own corners' bounding box is mostly not the needle.
    SceneObject* needle = Element("Needle", {500.0f, 500.0f}, {400.0f, 20.0f});
    needle->transform().SetLocalAnglesDegrees({0.0f, 0.0f, 45.0f});
    EXPECT_EQ(HitAt({600.0f, 600.0f}), "Needle");
    EXPECT_EQ(HitAt({400.0f, 400.0f}), "Needle");
    EXPECT_EQ(HitAt({650.0f, 500.0f}), "") << "on the unturned needle, off the turned one";
    EXPECT_EQ(HitAt({400.0f, 600.0f}), "");
}

TEST_F(CanvasTreeTest, MasksClipTouchesOfWhatLiesBelowThem)
{
    // A list clipped to 400x200 around the centre, with a row reaching beyond it on the right.
    SceneObject* list = Element("List", {500.0f, 500.0f}, {400.0f, 200.0f});
    list->Add<ClipRect>();
    Element("Row", {650.0f, 500.0f}, {300.0f, 100.0f}, list);
    EXPECT_EQ(HitAt({650.0f, 500.0f}), "Row");
    EXPECT_EQ(HitAt({750.0f, 500.0f}), "") << "the row's part outside the mask";
    EXPECT_EQ(HitAt({500.0f, 580.0f}), "List") << "the mask's own image is not clipped";

    // A mask inside it clips to the overlap of both.
    SceneObject* inner = Element("Inner", {700.0f, 500.0f}, {100.0f, 300.0f}, list);
    inner->Add<ClipRect>();
    Element("Deep", {700.0f, 500.0f}, {300.0f, 400.0f}, inner);
    EXPECT_EQ(HitAt({680.0f, 500.0f}), "Deep");
    EXPECT_EQ(HitAt({700.0f, 620.0f}), "") << "inside the inner mask, outside the outer";
    EXPECT_EQ(HitAt({620.0f, 500.0f}), "Row") << "inside the outer mask, left of the inner";

    // A disabled mask clips nothing; the inner one still does.
    list->Find<ClipRect>()->SetEnabled(false);
    EXPECT_EQ(HitAt({700.0f, 620.0f}), "Deep");
    EXPECT_EQ(HitAt({700.0f, 680.0f}), "");
}

namespace
{
TEST_F(CanvasTreeTest, ElementPathsFindTheExactPathFirstAndMayLeaveOutTheNamesInBetween)
{
    SceneObject* menu = Element("Menu", {500, 500}, {1000, 1000});
    SceneObject* group = Element("Group", {500, 500}, {800, 800}, menu);
    SceneObject* start = Element("Start", {500, 200}, {200, 100}, group);
    SceneObject* directStart = Element("Start", {500, 800}, {200, 100}, menu);
    SceneObject* hidden = Element("Shop", {100, 100}, {50, 50}, group);
    SceneObject* shown = Element("Shop", {900, 900}, {50, 50}, menu);
    hidden->SetActive(false);
    struct Case
    {
        const char* path;
        SceneObject* found;
    } cases[] = {
        {"Menu/Start", directStart}, // the exact path wins over a deeper match
        {"Menu/Group/Start", start},
        {"Group/Start", start}, // names in between left out
        {"Menu/Shop", shown},   // of several, the one shown
        {"Menu/Nothing", nullptr},
        {"Start/Menu", nullptr}, // the names keep their order
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FindCanvasElement(runtime, c.path), c.found) << c.path;
    }
}
} // namespace
