#pragma once
// Layout groups: components that place the active children of their element in a row, a column or a
// grid. A group asks its children for their sizes (SizeHints.h) and answers for its own element with
// the sum, so groups nest; the layout pass (LayoutSystem.h) sets the children's anchors to the group's
// upper left corner, then their positions and, where the group controls it, their sizes.
//
//   auto* column = list->Add<Engine::ColumnLayout>();
//   column->padding = {40.0f, 40.0f, 60.0f, 60.0f};
//   column->spacing = 30.0f;
//   column->childAlignment = Engine::ChildAlignment::UpperCenter;
//   column->sizeChildrenWidth = true;                  // each row as wide as the column allows
//
// Positions run from the upper left corner of the element, in canvas pixels.

#include "engine/math/Vector2.h"
#include "engine/ui/SizeHints.h"

#include <vector>

namespace Engine
{

class RectTransform;

/// Room kept free inside the element's edges, in canvas pixels.
struct LayoutPadding
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Where the children sit when they do not fill the element.
enum class ChildAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One child as the pass hands it to a group: its rectangle and its sizes along the axis being laid out.
struct LayoutChild
{
    RectTransform* rect = nullptr;
    LayoutSizes sizes;
    /// Its current size along the axis, in canvas pixels; only measured (else 0) when the group keeps
    /// its children's sizes on that axis.
    float currentSize = 0.0f;
};

/// Base of the layout groups.
class LayoutGroup : public LayoutController
{
public:
    LayoutPadding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    /// The group's own sizes along `axis` from its children's (a grid flowing its cells reads its own
    /// width to count its rows).
    virtual LayoutSizes ComputeSizes(LayoutAxis axis, const std::vector<LayoutChild>& children) const = 0;
    /// Places the children along `axis` inside `ownSize` canvas pixels.
    virtual void PlaceChildren(LayoutAxis axis, const std::vector<LayoutChild>& children,
                               float ownSize) const = 0;
    /// True when the group sets its children's size along `axis` (not only their position).
    virtual bool ControlsChildSize(LayoutAxis axis) const = 0;
    void AppendInputs(std::vector<float>& inputs) const override;

protected:
    /// Share of the free room that goes before the children along `axis`: 0, 0.5 or 1.
    float AlignmentOn(LayoutAxis axis) const;
    /// Distance from the element's start edge to the children's block of `blockSize` along `axis`.
    float StartOffset(LayoutAxis axis, float blockSize, float ownSize) const;
    /// Sum of the padding on both sides of `axis`.
    float PaddingAlong(LayoutAxis axis) const;
};

/// Base of the row and the column: children one after the other along one axis.
class LinearLayoutGroup : public LayoutGroup
{
public:
    /// Gap between neighbours, in canvas pixels.
    float spacing = 0.0f;
    /// The group sets the children's widths (else it keeps them).
    bool sizeChildrenWidth = false;
    /// The group sets the children's heights (else it keeps them).
    bool sizeChildrenHeight = false;
    /// Children count as flexible (at least 1) along x, so they share the spare width.
    bool stretchChildrenWidth = true;
    /// Children count as flexible (at least 1) along y, so they share the spare height.
    bool stretchChildrenHeight = true;

    LayoutSizes ComputeSizes(LayoutAxis axis, const std::vector<LayoutChild>& children) const override;
    void PlaceChildren(LayoutAxis axis, const std::vector<LayoutChild>& children,
                       float ownSize) const override;
    bool ControlsChildSize(LayoutAxis axis) const override;
    void AppendInputs(std::vector<float>& inputs) const override;

protected:
    explicit LinearLayoutGroup(LayoutAxis along) : m_along(along) {}

private:
    bool ForceExpand(LayoutAxis axis) const;
    /// A child's sizes as this group counts them: kept sizes for uncontrolled axes, forced flexibility.
    LayoutSizes Counted(LayoutAxis axis, const LayoutChild& child) const;

    LayoutAxis m_along;
};

/// Children left to right.
class RowLayout : public LinearLayoutGroup
{
public:
    RowLayout() : LinearLayoutGroup(LayoutAxis::Horizontal) {}
};

/// Children top to bottom.
class ColumnLayout : public LinearLayoutGroup
{
public:
    ColumnLayout() : LinearLayoutGroup(LayoutAxis::Vertical) {}
};

/// Children in cells of one size, row by row or column by column.
class GridLayout : public LayoutGroup
{
public:
    /// The corner the first child sits in.
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    /// Which way the cells fill first.
    enum class StartAxis
    {
        Horizontal,
        Vertical,
    };
    /// What fixes the number of columns and rows.
    enum class Constraint
    {
        /// As many columns as fit the width (rows as needed).
        Flexible,
        /// `constraintCount` columns.
        FixedColumnCount,
        /// `constraintCount` rows.
        FixedRowCount,
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing = Vector2::Zero();
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints; values below 1 count as 1.
    int constraintCount = 2;

    LayoutSizes ComputeSizes(LayoutAxis axis, const std::vector<LayoutChild>& children) const override;
    void PlaceChildren(LayoutAxis axis, const std::vector<LayoutChild>& children,
                       float ownSize) const override;
    bool ControlsChildSize(LayoutAxis /*axis*/) const override { return true; }
    void AppendInputs(std::vector<float>& inputs) const override;

private:
    /// Columns and rows the cells take inside the current size of the element, for `count` children.
    void CountCells(int count, int& columns, int& rows) const;
};

/// Puts a child along `axis` at `position` from the parent's start edge with `size` (canvas pixels):
/// its anchors move to the parent's upper left corner on that axis.
void SetChildAlongAxis(RectTransform& rect, LayoutAxis axis, float position, float size);

} // namespace Engine
