/*
 * Builds, combines, applies and inverts 4x4 matrices stored column by column, so element (row,
 * col) is m[col * 4 + row] and translation sits in m[12] to m[14]. Vectors are columns on the
 * right, so in a product the right-hand matrix acts first. LookAt goes through WorldToCamera,
 * which builds on TRS and flips Z to give the -Z view space that Perspective and Orthographic
 * expect. Determinant and Inverse share one set of 2x2 minors.
 */
#include "engine/math/Matrix4.h"

#include "engine/math/Math.h"

#include <cmath>

namespace Engine
{

Vector4 Matrix4::GetColumn(int index) const
{
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

Vector4 Matrix4::GetRow(int index) const
{
    // A row is spread over the four columns, hence the stride of 4: row 1 reads m[1], m[5], m[9]
    // and m[13]. The index must be 0 to 3; nothing checks it.
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4::SetColumn(int index, const Vector4& column)
{
    for (int row = 0; row < 4; ++row)
    {
        (*this)(row, index) = column[row];
    }
}

void Matrix4::SetRow(int index, const Vector4& row)
{
    for (int col = 0; col < 4; ++col)
    {
        (*this)(index, col) = row[col];
    }
}

Matrix4 Matrix4::Identity()
{
    // Only the diagonal is written, so this relies on a default-constructed matrix being all
    // zeros, as do Scale and Perspective.
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::Translate(const Vector3& offset)
{
    Matrix4 r = Identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

// Expects a unit quaternion; another length would distort the result. A 90 degree turn about +Y
// has y = w = 0.7071, so (0, 2) becomes 1 and (2, 2) becomes 0, which takes +Z to +X.
Matrix4 Matrix4::Rotate(const Quaternion& q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scale(const Vector3& scale)
{
    Matrix4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4 r = Rotate(rotation);
    // Scaling the columns, not the rows, applies the scale before the rotation. With the
    // translation written last, the result equals Translate * Rotate * Scale without the two full
    // products.
    for (int row = 0; row < 3; ++row)
    {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

// The bottom row copies -z into w, so the later divide shrinks distant points. Depth runs from -1
// at zNear to 1 at zFar: with planes 1 and 3, z = -1 gives -1 / 1 and z = -3 gives 3 / 3. The
// planes must differ, and aspect must not be zero.
Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fovYDegrees * Math::kRadiansPerDegree * 0.5f);
    const float depth = zNear - zFar;
    Matrix4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis and leaves w at 1. With left 0 and right 800, x is scaled by
// 0.0025 and shifted by -1, so 800 lands on 1. Opposite bounds must differ, or the divisions fail.
Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4 Matrix4::WorldToCamera(const Vector3& position, const Quaternion& rotation)
{
    // Inverse of the camera's rigid pose is cheap: transpose the rotation, rotate the negated position.
    const Quaternion inv = rotation.Inverse();
    Matrix4 view = TRS(inv * -position, inv, Vector3::One());
    // The world looks along +Z, GL view space along -Z.
    for (int col = 0; col < 4; ++col)
    {
        // The translation column is flipped too. For an unrotated camera at z = -10, the world
        // origin first gets z = 10, then -10, in front of the camera.
        view(2, col) = -view(2, col);
    }
    return view;
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 forward = target - eye;
    // When eye and target coincide there is no direction to look along, so the camera keeps the
    // unrotated view along +Z.
    const Quaternion rotation =
        forward.LengthSquared() > 0.0f ? Quaternion::LookAlong(forward, up) : Quaternion::Identity();
    return WorldToCamera(eye, rotation);
}

Matrix4 Matrix4::operator*(const Matrix4& rhs) const
{
    Matrix4 r;
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += (*this)(row, k) * rhs(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 Matrix4::operator*(const Vector4& v) const
{
    Vector4 r;
    for (int row = 0; row < 4; ++row)
    {
        r[row] =
            (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    }
    return r;
}

bool Matrix4::operator==(const Matrix4& o) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (m[i] != o.m[i])
        {
            return false;
        }
    }
    return true;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& point) const
{
    const Vector4 r = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // A point with w = 0 has no finite projection; its undivided coordinates are returned to avoid
    // dividing by zero.
    if (r.w == 0.0f)
    {
        return {r.x, r.y, r.z};
    }
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Ignores the bottom row and does no divide, so it suits matrices whose bottom row is 0, 0, 0, 1,
// such as those from TRS. Projections need MultiplyPoint.
Vector3 Matrix4::TransformAffine(const Vector3& point) const
{
    return MultiplyVector(point) + GetPosition();
}

// Uses only the upper-left 3x3 part, so directions are rotated and scaled but not moved.
Vector3 Matrix4::MultiplyVector(const Vector3& d) const
{
    const Matrix4& a = *this;
    return {a(0, 0) * d.x + a(0, 1) * d.y + a(0, 2) * d.z, a(1, 0) * d.x + a(1, 1) * d.y + a(1, 2) * d.z,
            a(2, 0) * d.x + a(2, 1) * d.y + a(2, 2) * d.z};
}

Matrix4 Matrix4::Transpose() const
{
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r(col, row) = (*this)(row, col);
        }
    }
    return r;
}

namespace
{

/// The 2x2 sub-determinants shared by Determinant and Inverse (Laplace expansion along row pairs).
struct Minors
{
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. Indices 0 to 5 stand
    // for column pairs 01, 02, 03, 12, 13 and 23 in both sets.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4& a)
    {
        s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    }

    // Each product joins complementary column pairs, so the indices add up to 5. For a diagonal of
    // 2, 3, 4, 1 only s0 * c5 = 6 * 4 = 24 remains.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4::Determinant() const
{
    return Minors(*this).Determinant();
}

Matrix4 Matrix4::Inverse() const
{
    const Matrix4& a = *this;
    const Minors n(a);
    const float det = n.Determinant();
    // The test is against exact zero because a small determinant can be legitimate: a uniform
    // scale of 0.01 gives about 1e-6 and still inverts. Singular and non-finite cases return the
    // zero matrix, which callers must check for.
    if (det == 0.0f || !std::isfinite(det))
    {
        return Zero();
    }
    const float inv = 1.0f / det;
    Matrix4 r;
    // Each entry is a signed 3x3 cofactor, taken from the transposed position and divided by the
    // determinant. Result columns 0 and 1 use the c minors, columns 2 and 3 the s minors. For the
    // diagonal 2, 3, 4, 1 this entry is 3 * 4 / 24 = 0.5.
    r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * inv;
    r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * inv;
    r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * inv;
    r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * inv;
    r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * inv;
    r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * inv;
    r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * inv;
    r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * inv;
    r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * inv;
    r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * inv;
    r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * inv;
    r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * inv;
    r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * inv;
    r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * inv;
    r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * inv;
    r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * inv;
    return r;
}

bool Matrix4::NearlyEqual(const Matrix4& a, const Matrix4& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        // Written as a negated <= so that a NaN difference counts as unequal. Matching infinities
        // also fail here, since their difference is NaN, although operator== accepts them.
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance))
        {
            return false;
        }
    }
    return true;
}

} // namespace Engine
