#pragma once
// 4x4 float matrices for transforms and projections, stored column-major so Data() uploads straight to
// GL. Points are column vectors: (A * B).MultiplyPoint(p) == A.MultiplyPoint(B.MultiplyPoint(p)).
// The world is left-handed (camera looks along +Z); view matrices made here flip Z into the GL
// convention (camera looks along -Z) so they compose with Perspective and Orthographic.
//
//     Matrix4 model = Matrix4::TRS(position, rotation, scale);
//     Matrix4 view = Matrix4::LookAt(eye, target, Vector3::Up());
//     Matrix4 proj = Matrix4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 1000.0f);
//     Matrix4 mvp = proj * view * model;

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine
{

/// Column-major 4x4 matrix: element (row, col) is m[col * 4 + row]. Default-constructed it is zero.
struct Matrix4
{
    /// Elements in column-major order.
    float m[16] = {};

    /// The zero matrix.
    constexpr Matrix4() = default;

    /// Element at (row, col), both 0-based.
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    /// Element at (row, col), both 0-based.
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    /// The 16 floats in column-major order, for glUniformMatrix4fv with transpose = GL_FALSE.
    const float* Data() const { return m; }
    /// The 16 floats in column-major order.
    float* Data() { return m; }

    /// Column `index` (0..3).
    Vector4 GetColumn(int index) const;
    /// Row `index` (0..3).
    Vector4 GetRow(int index) const;
    /// Replaces column `index` (0..3).
    void SetColumn(int index, const Vector4& column);
    /// Replaces row `index` (0..3).
    void SetRow(int index, const Vector4& row);

    /// The identity.
    static Matrix4 Identity();
    /// The zero matrix.
    static Matrix4 Zero() { return {}; }
    /// Translation by `offset`.
    static Matrix4 Translate(const Vector3& offset);
    /// Rotation by `rotation` (unit quaternion).
    static Matrix4 Rotate(const Quaternion& rotation);
    /// Axis scale by `scale`.
    static Matrix4 Scale(const Vector3& scale);
    /// Translate(pos) * Rotate(rot) * Scale(scale): scale first, then rotate, then move.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// GL perspective projection: view-space z = -near maps to clip depth -1, z = -far to +1.
    /// fovYDegrees is the full vertical angle; aspect is width / height.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    /// GL orthographic projection of the view-space box; z = -near maps to -1, z = -far to +1.
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix of a camera at `eye` looking at `target` (world to GL view space, camera on -Z).
    /// Falls back to looking along world Forward when eye == target.
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());
    /// View matrix of a camera placed at `position` with `rotation` (no scale): world to GL view space.
    static Matrix4 WorldToCamera(const Vector3& position, const Quaternion& rotation);

    /// Matrix product: the right operand is applied first.
    Matrix4 operator*(const Matrix4& rhs) const;
    /// Matrix times column vector.
    Vector4 operator*(const Vector4& v) const;
    /// Exact element equality.
    bool operator==(const Matrix4& o) const;

    /// Transforms a point with the full matrix, dividing by the resulting w (for projections).
    /// A w of 0 (a point on the camera plane) is not divided.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Transforms a point with the upper 3x4 part only (affine transforms; faster, no divide).
    Vector3 TransformAffine(const Vector3& point) const;
    /// Transforms a direction: the upper 3x3 part, no translation.
    Vector3 MultiplyVector(const Vector3& direction) const;
    /// General inverse; the zero matrix when this one is singular.
    Matrix4 Inverse() const;
    /// Rows and columns swapped.
    Matrix4 Transpose() const;
    /// Determinant of the full 4x4 matrix.
    float Determinant() const;
    /// The translation column (elements 12, 13, 14).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// True when every element differs by at most `tolerance`.
    static bool NearlyEqual(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f);
};

} // namespace Engine
