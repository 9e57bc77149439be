#pragma once
// Axis-aligned 2D rectangles: viewports, screen areas, UI bounds. y grows upwards like the canvas.

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

namespace Engine
{

/// Rectangle from its minimum corner (x, y) and its size; a value type. A negative size is allowed
/// but Contains and Overlaps then see an empty area.
struct Rect
{
    /// Minimum corner and size.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// Empty rectangle at the origin.
    constexpr Rect() = default;
    /// Rectangle with minimum corner (x, y) and the given size.
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    /// Rectangle with minimum corner `position` and size `size`.
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y)
    {
    }

    /// Rectangle spanning [minX, maxX] x [minY, maxY].
    static constexpr Rect FromEdges(float minX, float minY, float maxX, float maxY)
    {
        return {minX, minY, maxX - minX, maxY - minY};
    }

    /// Edges: x, x + width, y, y + height.
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    /// The minimum corner (x, y).
    constexpr Vector2 position() const { return {x, y}; }
    /// The middle point.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// (width, height).
    constexpr Vector2 size() const { return {width, height}; }
    /// (xMin, yMin).
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    /// Moves the rectangle so its middle is at `c`; the size stays.
    constexpr void SetCenter(const Vector2& c)
    {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }

    /// True for points inside, the minimum edges included and the maximum edges excluded,
    /// so rectangles that tile a screen claim each point exactly once.
    constexpr bool Contains(const Vector2& p) const
    {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    /// True when the two areas share more than an edge.
    constexpr bool Overlaps(const Rect& o) const
    {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    /// Normalised position of `p` within the rectangle: (0, 0) at the minimum corner, (1, 1) at the
    /// maximum, clamped; 0 on an axis of zero size.
    constexpr Vector2 PointToNormalized(const Vector2& p) const
    {
        return {Math::FractionBetween(xMin(), xMax(), p.x), Math::FractionBetween(yMin(), yMax(), p.y)};
    }
    /// The point at normalised coordinates `n` (unclamped).
    constexpr Vector2 NormalizedToPoint(const Vector2& n) const
    {
        return {x + width * n.x, y + height * n.y};
    }

    /// Exact equality.
    constexpr bool operator==(const Rect& o) const = default;
};

} // namespace Engine
