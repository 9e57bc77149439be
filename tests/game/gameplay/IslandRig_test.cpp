/*
 * Checks islands from their unit-size outlines up to built scene objects. The plain tests call the
 * shape, choice and level reading functions directly, while the fixture tests build islands in a
 * level and look at survivors, shore colliders and materials. EveryShape feeds both the outline
 * test and the build test, so a new style or variant is covered once the two count constants
 * include it. Outlines are in units of the island radius and are multiplied by it before being
 * compared with world distances.
 */
#include "game/gameplay/IslandRig.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/app/ThemeManager.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/IslandLook.h"
#include "game/gameplay/LevelTemplate.h"
#include "game/gameplay/SurvivorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::Vector3;

namespace
{
class IslandRigTest : public SurvivorFixture
{
};

constexpr float kTau = 6.2831853f;

/// Every style and variant, as (style, variant) pairs.
std::vector<std::pair<IslandStyle, int>> EveryShape()
{
    // Styles form the outer loop, so a pair sits at style * kIslandVariantCount + variant. The
    // cast needs the enum values to run from 0 without gaps.
    std::vector<std::pair<IslandStyle, int>> shapes;
    for (int style = 0; style < kIslandStyleCount; ++style)
    {
        for (int variant = 0; variant < kIslandVariantCount; ++variant)
        {
            shapes.emplace_back(static_cast<IslandStyle>(style), variant);
        }
    }
    return shapes;
}
} // namespace

TEST(IslandShapesTest, OutlinesStayInsideTheirCircleAndInsideTheLobesThatCollide)
{
    for (const auto& [style, variant] : EveryShape())
    {
        const IslandShape& shape = IslandShapeOf(style, variant);
        SCOPED_TRACE(std::string(IslandStyleName(style)) + " " + std::to_string(variant));
        EXPECT_LE(shape.extent, 1.0f + 1e-4f) << "beyond the level's clearances";
        // 72 samples are one every 5 degrees, so i = 18 looks along 90 degrees, the +z axis.
        for (int i = 0; i < 72; ++i)
        {
            const float a = kTau * static_cast<float>(i) / 72.0f;
            const float r = IslandOutline(shape, a);
            ASSERT_GT(r, 0.2f) << "at " << i * 5 << " degrees";
            ASSERT_LE(r, shape.extent + 1e-4f);
            // The visible water line lies within a lobe (a shore capsule): a boat never sails into sand.
            bool covered = false;
            // One lobe holding the point is enough. Lobe centres and radii are in the same unit
            // space as r, so no island radius enters here.
            for (const IslandLobe& lobe : shape.lobes)
            {
                covered = covered || std::hypot(r * std::cos(a) - lobe.x, r * std::sin(a) - lobe.z) <=
                                         lobe.radius + 1e-3f;
            }
            ASSERT_TRUE(covered) << "at " << i * 5 << " degrees";
        }
        EXPECT_EQ(IslandStyleFromName(IslandStyleName(style)), style);
    }
    EXPECT_EQ(IslandStyleFromName("volcano"), std::nullopt);
    // A variant past the end wraps round: count + 1 gives the shape of variant 1. Comparing
    // addresses also requires the same stored object to come back, not an equal copy.
    EXPECT_EQ(&IslandShapeOf(IslandStyle::Twin, kIslandVariantCount + 1),
              &IslandShapeOf(IslandStyle::Twin, 1));
}

