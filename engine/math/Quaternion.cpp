#include "engine/math/Quaternion.h"

#include "engine/math/Math.h"

#include <cmath>

namespace Engine
{
namespace
{

/// The quaternion of an orthonormal basis given as the columns right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f)
{
    // Row-column names of the rotation matrix whose columns are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of the four candidate components, so no branch divides by a tiny number.
    if (trace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return Quaternion::Normalize({(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s});
    }
    if (m00 > m11 && m00 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        return Quaternion::Normalize({0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s});
    }
    if (m11 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        return Quaternion::Normalize({(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s});
    }
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    return Quaternion::Normalize({(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s});
}

/// Degrees wrapped into [0, 360); float rounding can make WrapWithin return exactly 360.
float WrapDegrees(float degrees)
{
    const float wrapped = Math::WrapWithin(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quaternion::FromAxisAngle(float degrees, const Vector3& axis)
{
    const Vector3 n = axis.Normalized();
    if (n.LengthSquared() == 0.0f)
    {
        return Identity();
    }
    const float half = degrees * Math::kRadiansPerDegree * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(float xDegrees, float yDegrees, float zDegrees)
{
    return FromAxisAngle(yDegrees, Vector3::Up()) * FromAxisAngle(xDegrees, Vector3::Right()) *
           FromAxisAngle(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::anglesDegrees() const
{
    const Quaternion q = Normalize(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz that isolate each angle.
    const float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float cosX = std::sqrt(r10 * r10 + r11 * r11);
    // atan2 rather than asin keeps x accurate near +-90, where asin's slope blows up.
    const float xRad = std::atan2(-r12, cosX);
    float yRad = 0.0f;
    float zRad = 0.0f;
    // Below this cos(x) the z and y elements are mostly rounding noise; fold z into y instead
    // (at x = +-90 the two turns are about the same world axis).
    if (cosX > 3e-4f)
    {
        yRad = std::atan2(r02, r22);
        zRad = std::atan2(r10, r11);
    }
    else
    {
        const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        yRad = std::atan2(-r20, r00);
    }
    return {WrapDegrees(xRad * Math::kDegreesPerRadian), WrapDegrees(yRad * Math::kDegreesPerRadian),
            WrapDegrees(zRad * Math::kDegreesPerRadian)};
}

void Quaternion::ToAxisAngle(float& degrees, Vector3& axis) const
{
    const Quaternion q = Normalize(*this);
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    degrees = 2.0f * std::atan2(s, q.w) * Math::kDegreesPerRadian;
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::Right();
}

Quaternion Quaternion::LookAlong(const Vector3& forward, const Vector3& upwards)
{
    const Vector3 f = forward.Normalized();
    if (f.LengthSquared() == 0.0f)
    {
        return Identity();
    }
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.LengthSquared() < 1e-12f)
    {
        // Up is parallel to forward (or zero): no roll can be read from it.
        return RotationBetween(Vector3::Forward(), f);
    }
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::RotationBetween(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.LengthSquared() == 0.0f || b.LengthSquared() == 0.0f)
    {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f)
    {
        // Opposite directions: any axis perpendicular to `a` is a shortest turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.LengthSquared() < 1e-6f)
        {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return FromAxisAngle(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    const Quaternion r = Inverse(a) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // atan2 instead of acos(dot): acos cannot see turns below a few hundredths of a degree in float.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Math::kDegreesPerRadian;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpFree(a, b, Math::Saturate(t));
}

Quaternion Quaternion::SlerpFree(const Quaternion& a, const Quaternion& b, float t)
{
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f)
    {
        // q and -q are the same rotation; taking the one on a's side gives the shorter arc.
        end = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f)
    {
        // Nearly equal: sin(theta) is too small to divide by, and a straight blend is as good.
        return LerpFree(a, end, t);
    }
    const float theta = std::acos(Math::Min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(
        {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpFree(a, b, Math::Saturate(t));
}

Quaternion Quaternion::LerpFree(const Quaternion& a, const Quaternion& b, float t)
{
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::TurnTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    return SlerpFree(from, to, Math::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f)
    {
        return Identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

} // namespace Engine
