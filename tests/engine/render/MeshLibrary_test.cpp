/*
 * Tests the mesh registry through its static calls: a maker is registered under a name, run by
 * that name and listed with the rest. A crate and a red sphere serve as makers, and the fixture
 * registers the crate once for the suite. Registrations outlive a test, so a name replaced in one
 * test stays replaced in the next unless it is registered again. The geometry tests at the end
 * walk the names registered at that moment, the test meshes among them.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshBuilders.h"

#include "tests/engine/render/MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Engine::MeshData;
using Engine::MeshLibrary;
using Engine::MeshVertex;
using Engine::Vector3;

/// A small registered mesh: a crate in real units (1 wide, 0.5 high), fitted into -1..1.
MeshData Crate()
{
    using namespace Engine::MeshBuilders;
    MeshData mesh;
    AddBox(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.5f, 0.5f}, Rgb(0.6f, 0.4f, 0.2f));
    // Centre and half size of the box above, so its y range of 0..0.5 becomes (0 - 0.25) / 0.25 =
    // -1 up to (0.5 - 0.25) / 0.25 = 1.
    Fit(mesh, {0.0f, 0.25f, 0.0f}, {0.5f, 0.25f, 0.5f});
    return mesh;
}

MeshData Marker()
{
    MeshData mesh = MeshLibrary::Sphere(6, 4, Vector3{1.0f, 0.0f, 0.0f});
    return mesh;
}

class MeshLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MeshLibrary::Register("test.Crate", Crate); }
};
} // namespace

TEST_F(MeshLibraryTest, RegisteredMeshesAreMadeByNameAndListedBeforeTheShapes)
{
    const MeshData crate = MeshLibrary::Make("test.Crate");
    // Six faces of two triangles with three vertices each: meshes are plain triangle lists, with
    // no corners shared. The assert also guards the front() below.
    ASSERT_EQ(crate.vertices.size(), 36u);
    EXPECT_EQ(crate.vertices.front().color, (Vector3{0.6f, 0.4f, 0.2f}));
    const std::vector<std::string> names = MeshLibrary::Names();
    const auto crateAt = std::find(names.begin(), names.end(), "test.Crate");
    const auto boxAt = std::find(names.begin(), names.end(), "Box");
    ASSERT_NE(crateAt, names.end());
    ASSERT_NE(boxAt, names.end());
    EXPECT_LT(crateAt, boxAt);
    for (const char* shape : {"Box", "Sphere", "Cylinder", "Capsule", "Fragment"})
    {
        EXPECT_EQ(std::count(names.begin(), names.end(), shape), 1) << shape;
    }
}

TEST_F(MeshLibraryTest, RegisteringANameAgainReplacesItsMakerAndMayReplaceAShape)
{
    MeshLibrary::Register("test.Marker", Crate);
    MeshLibrary::Register("test.Marker", Marker);
    // Red can come from Marker alone; the crate registered first under this name would give 0.6,
    // 0.4, 0.2.
    EXPECT_EQ(MeshLibrary::Make("test.Marker").vertices.front().color, (Vector3{1.0f, 0.0f, 0.0f}));
    const std::vector<std::string> names = MeshLibrary::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.Marker"), 1);

    MeshLibrary::Register("Fragment", Marker);
    EXPECT_EQ(MeshLibrary::Make("Fragment").vertices.size(), Marker().vertices.size());
    const std::vector<std::string> after = MeshLibrary::Names();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Fragment"), 1) << "a replaced shape is listed once";
    // The registry is shared by the tests, so without this the red marker would still answer to
    // this shape's name in the tests that follow.
    MeshLibrary::Register("Fragment", [] { return MeshLibrary::Sphere(5, 3, Engine::MeshBuilders::kWhite); });
}

TEST_F(MeshLibraryTest, EveryNamedMeshIsATriangleListInsideItsBoundsWithUnitNormals)
{
    for (const std::string& name : MeshLibrary::Names())
    {
        SCOPED_TRACE(name);
        MeshChecks::ExpectWellFormed(MeshLibrary::Make(name));
    }
}

TEST_F(MeshLibraryTest, UnknownNamesGiveTheUnitBox)
{
    const MeshData unknown = MeshLibrary::Make("no such mesh");
    const MeshData box = MeshLibrary::Box();
    // Has to stop the test on a mismatch, since the loop indexes both lists by the box's size.
    ASSERT_EQ(unknown.vertices.size(), box.vertices.size());
    for (std::size_t i = 0; i < box.vertices.size(); ++i)
    {
        EXPECT_EQ(unknown.vertices[i].position, box.vertices[i].position);
    }
}

TEST_F(MeshLibraryTest, ConvexShapesFaceOutwards)
{
    // Lighting reads the normals: a face lit from inside shows dark on the sunny side.
    for (const char* name : {"Box", "Cylinder", "Sphere"})
    {
        SCOPED_TRACE(name);
        const MeshData mesh = MeshLibrary::Make(name);
        int inward = 0;
        for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        {
            // These shapes surround the origin, so a triangle's centre also serves as its outward
            // direction. For a face at x = 1 the centre is (1, y, z), and a normal of (1, 0, 0)
            // gives a dot product of 1, while a flipped one gives -1.
            const Vector3 centre =
                (mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) /
                3.0f;
            inward += Vector3::Dot(mesh.vertices[i].normal, centre) < -1e-4f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
    }
}
