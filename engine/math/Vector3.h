#pragma once
// A 3D point or direction in the left-handed, Y-up, Z-forward world.

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace Engine
{

/// Plain 3D vector of floats; a value type, freely copied.
struct Vector3
{
    /// Components, public for direct use.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// (0, 0, 0).
    constexpr Vector3() = default;
    /// (x, y, z).
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    /// (x, y, 0).
    constexpr Vector3(float xValue, float yValue) : x(xValue), y(yValue), z(0.0f) {}

    /// (0, 0, 0).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1).
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    /// (0, 1, 0).
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    /// (0, -1, 0).
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    /// (-1, 0, 0).
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0).
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    /// (0, 0, 1).
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    /// (0, 0, -1).
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    /// Component by index: 0 x, 1 y, 2 z; other indices are a programming error.
    constexpr float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    /// Component by index: 0 x, 1 y, 2 z.
    constexpr float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    /// Component-wise arithmetic; scalar forms scale every component (dividing by 0 gives inf).
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    /// Exact component equality; use NearlyEqual for computed values.
    constexpr bool operator==(const Vector3& o) const = default;

    /// Length.
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length (cheap, for comparisons).
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction, or zero for a vector too short to have one.
    Vector3 Normalized() const
    {
        const float m = Length();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Makes this vector unit length (or zero when too short).
    void Normalize() { *this = Normalized(); }
    /// Multiplies component-wise by `s` in place.
    constexpr void Scale(const Vector3& s)
    {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }

    /// Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// True when a and b are closer than `tolerance`.
    static bool NearlyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-5f)
    {
        return (a - b).LengthSquared() <= tolerance * tolerance;
    }
    /// Dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// The usual cross product; in this left-handed space Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }
    /// Squared distance (cheap, for comparisons).
    static constexpr float DistanceSquared(const Vector3& a, const Vector3& b)
    {
        return (a - b).LengthSquared();
    }
    /// Linear blend with t clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
    {
        return LerpFree(a, b, Math::Saturate(t));
    }
    /// Linear blend, extrapolating outside [0, 1].
    static constexpr Vector3 LerpFree(const Vector3& a, const Vector3& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves `current` towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector3 StepTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
    {
        const Vector3 delta = target - current;
        const float sqr = delta.LengthSquared();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    /// `v` shortened to at most `maxLength`; direction kept.
    static Vector3 ClampLength(const Vector3& v, float maxLength)
    {
        const float sqr = v.LengthSquared();
        if (sqr > maxLength * maxLength)
        {
            return v / std::sqrt(sqr) * maxLength;
        }
        return v;
    }
    /// Component-wise minimum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
    }
    /// The part of `v` along `onNormal` (any length); zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal)
    {
        const float sqr = onNormal.LengthSquared();
        if (sqr < 1e-12f)
        {
            return Zero();
        }
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    /// `v` with its part along `planeNormal` removed.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
    {
        return v - Project(v, planeNormal);
    }
    /// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to)
    {
        if (from.LengthSquared() == 0.0f || to.LengthSquared() == 0.0f)
        {
            return 0.0f;
        }
        // atan2 of |cross| and dot stays accurate for tiny angles, where acos of the dot does not.
        return std::atan2(Cross(from, to).Length(), Dot(from, to)) * Math::kDegreesPerRadian;
    }
    /// Angle in degrees from `from` to `to`, positive when the turn is positive about `axis`
    /// (so SignedAngle(Forward, Right, Up) == +90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
    {
        return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
    }
    /// `direction` mirrored on the plane with unit normal `normal`.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal)
    {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    /// Critically damped vector approach, component by component with a shared speed limit;
    /// see Math::SmoothApproach. A non-positive frameSeconds changes nothing.
    static Vector3 SmoothApproach(const Vector3& current, const Vector3& target, Vector3& velocity,
                                  float smoothTime, float maxSpeed, float frameSeconds);
};

/// Scalar times vector.
constexpr Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}

/// (v.x, v.y): drops z.
constexpr Vector2 ToVector2(const Vector3& v)
{
    return {v.x, v.y};
}
/// (v.x, v.y, 0).
constexpr Vector3 ToVector3(const Vector2& v)
{
    return {v.x, v.y, 0.0f};
}

inline Vector3 Vector3::SmoothApproach(const Vector3& current, const Vector3& target, Vector3& velocity,
                                       float smoothTime, float maxSpeed, float frameSeconds)
{
    if (!(frameSeconds > 0.0f))
    {
        return current;
    }
    smoothTime = Math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * frameSeconds;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit applies to the whole vector, so a diagonal move is not faster than a straight one.
    const Vector3 change = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * frameSeconds;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    if (Dot(target - current, output - target) > 0.0f)
    {
        output = target;
        velocity = Zero();
    }
    return output;
}

} // namespace Engine
