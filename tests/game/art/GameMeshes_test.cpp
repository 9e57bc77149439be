#include "game/art/GameArt.h"

#include "engine/render/MeshLibrary.h"

#include "tests/engine/render/MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace
{
using Engine::MeshData;
using Engine::MeshLibrary;
using Engine::MeshVertex;
using Engine::Vector3;

using MeshChecks::WithinUnitBox;

/// Position rounded to a grid, so that vertices shared by neighbouring faces compare equal.
std::tuple<long, long, long> Key(const Vector3& p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

/// Every mesh the game draws by name.
const char* const kGameMeshes[] = {
    "Hull",     "HomeHull",    "HomeDeckhouse", "Island",      "Palm",        "Rock",        "Bush",
    "Flag",     "Survivor",    "SurvivorBody",  "SurvivorArm", "SurvivorLeg", "Lifebuoy",    "Mine",
    "MineLamp", "WarningRing", "Barrel",        "Coin",        "Key",         "BeaconArrow", "BeaconRing"};

class GameMeshesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Orvane::RegisterGameArt(); }
};
} // namespace

TEST_F(GameMeshesTest, EveryGameMeshIsRegisteredAsATriangleListInsideItsBoundsWithUnitNormals)
{
    const std::vector<std::string> names = MeshLibrary::Names();
    for (const char* name : kGameMeshes)
    {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "not registered";
        SCOPED_TRACE(name);
        MeshChecks::ExpectWellFormed(MeshLibrary::Make(name));
    }
}

TEST_F(GameMeshesTest, ConvexMeshesFaceOutwards)
{
    // Lighting reads the normals: a face lit from inside shows dark on the sunny side.
    for (const char* name : {"Barrel"})
    {
        SCOPED_TRACE(name);
        const MeshData mesh = MeshLibrary::Make(name);
        int inward = 0;
        for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        {
            const Vector3 centre =
                (mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) /
                3.0f;
            inward += Vector3::Dot(mesh.vertices[i].normal, centre) < -1e-4f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST_F(GameMeshesTest, LadenHullsSagAndBulgeWithoutTearingOrOutgrowingTheirBounds)
{
    for (const char* name : {"Hull", "HomeHull"})
    {
        SCOPED_TRACE(name);
        const MeshData mesh = MeshLibrary::Make(name);
        ASSERT_EQ(mesh.blendShapeDeltas.size(), mesh.vertices.size());
        float deepestSag = 0.0f, widestBulge = 0.0f;
        std::map<std::tuple<long, long, long>, Vector3> deltaAt;
        int torn = 0, outside = 0;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        {
            const Vector3& p = mesh.vertices[i].position;
            const Vector3& d = mesh.blendShapeDeltas[i];
            // Only the deck and what stands on it sink; sides move outwards, never in.
            if (std::fabs(p.y - Orvane::kHullDeckHeight) < 1e-4f)
            {
                deepestSag = std::fmin(deepestSag, d.y);
            }
            EXPECT_GE(d.x * p.x, -1e-6f);
            widestBulge = std::fmax(widestBulge, std::fabs(d.x));
            outside += WithinUnitBox(p + d) ? 0 : 1;
            // One corner shared by several faces must move as one, or the hull opens at its seams.
            auto [it, fresh] = deltaAt.emplace(Key(p), d);
            torn += !fresh && (it->second - d).Length() > 1e-4f ? 1 : 0;
        }
        EXPECT_LT(deepestSag, -0.1f);
        EXPECT_GT(widestBulge, 0.03f);
        EXPECT_EQ(torn, 0);
        EXPECT_EQ(outside, 0);
    }
}
