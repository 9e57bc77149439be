#pragma once
// A 4D vector: homogeneous points, shader parameters, packed values.

#include "engine/math/Math.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine
{

/// Plain 4D vector of floats; a value type, freely copied.
struct Vector4
{
    /// Components, public for direct use.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// (0, 0, 0, 0).
    constexpr Vector4() = default;
    /// (x, y, z, w).
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    /// (0, 0, 0, 0).
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1, 1).
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 1, 0, 0): a direction (w 0).
    static constexpr Vector4 Up() { return {0.0f, 1.0f, 0.0f, 0.0f}; }
    /// (0, -1, 0, 0).
    static constexpr Vector4 Down() { return {0.0f, -1.0f, 0.0f, 0.0f}; }
    /// (-1, 0, 0, 0).
    static constexpr Vector4 Left() { return {-1.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0, 0).
    static constexpr Vector4 Right() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

    /// Component by index: 0 x, 1 y, 2 z, 3 w; other indices are a programming error.
    constexpr float& operator[](int index)
    {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    /// Component by index: 0 x, 1 y, 2 z, 3 w.
    constexpr float operator[](int index) const
    {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    /// Component-wise arithmetic; scalar forms scale every component (dividing by 0 gives inf).
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    /// Exact component equality; use NearlyEqual for computed values.
    constexpr bool operator==(const Vector4& o) const = default;

    /// Length.
    float Length() const { return std::sqrt(LengthSquared()); }
    /// Squared length (cheap, for comparisons).
    constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in the same direction, or zero for a vector too short to have one.
    Vector4 Normalized() const
    {
        const float m = Length();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Makes this vector unit length (or zero when too short).
    void Normalize() { *this = Normalized(); }
    /// Multiplies component-wise by `s` in place.
    constexpr void Scale(const Vector4& s) { *this = Scale(*this, s); }

    /// Component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    /// True when a and b are closer than `tolerance`.
    static bool NearlyEqual(const Vector4& a, const Vector4& b, float tolerance = 1e-5f)
    {
        return (a - b).LengthSquared() <= tolerance * tolerance;
    }
    /// Dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Length(); }
    /// Linear blend with t clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        return LerpFree(a, b, Math::Saturate(t));
    }
    /// Linear blend, extrapolating outside [0, 1].
    static constexpr Vector4 LerpFree(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    /// Moves `current` towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector4 StepTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
    {
        const Vector4 delta = target - current;
        const float sqr = delta.LengthSquared();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    /// `v` shortened to at most `maxLength`; direction kept.
    static Vector4 ClampLength(const Vector4& v, float maxLength)
    {
        const float sqr = v.LengthSquared();
        if (sqr > maxLength * maxLength)
        {
            return v / std::sqrt(sqr) * maxLength;
        }
        return v;
    }
    /// Component-wise minimum.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z), Math::Min(a.w, b.w)};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z), Math::Max(a.w, b.w)};
    }
};

/// Scalar times vector.
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}

/// (v.x, v.y, v.z, w): w 1 for a point, 0 for a direction.
constexpr Vector4 ToVector4(const Vector3& v, float w = 0.0f)
{
    return {v.x, v.y, v.z, w};
}
/// (v.x, v.y, v.z): drops w without dividing by it.
constexpr Vector3 ToVector3(const Vector4& v)
{
    return {v.x, v.y, v.z};
}

} // namespace Engine
