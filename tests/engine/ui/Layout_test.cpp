/*
 * Checks where rows, columns, grids and content fitters put and size their elements. The fixture
 * loads a scene with one box, the tests add a group and children to it, and a call to Frame() lets
 * the layout run before results are read. Rectangles are compared in coordinates measured from the
 * box's upper left corner, so expected values read like padding plus sizes plus gaps. The
 * table-driven tests build a new runtime for each case, and the last test counts layout passes to
 * show that idle frames cost none.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SizeHints.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
/// A 600x400 box in the middle of a 1080x1920 canvas (scale 1), with children of the given sizes.
class LayoutTest : public ::testing::Test
{
protected:
    // Also called by the table tests at the start of each case, on top of the call gtest makes
    // itself. The scene callback assigns box and boxRect, so both are usable only once
    // FlushSceneLoad() has returned. Each call replaces the runtime, which leaves pointers into
    // the previous scene stale.
    void SetUp() override
    {
        m_runtime = std::make_unique<Runtime>();
        m_runtime->RegisterScene("Main",
                                 [this](Scene&)
                                 {
                                     auto* canvas = SceneObject::Create("Canvas");
                                     canvas->Add<Canvas>();
                                     box = SceneObject::Create("Box", &canvas->transform());
                                     boxRect = box->Add<RectTransform>();
                                     boxRect->size = {600.0f, 400.0f};
                                 });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
    }

    // Needs box from SetUp(). The number in the name is the child's position in the children list,
    // and that list's order is the order ExpectChildren() compares in, so children must be added
    // in the order of the expected rectangles.
    RectTransform* AddChild(const Vector2& size)
    {
        auto* child = SceneObject::Create("Child" + std::to_string(children.size()), &box->transform());
        auto* rect = child->Add<RectTransform>();
        rect->size = size;
        children.push_back(rect);
        return rect;
    }

    /// The child's rectangle from the box's upper left corner: x right, y down, in canvas pixels.
    Rect FromBoxTop(const RectTransform& rect) const
    {
        // Screen rectangles grow upwards, so the distance down from the top is the difference of
        // the two upper edges. With the box's top at 1160 and a child's top at 1130, the result is
        // y = 30.
        const Rect own = rect.ScreenRect();
        const Rect outer = boxRect->ScreenRect();
        return Rect{own.x - outer.x, outer.yMax() - own.yMax(), own.width, own.height};
    }

    // Returns void because gtest's ASSERT macros need that. A failed size check leaves only this
    // helper, not the calling test, and keeps the loop from indexing past the end of children. The
    // tolerance of 0.01 absorbs rounding in expected values such as 560 / 3.
    void ExpectChildren(const std::vector<Rect>& want, const std::string& what) const
    {
        ASSERT_EQ(want.size(), children.size()) << what;
        for (std::size_t i = 0; i < want.size(); ++i)
        {
            const Rect got = FromBoxTop(*children[i]);
            EXPECT_NEAR(got.x, want[i].x, 0.01f) << what << " child " << i << " x";
            EXPECT_NEAR(got.y, want[i].y, 0.01f) << what << " child " << i << " y";
            EXPECT_NEAR(got.width, want[i].width, 0.01f) << what << " child " << i << " width";
            EXPECT_NEAR(got.height, want[i].height, 0.01f) << what << " child " << i << " height";
        }
    }

    // Properties set on groups and children show up in the rectangles only after this has run, so
    // it goes between a change and its check.
    void Frame() { m_runtime->Frame(1.0 / 60.0); }

    // Owns the scene, and with it the objects the raw pointers below refer to.
    std::unique_ptr<Runtime> m_runtime;
    SceneObject* box = nullptr;
    RectTransform* boxRect = nullptr;
    // The children to be checked, not necessarily all those in the box: a test may shorten the
    // list while the objects stay in the scene.
    std::vector<RectTransform*> children;
};

// Left, right, top, bottom. Inside the 600x400 box this leaves 570x330, starting at x = 10, y =
// 30; the four different values make a mixed-up side visible in the results.
const LayoutPadding kPadding{10.0f, 20.0f, 30.0f, 40.0f};

/// A child's SizeHints values (negative: unset).
struct ElementSizes
{
    // The order matters, since the cases fill these by position: {-1, -1, -1, 20, 10, -1} sets a
    // minimum height of 20 and a preferred height of 10. Three values set the widths alone and
    // leave the heights unset.
    float minWidth = -1.0f, preferredWidth = -1.0f, flexibleWidth = -1.0f;
    float minHeight = -1.0f, preferredHeight = -1.0f, flexibleHeight = -1.0f;
};

TEST_F(LayoutTest, RowsAndColumnsPlaceTheirChildrenByPaddingSpacingAlignmentControlAndExpansion)
{
    struct Case
    {
        const char* what;
        bool vertical;
        ChildAlignment alignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        std::vector<ElementSizes> elements; // empty: no SizeHints
        std::vector<Rect> want;             // x, y from the box's top left, width, height
    };
    // The width of each of three equal children in a row: 570 inside, less two gaps of 5, divided
    // by 3.
    const float third = 560.0f / 3.0f;
    // With kept sizes the row's children and gaps take 100 + 150 + 50 + 10 = 310 of 570, leaving
    // 260: centring starts at 10 + 130 = 140, right alignment at 10 + 260 = 270. The flexible
    // child gets its preferred 50 plus the spare 210, so 260. In the narrow row the minimums add
    // up to 150 and the preferred widths to 900; the 560 available lies 410 / 750 of the way
    // between, giving each child 50 + 250 * 410 / 750 = 186.67.
    const Case cases[] = {
        {"row, upper left, kept sizes",
         false,
         ChildAlignment::UpperLeft,
         false,
         false,
         false,
         false,
         {},
         {{10, 30, 100, 50}, {115, 30, 150, 60}, {270, 30, 50, 40}}},
        {"row, middle centre",
         false,
         ChildAlignment::MiddleCenter,
         false,
         false,
         false,
         false,
         {},
         {{140, 170, 100, 50}, {245, 165, 150, 60}, {400, 175, 50, 40}}},
        {"row, lower right",
         false,
         ChildAlignment::LowerRight,
         false,
         false,
         false,
         false,
         {},
         {{270, 310, 100, 50}, {375, 300, 150, 60}, {530, 320, 50, 40}}},
        {"row, kept sizes spread by expansion",
         false,
         ChildAlignment::UpperCenter,
         false,
         false,
         true,
         false,
         {},
         // 260 spare split evenly: slots of 186.67, 236.67 and 136.67, each child centred in its slot.
         {{10 + 130.0f / 3.0f, 30, 100, 50}, {245, 30, 150, 60}, {10 + 1460.0f / 3.0f - 10, 30, 50, 40}}},
        {"row, sized and expanded both ways",
         false,
         ChildAlignment::UpperLeft,
         true,
         true,
         true,
         true,
         {},
         {{10, 30, third, 330}, {15 + third, 30, third, 330}, {20 + 2 * third, 30, third, 330}}},
        {"row, preferred widths and one flexible child",
         false,
         ChildAlignment::UpperLeft,
         true,
         false,
         false,
         false,
         {{-1, 100, -1}, {-1, 200, -1}, {-1, 50, 1}},
         {{10, 30, 100, 50}, {115, 30, 200, 60}, {320, 30, 260, 40}}},
        {"row, too narrow: between min and preferred",
         false,
         ChildAlignment::UpperLeft,
         true,
         false,
         false,
         false,
         {{50, 300, -1}, {50, 300, -1}, {50, 300, -1}},
         {{10, 30, third, 50}, {15 + third, 30, third, 60}, {20 + 2 * third, 30, third, 40}}},
        {"column, upper centre, kept sizes",
         true,
         ChildAlignment::UpperCenter,
         false,
         false,
         false,
         false,
         {},
         {{245, 30, 100, 50}, {220, 85, 150, 60}, {270, 150, 50, 40}}},
        {"column, sized and expanded both ways",
         true,
         ChildAlignment::LowerRight,
         true,
         true,
         true,
         true,
         {},
         {{10, 30, 570, 320.0f / 3},
          {10, 35 + 320.0f / 3, 570, 320.0f / 3},
          {10, 40 + 640.0f / 3, 570, 320.0f / 3}}},
        {"column, preferred heights, not expanded, lower left",
         true,
         ChildAlignment::LowerLeft,
         false,
         true,
         false,
         false,
         {{-1, -1, -1, -1, 80, -1}, {-1, -1, -1, 20, 10, -1}, {-1, -1, -1, -1, 60, -1}},
         // 80 + 20 (min wins over preferred) + 60 + gaps 10 = 170 of the 330 inside; the rest goes above.
         {{10, 190, 100, 80}, {10, 275, 150, 20}, {10, 300, 50, 60}}},
    };
    for (const Case& c : cases)
    {
        // A new scene per case keeps the previous group and children from affecting this one. The
        // list must be cleared too, because its pointers belong to the runtime just replaced.
        SetUp();
        children.clear();
        // Both group kinds share this base, so the settings below are written once for rows and
        // columns.
        LinearLayoutGroup* group = nullptr;
        if (c.vertical)
        {
            group = box->Add<ColumnLayout>();
        }
        else
        {
            group = box->Add<RowLayout>();
        }
        group->padding = kPadding;
        group->spacing = 5.0f;
        group->childAlignment = c.alignment;
        group->sizeChildrenWidth = c.controlWidth;
        group->sizeChildrenHeight = c.controlHeight;
        group->stretchChildrenWidth = c.expandWidth;
        group->stretchChildrenHeight = c.expandHeight;
        // Different in both directions, so that swapped children or a wrong cross-axis alignment
        // change the expected numbers. They are the final sizes wherever the group doesn't control
        // that axis.
        const Vector2 sizes[] = {{100, 50}, {150, 60}, {50, 40}};
        for (std::size_t i = 0; i < 3; ++i)
        {
            RectTransform* rect = AddChild(sizes[i]);
            // Cases with an empty list test children that have no SizeHints at all, which is not
            // the same as having one with every value unset.
            if (!c.elements.empty())
            {
                auto* element = rect->sceneObject().Add<SizeHints>();
                const ElementSizes& e = c.elements[i];
                element->minWidth = e.minWidth;
                element->preferredWidth = e.preferredWidth;
                element->flexibleWidth = e.flexibleWidth;
                element->minHeight = e.minHeight;
                element->preferredHeight = e.preferredHeight;
                element->flexibleHeight = e.flexibleHeight;
            }
        }
        // Left out: a child that opts out and one that is switched off.
        RectTransform* ignored = AddChild({70, 70});
        // An offset no layout in the table would produce, so the check after the frame shows
        // whether the group touched this child.
        ignored->anchorOffset = {33.0f, 44.0f};
        ignored->sceneObject().Add<SizeHints>()->outsideLayout = true;
        AddChild({90, 90})->sceneObject().SetActive(false);
        // Drops the two extra children from the comparison only. They remain in the box, so if the
        // group counted either of them, the three checked children would be moved or resized.
        children.resize(3);
        Frame();
        ExpectChildren(c.want, c.what);
        // The opted-out child must keep its offset and its centre anchor; a group that placed it
        // would overwrite them.
        EXPECT_EQ(ignored->anchorOffset, (Vector2{33.0f, 44.0f})) << c.what;
        EXPECT_EQ(ignored->anchorLow, (Vector2{0.5f, 0.5f})) << c.what;
    }
}

TEST_F(LayoutTest, GridsFillCellsFromTheirStartCornerAlongTheirStartAxisWithinTheirConstraint)
{
    using Grid = GridLayout;
    struct Case
    {
        const char* what;
        Grid::Constraint constraint;
        int count;
        Grid::Corner corner;
        Grid::StartAxis axis;
        ChildAlignment alignment;
        std::vector<Vector2> want; // each child's top left from the box's, cells are 100x50
    };
    // Steps between cells are 100 + 10 = 110 across and 50 + 20 = 70 down. In the flexible case
    // five columns need 5 * 110 - 10 = 540 of the 570 inside, so all five children share a row and
    // the count of 2 has no effect. Two columns make three rows, 210x190 in total; centred, that
    // block starts at 10 + (570 - 210) / 2 = 190 and 30 + (330 - 190) / 2 = 100. From the lower
    // right, the incomplete row ends up at the top.
    const Case cases[] = {
        {"as many columns as fit",
         Grid::Constraint::Flexible,
         2,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         ChildAlignment::UpperLeft,
         {{10, 30}, {120, 30}, {230, 30}, {340, 30}, {450, 30}}},
        {"two columns",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         ChildAlignment::UpperLeft,
         {{10, 30}, {120, 30}, {10, 100}, {120, 100}, {10, 170}}},
        {"two columns from the lower right",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::LowerRight,
         Grid::StartAxis::Horizontal,
         ChildAlignment::UpperLeft,
         {{120, 170}, {10, 170}, {120, 100}, {10, 100}, {120, 30}}},
        {"two rows filled column by column",
         Grid::Constraint::FixedRowCount,
         2,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Vertical,
         ChildAlignment::UpperLeft,
         {{10, 30}, {10, 100}, {120, 30}, {120, 100}, {230, 30}}},
        {"two columns centred",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         ChildAlignment::MiddleCenter,
         {{190, 100}, {300, 100}, {190, 170}, {300, 170}, {190, 240}}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        children.clear();
        auto* grid = box->Add<GridLayout>();
        grid->padding = kPadding;
        grid->cellSize = {100.0f, 50.0f};
        grid->spacing = {10.0f, 20.0f};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        std::vector<Rect> want;
        for (const Vector2& corner : c.want)
        {
            // Deliberately not the cell size: the expected 100x50 can only come from the grid
            // resizing its children.
            AddChild({30.0f, 30.0f});
            want.push_back({corner.x, corner.y, 100.0f, 50.0f});
        }
        Frame();
        ExpectChildren(want, c.what);
    }
}

TEST_F(LayoutTest, FittersSizeTheirElementToWhatItsGroupOrLabelAsksFor)
{
    // A column of two rows fitted to its preferred height; each row is as high as its tallest child.
    auto* column = box->Add<ColumnLayout>();
    column->padding = {10.0f, 10.0f, 10.0f, 10.0f};
    column->spacing = 5.0f;
    // The column must control heights for the rows to take the height their own groups ask for,
    // instead of keeping the 10 they are created with. Stretching is off so that no spare height
    // is handed out.
    column->sizeChildrenWidth = column->sizeChildrenHeight = true;
    column->stretchChildrenHeight = false;
    auto* fitter = box->Add<FitToContent>();
    fitter->heightFit = FitMode::PreferredSize;
    // Two cells per row, with the tallest first in one and second in the other, so a row has to
    // take the maximum and not a fixed cell: 80 and 60.
    const float heights[2][2] = {{80.0f, 30.0f}, {20.0f, 60.0f}};
    for (const auto& rowHeights : heights)
    {
        RectTransform* row = AddChild({10.0f, 10.0f});
        row->sceneObject().Add<RowLayout>()->sizeChildrenHeight = true;
        for (float height : rowHeights)
        {
            auto* cell = SceneObject::Create("Cell", &row->transform());
            cell->Add<RectTransform>();
            auto* element = cell->Add<SizeHints>();
            element->preferredHeight = height;
            // Half the preferred height, so switching the fitter to minimum sizes gives a
            // different total.
            element->minHeight = height / 2.0f;
        }
    }
    Frame();
    // Top padding, first row, gap, second row, bottom padding: 165. The nested rows have to be
    // measured before the box can be sized, all within one frame.
    EXPECT_FLOAT_EQ(boxRect->size.y, 10.0f + 80.0f + 5.0f + 60.0f + 10.0f);
    EXPECT_FLOAT_EQ(boxRect->size.x, 600.0f) << "unconstrained across";
    ExpectChildren({{10, 10, 580, 80}, {10, 95, 580, 60}}, "rows");

    // Changing the mode is enough to size the box again on the next frame. The rows now count with
    // 40 and 30, for a total of 95.
    fitter->heightFit = FitMode::MinSize;
    Frame();
    EXPECT_FLOAT_EQ(boxRect->size.y, 10.0f + 40.0f + 5.0f + 30.0f + 10.0f);

    // A label fitted both ways: its estimate counts code points, not bytes, and its longest line.
    auto* label = SceneObject::Create("Label", &box->transform());
    auto* labelRect = label->Add<RectTransform>();
    // Keeps the column from placing and resizing the label, so the size checked below is its own
    // fitter's work.
    label->Add<SizeHints>()->outsideLayout = true;
    auto* text = label->Add<Text>();
    text->fontSize = 40.0f;
    // The colour tags add no width. The longest line is then five characters, though six bytes, as
    // the accented letter takes two: 5 * 40 * 0.55 = 110 wide. Two lines give 2 * 40 * 1.2 = 96
    // high.
    text->text = "<color=#FF0000FF>H\xC3\xA9llo</color>\nab";
    auto* labelFitter = label->Add<FitToContent>();
    labelFitter->widthFit = labelFitter->heightFit = FitMode::PreferredSize;
    Frame();
    EXPECT_FLOAT_EQ(labelRect->size.x, 5.0f * 40.0f * 0.55f);
    EXPECT_FLOAT_EQ(labelRect->size.y, 2.0f * 40.0f * 1.2f);
}

TEST_F(LayoutTest, GridFitsItsPreferredSizeFromItsConstraint)
{
    auto* grid = box->Add<GridLayout>();
    grid->padding = kPadding;
    grid->cellSize = {100.0f, 50.0f};
    grid->spacing = {10.0f, 20.0f};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* fitter = box->Add<FitToContent>();
    fitter->widthFit = fitter->heightFit = FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
    {
        AddChild({1.0f, 1.0f});
    }
    Frame();
    // Each column counts 110 with its gap, less the one gap after the last, plus 30 of side
    // padding: 240. Five children in two columns need three rows, so the height is 70 + 210 - 20 =
    // 260. The children's own 1x1 size plays no part.
    EXPECT_FLOAT_EQ(boxRect->size.x, 30.0f + 2.0f * 110.0f - 10.0f);
    EXPECT_FLOAT_EQ(boxRect->size.y, 70.0f + 3.0f * 70.0f - 20.0f);
}

TEST_F(LayoutTest, AFrameWithNothingChangedLaysNothingOutAndEachKindOfChangeLaysOutOnce)
{
    auto* row = box->Add<RowLayout>();
    row->spacing = 5.0f;
    RectTransform* first = AddChild({100.0f, 50.0f});
    RectTransform* second = AddChild({100.0f, 50.0f});
    auto* label = second->sceneObject().Add<Text>();
    label->text = "Go";
    LayoutSystem& layout = LayoutSystem::Of(*m_runtime);
    Frame();
    // The baseline: the first frame lays out once. It is an ASSERT because the comparison with 1
    // after the idle frames rests on it.
    ASSERT_EQ(layout.LayoutCount(), 1u);
    Frame();
    Frame();
    EXPECT_EQ(layout.LayoutCount(), 1u) << "unchanged frames";

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // Applied in turn to the same scene, so effects add up: the first child stays switched off for
    // the later entries, and the checks after the loop see the sum of them all.
    const Change changes[] = {
        {"a group property", [&] { row->spacing = 8.0f; }},
        {"a child's size", [&] { first->size.x = 120.0f; }},
        {"a child moved by hand", [&] { second->anchorOffset.y += 30.0f; }},
        {"a label's string", [&] { label->text = "Go on"; }},
        {"a child switched off", [&] { first->sceneObject().SetActive(false); }},
        {"a child added",
         [&] {
             AddChild({10.0f, 10.0f});
         }},
        {"the root's own size", [&] { boxRect->size.x = 700.0f; }},
        {"a layout element added", [&] { second->sceneObject().Add<SizeHints>()->preferredWidth = 300.0f; }},
    };
    for (const Change& change : changes)
    {
        const std::size_t before = layout.LayoutCount();
        change.apply();
        Frame();
        EXPECT_EQ(layout.LayoutCount(), before + 1) << change.what;
        // A second, idle frame shows that the positions and sizes written by the layout are not
        // themselves taken for a change, which would make it run again every frame.
        Frame();
        EXPECT_EQ(layout.LayoutCount(), before + 1) << change.what << ", then nothing";
    }
    // The second child was pushed 30 up by hand and followed a sibling that is now off. Being back
    // at the box's upper left corner shows that both changes reached the final layout.
    const float secondX = FromBoxTop(*second).x;
    EXPECT_NEAR(FromBoxTop(*second).y, 0.0f, 0.01f) << "the hand-moved child was put back";
    EXPECT_NEAR(secondX, 0.0f, 0.01f) << "the switched-off child takes no room";
}

} // namespace
