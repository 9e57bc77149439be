#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied Z, then X, then Y
// (FromEuler(x, y, z) == FromAxisAngle(y, Up) * FromAxisAngle(x, Right) * FromAxisAngle(z, Forward)), and a
// positive angle about an axis turns the way the left-handed world expects: FromEuler(0, 90, 0) * Forward ==
// Right.
//
//     Quaternion facing = Quaternion::LookAlong(target - position);
//     rotation = Quaternion::TurnTowards(rotation, facing, turnDegreesPerSecond * dt);

#include "engine/math/Vector3.h"

namespace Engine
{

/// Rotation quaternion (x, y, z imaginary, w real); a value type. Operations assume unit length
/// except Normalize, Dot and the constructors.
struct Quaternion
{
    /// Components: (x, y, z) = axis * sin(angle / 2), w = cos(angle / 2).
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// Raw components, taken as given (not normalised).
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    /// No rotation.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Rotation by Euler degrees: z about Forward first, then x about Right, then y about Up.
    static Quaternion FromEuler(float xDegrees, float yDegrees, float zDegrees);
    /// Rotation by Euler degrees (x, y, z); see FromEuler(float, float, float).
    static Quaternion FromEuler(const Vector3& degrees) { return FromEuler(degrees.x, degrees.y, degrees.z); }
    /// Rotation of `degrees` about `axis` (any non-zero length); identity for a zero axis.
    static Quaternion FromAxisAngle(float degrees, const Vector3& axis);
    /// Rotation whose Forward is `forward` and whose Up is as close to `upwards` as possible.
    /// Identity for a zero forward; when upwards is parallel to forward, the shortest turn from Forward.
    static Quaternion LookAlong(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    /// Shortest rotation taking the direction `from` onto the direction `to`.
    static Quaternion RotationBetween(const Vector3& from, const Vector3& to);
    /// Conjugate: the opposite rotation of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// 4D dot product; |Dot| is 1 for equal rotations.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees (0..180) of the turn between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical blend along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical blend along the shorter arc, t not clamped.
    static Quaternion SlerpFree(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear blend along the shorter arc, t clamped to [0, 1] (cheaper than Slerp).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear blend along the shorter arc, t not clamped.
    static Quaternion LerpFree(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` towards `to` by at most `maxDegreesDelta`, never past it.
    static Quaternion TurnTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// `q` scaled to unit length; identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    /// True when both describe the same rotation within `toleranceDegrees`.
    static bool NearlyEqual(const Quaternion& a, const Quaternion& b, float toleranceDegrees = 1e-2f)
    {
        return Angle(a, b) <= toleranceDegrees;
    }

    /// Makes this quaternion unit length (identity when near zero).
    void Normalize() { *this = Normalize(*this); }
    /// This quaternion at unit length.
    Quaternion Normalized() const { return Normalize(*this); }
    /// The opposite rotation (conjugate of this unit quaternion).
    constexpr Quaternion Inverse() const { return Inverse(*this); }
    /// Euler degrees (x, y, z), each in [0, 360), such that FromEuler(anglesDegrees()) is this rotation.
    /// x is kept in [0, 90] or [270, 360); at x = +-90 the z turn is folded into y.
    Vector3 anglesDegrees() const;
    /// Sets the rotation from Euler degrees.
    void SetAnglesDegrees(const Vector3& degrees) { *this = FromEuler(degrees); }
    /// The rotation as an angle in degrees (0..360) and a unit axis (Right for no rotation).
    void ToAxisAngle(float& degrees, Vector3& axis) const;

    /// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    constexpr Quaternion operator*(const Quaternion& r) const
    {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    /// `v` rotated by this (unit) quaternion.
    constexpr Vector3 operator*(const Vector3& v) const
    {
        // v + 2w(q x v) + 2 q x (q x v), without building a matrix.
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    /// Exact component equality; note q and -q are the same rotation but not ==.
    constexpr bool operator==(const Quaternion& o) const = default;
};

} // namespace Engine