TEST_F(IslandRigTest, EveryShapeStandsItsSurvivorsOnGroundAndItsShoreFollowsTheOutline)
{
    // Only the shore layer can stop the casts below, so survivors or other colliders on the way
    // are ignored.
    const std::uint32_t shoreMask = Engine::LayerMask::FromLayers({kShoreLayer});
    const float radius = 3.5f;
    int index = 0;
    std::vector<std::pair<Island*, IslandShapeChoice>> built;
    for (const auto& [style, variant] : EveryShape())
    {
        // Far apart, each turned its own way.
        const IslandShapeChoice choice{style, variant, 37.0f * static_cast<float>(index)};
        // Centres are 30 apart and a radius is 3.5, so neighbours leave a gap of about 23 and no
        // cast can meet the wrong island. The yaw grows by 37 degrees each time, 74 for the third,
        // which exposes code that forgets the rotation.
        built.emplace_back(
            BuildIsland(level, {30.0f * static_cast<float>(index), 0.0f, 0.0f}, radius, 6, choice), choice);
        ++index;
    }
    Steps(1);
    for (const auto& [island, choice] : built)
    {
        const IslandShape& shape = IslandShapeOf(choice.style, choice.variant);
        SCOPED_TRACE(std::string(IslandStyleName(choice.style)) + " " + std::to_string(choice.variant));
        ASSERT_EQ(island->dummiesOnIsland.size(), 6u);
        for (const auto& dummy : island->dummiesOnIsland)
        {
            EXPECT_TRUE(dummy->IsOnIsland()) << "a survivor stands over the water";
            EXPECT_NEAR(dummy->m_landY, kIslandTopHeight, 1e-3f);
        }
        // Cast from out at sea towards the middle: the shore is met near the drawn water line.
        const Vector3 centre = island->transform().position();
        for (int i = 0; i < 24; ++i)
        {
            // The angle is in the island's own frame, as IslandOutline expects. The direction is
            // then turned by the island's rotation, otherwise a yawed island would be measured at
            // a different angle from the one its outline is read at.
            const float local = kTau * static_cast<float>(i) / 24.0f;
            const Vector3 out =
                island->transform().rotation() * Vector3{std::cos(local), 0.0f, std::sin(local)};
            Engine::CastHit hit;
            // Starts 5.5 from the centre, 2 outside the radius, so the ray begins over water and
            // meets the shore from outside.
            ASSERT_TRUE(Engine::Physics::LineCast(centre + out * (radius + 2.0f), centre, hit, shoreMask));
            const float met = Vector3::Distance(hit.point, centre);
            const float drawn = IslandOutline(shape, local) * radius;
            EXPECT_LE(met, radius + 0.06f) << "at " << i * 15 << " degrees";
            // Capsules only approximate the outline, so the hit may differ by 0.06 * 3.5 + 0.05 =
            // 0.26 either way. The check above is tighter on the outer side: no hit may lie beyond
            // 3.56.
            EXPECT_NEAR(met, drawn, 0.06f * radius + 0.05f) << "at " << i * 15 << " degrees";
        }
    }
}

TEST(IslandShapeChoiceTest, DrawnFromThePlaceVariedAcrossALevelAndAGivenStyleIsKept)
{
    std::set<IslandStyle> seen;
    for (int x = -3; x <= 3; ++x)
    {
        for (int z = -3; z <= 3; ++z)
        {
            // A 7 by 7 grid gives 49 places. Asking twice with equal arguments must give the same
            // style, variant and exact yaw, so the choice may not depend on call order or on a
            // shared random state.
            const Vector3 at{7.0f * static_cast<float>(x), 0.0f, 9.0f * static_cast<float>(z)};
            const IslandShapeChoice choice = ChooseIslandShape(at, 3.0f, 3);
            const IslandShapeChoice again = ChooseIslandShape(at, 3.0f, 3);
            EXPECT_EQ(choice.style, again.style);
            EXPECT_EQ(choice.variant, again.variant);
            EXPECT_EQ(choice.yawDegrees, again.yawDegrees);
            seen.insert(choice.style);
        }
    }
    EXPECT_GE(seen.size(), 4u) << "existing levels should get variety without edits";
    // A style passed as the last argument overrides the draw.
    EXPECT_EQ(ChooseIslandShape({1.0f, 0.0f, 2.0f}, 3.0f, 3, IslandStyle::Atoll).style, IslandStyle::Atoll);
    // More survivors than any narrow top holds: only a disc is drawn; a crowd on a wide island still
    // gets the variety.
    std::set<IslandStyle> crowded;
    for (int x = 0; x < 20; ++x)
    {
        const Vector3 at{5.0f * static_cast<float>(x), 0.0f, 1.0f};
        EXPECT_EQ(ChooseIslandShape(at, 1.2f, 40).style, IslandStyle::Round);
        crowded.insert(ChooseIslandShape(at, 6.0f, 8).style);
    }
    EXPECT_GE(crowded.size(), 3u);
}

