/*
 * Works out how much room a row, column or grid needs and writes the positions and sizes of its
 * children. Each call deals with one axis: ComputeSizes reports the group's own needs, and
 * PlaceChildren divides the room it is given using the same rules, so the two must stay in step.
 * The horizontal axis has to be placed before the vertical one is measured, since a flexible grid
 * derives its rows from its current width. AppendInputs flattens the settings into numbers that
 * the layout pass compares to notice changes, so a new setting that affects placement must be
 * added there too.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
bool IsX(LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal;
}

// Rounds up for the non-negative counts used here: 7 children in lines of 3 need (7 + 2) / 3 = 3
// lines, and 0 children need 0.
int CeilDiv(int count, int by)
{
    return by <= 0 ? 0 : (count + by - 1) / by;
}
} // namespace

void SetChildAlongAxis(RectTransform& rect, LayoutAxis axis, float position, float size)
{
    if (IsX(axis))
    {
        // Both anchors meet on one edge, so the size field is the full size and not an addition to
        // a stretched span. The offset locates the hinge: position 10, size 100 and hinge 0.5 give
        // 60.
        rect.anchorLow.x = rect.anchorHigh.x = 0.0f;
        rect.size.x = size;
        rect.anchorOffset.x = position + size * rect.hinge.x;
    }
    else
    {
        // Positions run down from the top edge; canvas y runs up.
        rect.anchorLow.y = rect.anchorHigh.y = 1.0f;
        rect.size.y = size;
        // The hinge is measured from the bottom, hence 1 - hinge.y. Position 10, size 40 and hinge
        // 0.5 give -(10 + 20) = -30.
        rect.anchorOffset.y = -(position + size * (1.0f - rect.hinge.y));
    }
}

float LayoutGroup::AlignmentOn(LayoutAxis axis) const
{
    // Relies on ChildAlignment listing three columns per row, top row first. MiddleRight is 5, so
    // 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int index = static_cast<int>(childAlignment);
    return static_cast<float>(IsX(axis) ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::PaddingAlong(LayoutAxis axis) const
{
    return IsX(axis) ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::StartOffset(LayoutAxis axis, float blockSize, float ownSize) const
{
    const float start = IsX(axis) ? padding.left : padding.top;
    // The block size must exclude padding, which is taken off here. An element of 300 with padding
    // 10 on both sides and a block of 200 has 80 free, so a centred block starts at 10 + 40 = 50.
    // When the block is too large the free room is negative, and a centred block overflows on both
    // sides equally.
    const float free = ownSize - blockSize - PaddingAlong(axis);
    return start + free * AlignmentOn(axis);
}

void LayoutGroup::AppendInputs(std::vector<float>& inputs) const
{
    inputs.insert(inputs.end(), {padding.left, padding.right, padding.top, padding.bottom,
                                 static_cast<float>(childAlignment)});
}

bool LinearLayoutGroup::ControlsChildSize(LayoutAxis axis) const
{
    return IsX(axis) ? sizeChildrenWidth : sizeChildrenHeight;
}

bool LinearLayoutGroup::ForceExpand(LayoutAxis axis) const
{
    return IsX(axis) ? stretchChildrenWidth : stretchChildrenHeight;
}

LayoutSizes LinearLayoutGroup::Counted(LayoutAxis axis, const LayoutChild& child) const
{
    LayoutSizes sizes = child.sizes;
    if (!ControlsChildSize(axis))
    {
        // A kept size can neither shrink nor grow, so the minimum and preferred sizes are both the
        // measured one. Flexibility is left alone: it can still widen the child's slot.
        sizes.min = sizes.preferred = child.currentSize;
    }
    if (ForceExpand(axis))
    {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

// Adds the children up along the group's own direction and takes the largest across it. Two
// children preferring 50 and 80 with padding 20 in total and spacing 10 give 160 along and 100
// across.
LayoutSizes LinearLayoutGroup::ComputeSizes(LayoutAxis axis, const std::vector<LayoutChild>& children) const
{
    const float pad = PaddingAlong(axis);
    LayoutSizes total{pad, pad, 0.0f};
    for (const LayoutChild& child : children)
    {
        const LayoutSizes sizes = Counted(axis, child);
        if (axis == m_along)
        {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        }
        else
        {
            // Padding goes inside the maximum because the total already starts with it; adding it
            // afterwards would count it twice. With no children the total stays at the padding
            // alone.
            total.min = std::max(total.min, pad + sizes.min);
            total.preferred = std::max(total.preferred, pad + sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // Gaps lie only between neighbours. The test also keeps the unsigned size() - 1 from wrapping
    // round on an empty list.
    if (axis == m_along && children.size() > 1)
    {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    return total;
}

void LinearLayoutGroup::PlaceChildren(LayoutAxis axis, const std::vector<LayoutChild>& children,
                                      float ownSize) const
{
    const bool controls = ControlsChildSize(axis);
    if (axis != m_along)
    {
        const float inner = ownSize - PaddingAlong(axis);
        for (const LayoutChild& child : children)
        {
            const LayoutSizes sizes = Counted(axis, child);
            // A flexible child fills the inner room and any other takes its preferred size up to
            // that room. The minimum wins over both, so a child may stick out of a group that is
            // too small.
            const float size =
                controls
                    ? std::max(sizes.min, std::min(inner, sizes.flexible > 0.0f ? inner : sizes.preferred))
                    : child.currentSize;
            SetChildAlongAxis(*child.rect, axis, StartOffset(axis, size, ownSize), size);
        }
        return;
    }
    // The totals include padding and gaps, so they compare directly with ownSize.
    const LayoutSizes total = ComputeSizes(axis, children);
    const float surplus = ownSize - total.preferred;
    float position = IsX(axis) ? padding.left : padding.top;
    if (total.flexible <= 0.0f && surplus > 0.0f)
    {
        // Alignment matters only when no flexible child takes up the surplus. Padding is removed
        // from the total because StartOffset accounts for it itself.
        position = StartOffset(axis, total.preferred - PaddingAlong(axis), ownSize);
    }
    // Below the preferred total every child shrinks from its preferred towards its min size alike.
    float towardsPreferred = 1.0f;
    if (total.preferred > total.min)
    {
        // With totals of 100 minimum and 200 preferred in a room of 150 this is 0.5, so a child
        // ranging from 20 to 60 gets 40. Below the minimum total it stays at 0 and the children
        // overflow.
        towardsPreferred = std::clamp((ownSize - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    // A surplus of 60 over a total flexibility of 3 gives 20 per unit, so a child with flexibility
    // 2 gains 40.
    const float perFlexible = surplus > 0.0f && total.flexible > 0.0f ? surplus / total.flexible : 0.0f;
    for (const LayoutChild& child : children)
    {
        const LayoutSizes sizes = Counted(axis, child);
        const float slot =
            sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * perFlexible;
        if (controls)
        {
            SetChildAlongAxis(*child.rect, axis, position, slot);
        }
        else
        {
            // A child that keeps its size sits in its slot as the alignment says.
            const float offset = (slot - child.currentSize) * AlignmentOn(axis);
            SetChildAlongAxis(*child.rect, axis, position + offset, child.currentSize);
        }
        // Advances by the slot and not by the child's size, so a child that keeps its size does
        // not pull the next one closer.
        position += slot + spacing;
    }
}

void LinearLayoutGroup::AppendInputs(std::vector<float>& inputs) const
{
    LayoutGroup::AppendInputs(inputs);
    inputs.insert(inputs.end(), {spacing, sizeChildrenWidth ? 1.0f : 0.0f, sizeChildrenHeight ? 1.0f : 0.0f,
                                 stretchChildrenWidth ? 1.0f : 0.0f, stretchChildrenHeight ? 1.0f : 0.0f});
}

void GridLayout::CountCells(int count, int& columns, int& rows) const
{
    // At least 1, because this number is used as a divisor.
    const int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount)
    {
        columns = fixed;
        rows = std::max(CeilDiv(count, columns), 1);
        return;
    }
    if (constraint == Constraint::FixedRowCount)
    {
        rows = fixed;
        columns = std::max(CeilDiv(count, rows), 1);
        return;
    }
    const RectTransform* rect = sceneObject().Find<RectTransform>();
    // The screen size is divided by the scale to match cell sizes and padding, which are in canvas
    // pixels. An element without a rectangle has no room and ends up with one column and one row.
    const Vector2 own = rect ? rect->ScreenRect().size() / CanvasScale::factor() : Vector2::Zero();
    // The small margin keeps a row that fits exactly from losing its last cell to rounding.
    auto fitting = [](float room, float cell, float gap)
    { return cell + gap > 0.0f ? static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))) : 1; };
    // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. One cell is the least, even if it does not fit.
    columns = std::max(fitting(own.x - padding.left - padding.right, cellSize.x, spacing.x), 1);
    rows = std::max(fitting(own.y - padding.top - padding.bottom, cellSize.y, spacing.y), 1);
}

LayoutSizes GridLayout::ComputeSizes(LayoutAxis axis, const std::vector<LayoutChild>& children) const
{
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(constraintCount, 1);
    const float cell = IsX(axis) ? cellSize.x : cellSize.y;
    const float gap = IsX(axis) ? spacing.x : spacing.y;
    int minCells = 0;
    int preferredCells = 0;
    if (IsX(axis))
    {
        if (constraint == Constraint::FixedColumnCount)
        {
            minCells = preferredCells = fixed;
        }
        else if (constraint == Constraint::FixedRowCount)
        {
            minCells = preferredCells = CeilDiv(count, fixed);
        }
        else
        {
            minCells = 1;
            // The final width is not known yet, so the grid asks for a nearly square shape: 10
            // children prefer 4 columns. The minimum of one column lets a parent squeeze it.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
    }
    else
    {
        int columns = 1;
        int rows = 1;
        // In flexible mode this reads the element's current width, which is only up to date once
        // the horizontal axis has been placed.
        CountCells(count, columns, rows);
        minCells = preferredCells = constraint == Constraint::FixedRowCount ? fixed : CeilDiv(count, columns);
    }
    // Three cells of 100 with gaps of 10 span 110 * 3 - 10 = 320 plus padding. With zero cells the
    // result would be minus one gap, so it is held at 0.
    auto span = [&](int cells)
    { return PaddingAlong(axis) + std::max(0.0f, (cell + gap) * static_cast<float>(cells) - gap); };
    return LayoutSizes{span(minCells), span(preferredCells), 0.0f};
}

void GridLayout::PlaceChildren(LayoutAxis axis, const std::vector<LayoutChild>& children, float ownSize) const
{
    const int count = static_cast<int>(children.size());
    if (count == 0)
    {
        return;
    }
    int columns = 1;
    int rows = 1;
    CountCells(count, columns, rows);
    const bool rowFirst = startAxis == StartAxis::Horizontal;
    const int perLine = rowFirst ? columns : rows;
    // Counts the columns in use, not those that would fit, so that alignment moves the real block:
    // 2 children in room for 5 columns use 2. When columns fill first, the number of lines limits
    // it instead.
    const int usedColumns =
        rowFirst ? std::clamp(columns, 1, count) : std::clamp(columns, 1, CeilDiv(count, perLine));
    const int usedRows = rowFirst ? std::clamp(rows, 1, CeilDiv(count, perLine)) : std::clamp(rows, 1, count);
    const int used = IsX(axis) ? usedColumns : usedRows;
    const float cell = IsX(axis) ? cellSize.x : cellSize.y;
    const float gap = IsX(axis) ? spacing.x : spacing.y;
    const float block = cell * static_cast<float>(used) + gap * static_cast<float>(used - 1);
    const float start = StartOffset(axis, block, ownSize);
    const int corner = static_cast<int>(startCorner);
    // Relies on the order of Corner: odd values are on the right, and values 2 and 3 are at the
    // bottom.
    const bool fromFarEnd = IsX(axis) ? corner % 2 == 1 : corner / 2 == 1;
    for (int i = 0; i < count; ++i)
    {
        // With 3 cells per line, child 4 lands at column 1, row 1 when rows fill first; filling by
        // columns swaps the two formulas.
        const int column = rowFirst ? i % perLine : i / perLine;
        const int row = rowFirst ? i / perLine : i % perLine;
        int index = IsX(axis) ? column : row;
        if (fromFarEnd)
        {
            // Mirrors the index inside the used block: with 3 cells in use, index 0 becomes 2.
            index = used - 1 - index;
        }
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)].rect, axis,
                          start + (cell + gap) * static_cast<float>(index), cell);
    }
}

void GridLayout::AppendInputs(std::vector<float>& inputs) const
{
    LayoutGroup::AppendInputs(inputs);
    inputs.insert(inputs.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y,
                                 static_cast<float>(startCorner), static_cast<float>(startAxis),
                                 static_cast<float>(constraint), static_cast<float>(constraintCount)});
}

} // namespace Engine
