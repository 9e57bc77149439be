/*
 * Turns the JSON of layout groups, size hints, clip rectangles, joysticks and text fields into
 * components on built elements. RegisterControlReaders hands the readers to a UiLayoutReader, each
 * under its member key. A reader runs while the file is checked: it fills local values that start
 * at defaults, reports faults through the JsonReader, and returns a function holding its own copy
 * of them. Building runs that function without going back to the JSON. The joystick and text field
 * also point at elements below themselves, which must exist by then.
 */
#include "engine/screenfiles/detail/UiLayoutControls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ClipRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SizeHints.h"
#include "engine/ui/TextField.h"

#include <array>

namespace Engine
{
namespace
{
// Bounds the padding of groups and clip rectangles, and the spacing of rows and columns in either
// direction.
constexpr float kMaxCanvasPixels = 100000.0f;

// Layout files spell these words, so renaming one breaks the files that use it. Keep the written
// length in step: with an entry removed and the 9 left, the array would end in a blank entry and
// still compile.
constexpr std::array<EnumName<ChildAlignment>, 9> kAlignments = {{
    {"upperLeft", ChildAlignment::UpperLeft},
    {"upperCenter", ChildAlignment::UpperCenter},
    {"upperRight", ChildAlignment::UpperRight},
    {"middleLeft", ChildAlignment::MiddleLeft},
    {"middleCenter", ChildAlignment::MiddleCenter},
    {"middleRight", ChildAlignment::MiddleRight},
    {"lowerLeft", ChildAlignment::LowerLeft},
    {"lowerCenter", ChildAlignment::LowerCenter},
    {"lowerRight", ChildAlignment::LowerRight},
}};

constexpr std::array<EnumName<GridLayout::Constraint>, 3> kConstraints = {{
    {"flexible", GridLayout::Constraint::Flexible},
    {"columns", GridLayout::Constraint::FixedColumnCount},
    {"rows", GridLayout::Constraint::FixedRowCount},
}};

constexpr std::array<EnumName<GridLayout::Corner>, 4> kCorners = {{
    {"upperLeft", GridLayout::Corner::UpperLeft},
    {"upperRight", GridLayout::Corner::UpperRight},
    {"lowerLeft", GridLayout::Corner::LowerLeft},
    {"lowerRight", GridLayout::Corner::LowerRight},
}};

constexpr std::array<EnumName<FitMode>, 3> kFitModes = {{
    {"unconstrained", FitMode::Unconstrained},
    {"min", FitMode::MinSize},
    {"preferred", FitMode::PreferredSize},
}};

constexpr std::array<EnumName<JoystickMode>, 3> kJoystickModes = {{
    {"fixed", JoystickMode::Fixed},
    {"floating", JoystickMode::Floating},
    {"dynamic", JoystickMode::Dynamic},
}};

// "padding": one number for every side, or [left, right, top, bottom].
void ReadPadding(JsonReader& reader, LayoutPadding& padding)
{
    // Leaving the member out keeps the caller's padding. This test must come first, because the
    // indexing below does not report a missing key.
    if (!reader.Has("padding"))
    {
        return;
    }
    if (reader.Value()["padding"].is_number())
    {
        float all = 0.0f;
        reader.ReadInRange("padding", all, 0.0f, kMaxCanvasPixels);
        // A plain 12 becomes {12, 12, 12, 12}.
        padding = {all, all, all, all};
        return;
    }
    std::vector<float> sides;
    reader.RequireListInRange("padding", sides, 4, 0.0f, kMaxCanvasPixels);
    // Exactly four are needed, since four are indexed below, which relies on Fail throwing. [10,
    // 20, 5, 0] gives left 10, right 20, top 5 and bottom 0.
    if (sides.size() != 4)
    {
        reader.Fail("padding", "expected one number or [left, right, top, bottom]");
    }
    padding = {sides[0], sides[1], sides[2], sides[3]};
}

// Shared by rows and columns, which differ here only in the component type added. Group must have
// every field set in the returned function.
template <class Group> UiApply ReadLinear(JsonReader& reader)
{
    struct
    {
        LayoutPadding padding;
        ChildAlignment alignment = ChildAlignment::UpperLeft;
        float spacing = 0.0f;
        bool sizeWidth = false;
        bool sizeHeight = false;
        bool stretchWidth = false;
        bool stretchHeight = false;
    } plan;
    ReadPadding(reader, plan.padding);
    reader.ReadEnum("childAlignment", plan.alignment, std::span(kAlignments));
    reader.ReadInRange("spacing", plan.spacing, -kMaxCanvasPixels, kMaxCanvasPixels);
    reader.Read("sizeChildrenWidth", plan.sizeWidth);
    reader.Read("sizeChildrenHeight", plan.sizeHeight);
    reader.Read("stretchChildrenWidth", plan.stretchWidth);
    reader.Read("stretchChildrenHeight", plan.stretchHeight);
    // Captured by value: the plan is a local of this call, while the returned function is kept in
    // the layout and may run many times.
    return [plan](SceneObject& element)
    {
        auto* group = element.Add<Group>();
        group->padding = plan.padding;
        group->childAlignment = plan.alignment;
        group->spacing = plan.spacing;
        group->sizeChildrenWidth = plan.sizeWidth;
        group->sizeChildrenHeight = plan.sizeHeight;
        group->stretchChildrenWidth = plan.stretchWidth;
        group->stretchChildrenHeight = plan.stretchHeight;
    };
}

UiApply ReadRow(JsonReader& reader, const UiLayoutContext&)
{
    return ReadLinear<RowLayout>(reader);
}

UiApply ReadColumn(JsonReader& reader, const UiLayoutContext&)
{
    return ReadLinear<ColumnLayout>(reader);
}

UiApply ReadGrid(JsonReader& reader, const UiLayoutContext&)
{
    struct
    {
        LayoutPadding padding;
        ChildAlignment alignment = ChildAlignment::UpperLeft;
        Vector2 cellSize{100.0f, 100.0f};
        Vector2 spacing = Vector2::Zero();
        GridLayout::Corner corner = GridLayout::Corner::UpperLeft;
        GridLayout::Constraint constraint = GridLayout::Constraint::Flexible;
        int count = 2;
    } plan;
    ReadPadding(reader, plan.padding);
    reader.ReadEnum("childAlignment", plan.alignment, std::span(kAlignments));
    // The size test runs only when the file gives a cell size; the default of 100 by 100 already
    // passes. [80, 0] is refused because one side is 0.
    if (reader.Read("cellSize", plan.cellSize) && (plan.cellSize.x <= 0.0f || plan.cellSize.y <= 0.0f))
    {
        reader.Fail("cellSize", "a cell must be wider and taller than 0");
    }
    reader.Read("spacing", plan.spacing);
    reader.ReadEnum("startCorner", plan.corner, std::span(kCorners));
    reader.ReadEnum("constraint", plan.constraint, std::span(kConstraints));
    // Checked whatever the constraint is, so a count of 0 is an error even in a "flexible" grid.
    // Left out, it stays 2.
    reader.ReadInRange("count", plan.count, 1, 1000);
    return [plan](SceneObject& element)
    {
        auto* grid = element.Add<GridLayout>();
        grid->padding = plan.padding;
        grid->childAlignment = plan.alignment;
        grid->cellSize = plan.cellSize;
        grid->spacing = plan.spacing;
        grid->startCorner = plan.corner;
        grid->constraint = plan.constraint;
        grid->constraintCount = plan.count;
    };
}

UiApply ReadSizeHints(JsonReader& reader, const UiLayoutContext&)
{
    struct
    {
        bool outsideLayout = false;
        // A pair left out reaches the component as -1 on both axes. With only "min": [200, 80] in
        // the file, minWidth is 200, minHeight is 80 and the preferred and flexible sizes stay -1.
        Vector2 min{-1.0f, -1.0f};
        Vector2 preferred{-1.0f, -1.0f};
        Vector2 flexible{-1.0f, -1.0f};
    } plan;
    reader.Read("outsideLayout", plan.outsideLayout);
    reader.Read("min", plan.min);
    reader.Read("preferred", plan.preferred);
    reader.Read("flexible", plan.flexible);
    return [plan](SceneObject& element)
    {
        auto* hints = element.Add<SizeHints>();
        hints->outsideLayout = plan.outsideLayout;
        hints->minWidth = plan.min.x;
        hints->minHeight = plan.min.y;
        hints->preferredWidth = plan.preferred.x;
        hints->preferredHeight = plan.preferred.y;
        hints->flexibleWidth = plan.flexible.x;
        hints->flexibleHeight = plan.flexible.y;
    };
}

UiApply ReadFitToContent(JsonReader& reader, const UiLayoutContext&)
{
    // The axes are independent: a file giving only "height" leaves the width unconstrained.
    FitMode width = FitMode::Unconstrained;
    FitMode height = FitMode::Unconstrained;
    reader.ReadEnum("width", width, std::span(kFitModes));
    reader.ReadEnum("height", height, std::span(kFitModes));
    return [width, height](SceneObject& element)
    {
        auto* fit = element.Add<FitToContent>();
        fit->widthFit = width;
        fit->heightFit = height;
    };
}

UiApply ReadClipRect(JsonReader& reader, const UiLayoutContext&)
{
    float padding = 0.0f;
    // Takes one number only; the four-sided list that groups accept is not read here.
    reader.ReadInRange("padding", padding, 0.0f, kMaxCanvasPixels);
    return [padding](SceneObject& element) { element.Add<ClipRect>()->padding = padding; };
}

UiApply ReadJoystick(JsonReader& reader, const UiLayoutContext& context)
{
    struct
    {
        JoystickMode mode = JoystickMode::Fixed;
        float handleRange = 1.0f;
        float deadZone = 0.0f;
        std::string background;
        std::string handle;
    } plan;
    reader.ReadEnum("mode", plan.mode, std::span(kJoystickModes));
    reader.ReadInRange("handleRange", plan.handleRange, 0.0f, 10.0f);
    reader.ReadInRange("deadZone", plan.deadZone, 0.0f, 0.99f);
    // ReadDescendant itself rejects a path that leads nowhere, so false means the member was left
    // out, which is an error for the ring.
    if (!context.ReadDescendant(reader, "background", plan.background))
    {
        reader.Fail("background", "the stick needs its ring: the path of an element below this one");
    }
    // The result is ignored because the handle is optional; an empty path tells the function below
    // to leave m_handle alone.
    context.ReadDescendant(reader, "handle", plan.handle);
    return [plan](SceneObject& element)
    {
        auto* stick = element.Add<Joystick>();
        stick->mode = plan.mode;
        stick->handleRange = plan.handleRange;
        stick->deadZone = plan.deadZone;
        // The child is used without a null test. That rests on the path having been checked at
        // reading, and on an element's children being built before its components are put on.
        stick->m_background =
            element.transform().FindChild(plan.background)->sceneObject().Find<RectTransform>();
        if (!plan.handle.empty())
        {
            stick->m_handle = element.transform().FindChild(plan.handle)->sceneObject().Find<RectTransform>();
        }
    };
}

UiApply ReadTextField(JsonReader& reader, const UiLayoutContext& context)
{
    struct
    {
        std::string text;
        std::string placeholder;
        std::string caret;
        int maxLength = 0;
        bool upperCase = false;
    } plan;
    // "text" is the path of the label element, not the words to show. It is required, while the
    // placeholder and caret may be left out.
    if (!context.ReadDescendant(reader, "text", plan.text))
    {
        reader.Fail("text", "the field needs its label: the path of an element below this one");
    }
    context.ReadDescendant(reader, "placeholder", plan.placeholder);
    context.ReadDescendant(reader, "caret", plan.caret);
    reader.ReadInRange("maxLength", plan.maxLength, 0, 1000);
    reader.Read("upperCase", plan.upperCase);
    return [plan](SceneObject& element)
    {
        auto* field = element.Add<TextField>();
        field->maxLength = plan.maxLength;
        field->upperCase = plan.upperCase;
        // Depends on the children being built already, as the joystick does. Label and placeholder
        // are fetched as Text, the caret as a RectTransform.
        field->textComponent = element.transform().FindChild(plan.text)->sceneObject().Find<Text>();
        if (!plan.placeholder.empty())
        {
            field->placeholder = element.transform().FindChild(plan.placeholder)->sceneObject().Find<Text>();
        }
        if (!plan.caret.empty())
        {
            field->caret = element.transform().FindChild(plan.caret)->sceneObject().Find<RectTransform>();
        }
    };
}
} // namespace

// The order here is also the order components are put on: an element with both "row" and
// "sizeHints" gets its RowLayout first.
void RegisterControlReaders(UiLayoutReader& reader)
{
    reader.Register("row", ReadRow);
    reader.Register("column", ReadColumn);
    reader.Register("grid", ReadGrid);
    reader.Register("sizeHints", ReadSizeHints);
    reader.Register("fitToContent", ReadFitToContent);
    reader.Register("clipRect", ReadClipRect);
    reader.Register("joystick", ReadJoystick);
    reader.Register("textField", ReadTextField);
}

} // namespace Engine