TEST_F(IslandRigTest, TheThemePaintsTheIslandAtOnceAndAgainWhenAnotherIsApplied)
{
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 3.0f, 2, {IslandStyle::Long, 1, 20.0f});
    IslandLook* look = island->sceneObject().Find<IslandLook>();
    ASSERT_NE(look, nullptr);
    // No frame or step runs between building and this check, so the colours must be set during the
    // build itself.
    EXPECT_EQ(look->m_grass.Get()->material->color, ThemeManager::islandPalette().grass);
    EXPECT_EQ(look->m_shallows.Get()->material->shader, Engine::kDecalShader);
    // Has to be an ASSERT, because front() is called on this list further down and is undefined on
    // an empty vector.
    ASSERT_FALSE(look->m_foliage.empty());

    ThemeProfile snowy;
    snowy.islands.grass = {0.95f, 0.97f, 1.0f, 1.0f};
    snowy.islands.sand = {0.6f, 0.62f, 0.66f, 1.0f};
    snowy.islands.foliage = {0.7f, 0.8f, 0.8f, 1.0f};
    snowy.islands.shallows = {0.7f, 0.9f, 0.95f, 0.4f};
    // The checks follow straight after Raise, so the repaint has to happen inside the event call
    // and not on a later frame.
    ThemeManager::onSetupTheme().Raise(snowy);
    EXPECT_EQ(look->m_grass.Get()->material->color, snowy.islands.grass);
    EXPECT_EQ(look->m_sand.Get()->material->color, snowy.islands.sand);
    EXPECT_EQ(look->m_foliage.front().Get()->material->color, snowy.islands.foliage);
    EXPECT_EQ(look->m_shallows.Get()->material->color, snowy.islands.shallows);
}

TEST(IslandStyleReadingTest, AStyleInTheLevelFileIsReadAndAnUnknownOneNamesTheFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-island-style";
    std::filesystem::create_directories(folder / "levels");
    const auto read = [&](const char* islandJson)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before LoadLevelTemplate opens it.
        std::ofstream(folder / "levels" / "test.json")
            << R"({"name": "Test", "playerBoat": {"position": [0, -10]}, "homeBoat": {"position": [0, 14], "capacity": 4},
                   "islands": [)"
            << islandJson << "]}";
        Engine::ContentFolder::SetOverride(folder.string());
        // The destructor runs after a normal return and also when the load throws, so the
        // temporary folder does not stay set as the override for later tests.
        struct Restore
        {
            ~Restore() { Engine::ContentFolder::SetOverride(""); }
        } restore;
        return LoadLevelTemplate("levels/test.json");
    };
    const LevelTemplate level = read(R"({"position": [1, 2], "radius": 3, "survivors": 2, "style": "twin"},
                {"position": [9, 2], "radius": 3, "survivors": 2})");
    ASSERT_EQ(level.islands.size(), 2u);
    EXPECT_EQ(level.islands[0].style, IslandStyle::Twin);
    // A missing style stays nullopt instead of becoming a default, which keeps "not given"
    // distinct from a style the level asked for.
    EXPECT_EQ(level.islands[1].style, std::nullopt);
    try
    {
        read(R"({"position": [1, 2], "style": "volcano"})");
        // Reached only when the load returns normally. An exception of another type is not caught
        // below, and GoogleTest reports it as a failure.
        FAIL() << "an unknown style is a content error";
    }
    catch (const Engine::ContentError& error)
    {
        // The message has to carry both the file name and the rejected word, so that a level
        // author can find the entry to correct.
        EXPECT_NE(std::string(error.what()).find("test.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("volcano"), std::string::npos) << error.what();
    }
}
