#include "engine/math/Matrix4.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using MathTest::Near;

namespace
{

Matrix4 General()
{
    // No structure to exploit: every cofactor of the inverse matters.
    Matrix4 m;
    const float values[16] = {2, -1, 0.5f, 3, 0, 4, 1, -2, 1, 0, 3, 1, -1, 2, 0, 5};
    for (int i = 0; i < 16; ++i)
    {
        m.m[i] = values[i];
    }
    return m;
}

} // namespace

TEST(Matrix4Test, InverseTimesMatrixIsIdentity)
{
    struct Case
    {
        const char* what;
        Matrix4 m;
    };
    const Case cases[] = {
        {"TRS with uneven scale",
         Matrix4::TRS(Vector3{3, -2, 7}, Quaternion::FromEuler(30, -60, 15), Vector3{2, 0.5f, 3})},
        {"perspective", Matrix4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000)},
        {"view", Matrix4::LookAt(Vector3{4, 5, -6}, Vector3{0, 1, 2})},
        {"general", General()},
    };
    for (const Case& c : cases)
    {
        const Matrix4 inverse = c.m.Inverse();
        EXPECT_TRUE(Matrix4::NearlyEqual(inverse * c.m, Matrix4::Identity(), 1e-4f)) << c.what;
        EXPECT_TRUE(Matrix4::NearlyEqual(c.m * inverse, Matrix4::Identity(), 1e-4f)) << c.what;
    }
    EXPECT_EQ(Matrix4::Scale(Vector3{1, 0, 1}).Inverse(), Matrix4::Zero()) << "singular gives zero";
}

// A transform's matrix must place points exactly as the quaternion path does (scale, rotate, move);
// the renderer uses one and gameplay the other.
TEST(Matrix4Test, TRSAgreesWithQuaternionRotation)
{
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::FromEuler(20, 135, -40);
    const Vector3 scale{2, 3, 0.5f};
    const Matrix4 trs = Matrix4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2, 5, 0.25f}};
    for (const Vector3& p : points)
    {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.TransformAffine(p), expected, 1e-4f)) << testing::PrintToString(p);
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f)) << testing::PrintToString(p);
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f));
    }
    EXPECT_TRUE(Matrix4::NearlyEqual(trs, Matrix4::Translate(position) * Matrix4::Rotate(rotation) *
                                              Matrix4::Scale(scale)));
}

TEST(Matrix4Test, ColumnMajorLayoutAndProductOrder)
{
    const Matrix4 t = Matrix4::Translate(Vector3{7, 8, 9});
    EXPECT_EQ(t.Data()[12], 7.0f);
    EXPECT_EQ(t.Data()[13], 8.0f);
    EXPECT_EQ(t.Data()[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t.Transpose()(3, 0), 7.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(7, 8, 9, 1));

    // The right operand applies first: scale then move, not move then scale.
    const Matrix4 s = Matrix4::Scale(Vector3{2, 2, 2});
    EXPECT_TRUE(Near((t * s).MultiplyPoint(Vector3{1, 1, 1}), Vector3{9, 10, 11}));
    EXPECT_TRUE(Near((s * t).MultiplyPoint(Vector3{1, 1, 1}), Vector3{16, 18, 20}));
}

TEST(Matrix4Test, PerspectiveMapsTheFrustumToClipSpace)
{
    const float nearZ = 0.5f;
    const float farZ = 100.0f;
    const float aspect = 0.5f;
    const Matrix4 p = Matrix4::Perspective(90, aspect, nearZ, farZ);
    struct Case
    {
        const char* what;
        Vector3 view;
        Vector3 ndc;
    };
    // GL view space: the camera looks along -z; half-angle 45 degrees makes y reach 1 at |z|.
    const Case cases[] = {
        {"near centre", {0, 0, -nearZ}, {0, 0, -1}},
        {"far centre", {0, 0, -farZ}, {0, 0, 1}},
        {"near top edge", {0, nearZ, -nearZ}, {0, 1, -1}},
        {"far right edge", {farZ * aspect, 0, -farZ}, {1, 0, 1}},
        {"far bottom-left corner", {-farZ * aspect, -farZ, -farZ}, {-1, -1, 1}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f)) << c.what;
    }
    // Depth grows monotonically between the planes.
    EXPECT_LT(p.MultiplyPoint(Vector3{0, 0, -1}).z, p.MultiplyPoint(Vector3{0, 0, -2}).z);
}

TEST(Matrix4Test, OrthographicMapsTheBoxToClipSpace)
{
    const Matrix4 o = Matrix4::Orthographic(-4, 6, -1, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3{-4, -1, -1}), Vector3{-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3{6, 3, -11}), Vector3{1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3{1, 1, -6}), Vector3{0, 0, 0}));
}

// The world is left-handed and GL's view space is not: an object to the world's right of the camera's
// line of sight must land on the right of the screen, in front of the camera.
TEST(Matrix4Test, ViewMatrixKeepsScreenRightAndFacesTheTarget)
{
    const Vector3 eye{0, 0, -10};
    const Matrix4 view = Matrix4::LookAt(eye, Vector3::Zero());
    EXPECT_TRUE(Near(view.MultiplyPoint(Vector3::Zero()), Vector3{0, 0, -10}));
    EXPECT_TRUE(Near(view.MultiplyPoint(Vector3{1, 2, 0}), Vector3{1, 2, -10}));

    // Camera turned to look along world +X: world +Z is then on its left.
    const Matrix4 turned = Matrix4::WorldToCamera(Vector3::Zero(), Quaternion::FromEuler(0, 90, 0));
    EXPECT_TRUE(Near(turned.MultiplyPoint(Vector3{5, 0, 0}), Vector3{0, 0, -5}));
    EXPECT_TRUE(Near(turned.MultiplyPoint(Vector3{5, 0, 1}), Vector3{-1, 0, -5}));

    const Matrix4 viewProj = Matrix4::Perspective(60, 1, 0.3f, 100) * view;
    const Vector3 ndc = viewProj.MultiplyPoint(Vector3{1, 0, 0});
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // Looking straight up must still give a usable (invertible) matrix.
    EXPECT_NE(Matrix4::LookAt(eye, eye + Vector3::Up()).Determinant(), 0.0f);
}
