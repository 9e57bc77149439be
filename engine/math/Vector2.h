#pragma once
// A 2D point or direction: screen and canvas positions, stick axes, texture coordinates.

#include "engine/math/Math.h"

#include <cmath>

namespace Engine
{

/// Plain 2D vector of floats; a value type, freely copied.
struct Vector2
{
    /// Components, public for direct use.
    float x = 0.0f;
    float y = 0.0f;

    /// (0, 0).
    constexpr Vector2() = default;
    /// (x, y).
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    /// (0, 0).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    /// (0, 1).
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    /// (0, -1).
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    /// (-1, 0).
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    /// (1, 0).
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    /// Component by index: 0 is x, 1 is y; other indices are a programming error.
    constexpr float& operator[](int index) { return index == 0 ? x : y; }
    /// Component by index: 0 is x, 1 is y.
    constexpr float operator[](int index) const { return index == 0 ? x : y; }

    /// Component-wise arithmetic; scalar forms scale every component (dividing by 0 gives inf).
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    /// Exact component equality; use NearlyEqual for computed values.
    constexpr bool operator==(const Vector2& o) const = default;

    /// Length.
    float Length() const { return std::sqrt(x * x + y * y); }
    /// Squared length (cheap, for comparisons).
    constexpr float LengthSquared() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero for a vector too short to have one.
    Vector2 Normalized() const
    {
        const float m = Length();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Makes this vector unit length (or zero when too short).
    void Normalize() { *this = Normalized(); }
    /// Multiplies component-wise by `s` in place.
    constexpr void Scale(const Vector2& s)
    {
        x *= s.x;
        y *= s.y;
    }

    /// Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// True when a and b are closer than `tolerance`.
    static bool NearlyEqual(const Vector2& a, const Vector2& b, float tolerance = 1e-5f)
    {
        return (a - b).LengthSquared() <= tolerance * tolerance;
    }
    /// Dot product.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Length(); }
    /// Linear blend with t clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
    {
        return LerpFree(a, b, Math::Saturate(t));
    }
    /// Linear blend, extrapolating outside [0, 1].
    static constexpr Vector2 LerpFree(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves `current` towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector2 StepTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
    {
        const Vector2 delta = target - current;
        const float sqr = delta.LengthSquared();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    /// `v` shortened to at most `maxLength`; direction kept.
    static Vector2 ClampLength(const Vector2& v, float maxLength)
    {
        const float sqr = v.LengthSquared();
        if (sqr > maxLength * maxLength)
        {
            return v / std::sqrt(sqr) * maxLength;
        }
        return v;
    }
    /// Component-wise minimum.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b)
    {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)};
    }
    /// Component-wise maximum.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b)
    {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)};
    }
    /// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to)
    {
        if (from.LengthSquared() == 0.0f || to.LengthSquared() == 0.0f)
        {
            return 0.0f;
        }
        // atan2 of cross and dot stays accurate for tiny angles, where acos of the dot does not.
        return std::atan2(std::fabs(from.x * to.y - from.y * to.x), Dot(from, to)) * Math::kDegreesPerRadian;
    }
    /// Angle in degrees, positive when `to` is counter-clockwise from `from` (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to)
    {
        return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
    }
    /// `direction` mirrored on the line with unit normal `normal`.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal)
    {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    /// `v` turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

/// Scalar times vector.
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

} // namespace Engine
