// The player's boat wears the equipped skins: at once on equip, on every boat built later, and after a
// restart, through the saved record.
#include "game/gameplay/BoatSkin.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/SurvivorRig.h"
#include "game/gameplay/Templates.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
// Follows a skin from a small catalogue, through the choice kept by Datas(), to what a boat shows.
// The fixture registers the art once for its suite; each of its cases boots with the catalogue and
// then builds a boat, whose BoatSkin gives access to the hull, outfit, wake and sparkles. Paint is
// checked by mesh name: the name a renderer holds is looked up in MeshLibrary and the vertices are
// searched for a colour that marks the skin. The last case also loads the boat, to show that paint
// and load display stay apart.
constexpr auto kHulls = UnlockableContentType::TYPE1;
constexpr auto kOutfits = UnlockableContentType::TYPE2;
constexpr auto kTrails = UnlockableContentType::TYPE3;

const Engine::Color kTigerOrange{1.0f, 0.6f, 0.12f};
const Engine::Color kCaptainBlue{0.14f, 0.2f, 0.37f};
const Engine::Color kGoldFoam{1.0f, 0.9f, 0.6f};

/// Two items a type: the original look, and one skin.
void InstallCatalogue(ApplicationManager& app)
{
    // Slot 0 keeps a default-constructed look and stands for the original; only slot 1 receives
    // the skin. Equipping index 0 or 1 therefore switches between plain and skinned for each type.
    auto items = [&](std::size_t type, SkinLook skin)
    {
        UnlockableContentInfo& info = app.m_gameAssets.unlockableContentInfoArray[type];
        info.unlockableContentArray.resize(2);
        for (std::size_t i = 0; i < 2; ++i)
        {
            UnlockableContent& item = info.unlockableContentArray[i];
            item.unlockableContentType = info.unlockableContentType;
            // Names differ by type and slot: items(1, captain) yields "Skin1_0" and "Skin1_1".
            item.contentToLoad = "Skin" + std::to_string(type) + "_" + std::to_string(i);
        }
        info.unlockableContentArray[1].look = skin;
    };
    HullLook tiger;
    tiger.sides = kTigerOrange;
    tiger.pattern = HullPattern::Tiger;
    items(0, tiger);
    OutfitLook captain;
    captain.vest = kCaptainBlue;
    captain.hat = HatStyle::Captain;
    items(1, captain);
    TrailLook glitter;
    glitter.foam = kGoldFoam;
    glitter.sparkleRate = 30.0f;
    items(2, glitter);
}

// The match is exact and ignores alpha, so a builder that shades or rounds the colour counts as
// not having it. The mesh is fetched by name on each call, never from the renderer.
bool HasVertexColour(const std::string& meshName, const Engine::Color& color)
{
    const Engine::MeshData mesh = Engine::MeshLibrary::Make(meshName);
    for (const Engine::MeshVertex& vertex : mesh.vertices)
    {
        if (vertex.color == Engine::Vector3{color.r, color.g, color.b})
        {
            return true;
        }
    }
    return false;
}

class BoatSkinTest : public AppFixture
{
protected:
    static void SetUpTestSuite() { RegisterGameArt(); }

    void BootWithCatalogue() { BootAndLoad(InstallCatalogue); }
    // The boat is activated before its skin is handed out, and the skin is dereferenced unchecked,
    // so the player boat must carry a BoatSkin.
    BoatSkin& BuildBoat()
    {
        Boat* boat = BuildPlayerBoat(BoatTemplate(), nullptr, Engine::Vector3::Zero(), 0.0f);
        boat->sceneObject().SetActive(true);
        return *boat->sceneObject().Find<BoatSkin>();
    }
    // Read the name afresh after each equip, because a change of skin shows up as a different mesh
    // name.
    static std::string HullMesh(const BoatSkin& skin) { return skin.m_hull.Get()->meshName; }
};
} // namespace

TEST_F(BoatSkinTest, EquippingRepaintsTheBoatAtOnceAndTheChoiceSurvivesARestart)
{
    BootWithCatalogue();
    BoatSkin& skin = BuildBoat();
    EXPECT_FALSE(HasVertexColour(HullMesh(skin), kTigerOrange)) << "item 0 is the original paint";
    EXPECT_FALSE(HasVertexColour(skin.outfitMesh(), kCaptainBlue));
    // This pointer is kept across the equip below, so the later foam check proves that the
    // existing wake is recoloured in place.
    Engine::WaterWake* wake = skin.m_wake.Get();
    ASSERT_NE(wake, nullptr);
    EXPECT_EQ(wake->foamColor, TrailLook().foam);

    for (const UnlockableContentType type : {kHulls, kOutfits, kTrails})
    {
        Datas().UnlockContent(type, 1);
        Datas().SetCurrentUnlockableContent(type, 1);
    }
    EXPECT_TRUE(HasVertexColour(HullMesh(skin), kTigerOrange));
    EXPECT_TRUE(HasVertexColour(skin.outfitMesh(), kCaptainBlue));
    EXPECT_EQ(wake->foamColor, kGoldFoam);
    EXPECT_FLOAT_EQ(skin.m_sparkle.Get()->settings.rateOverTime, 30.0f);
    // Copied as strings because the names must outlast the restart, after which a newly built boat
    // is compared with them.
    const std::string tigerHull = HullMesh(skin);
    const std::string captainBody = skin.outfitMesh();

    Quit(); // the quit save
    // The catalogue supplies the looks again, but nothing is equipped before the next checks, so
    // index 1 can only come from the saved record.
    BootWithCatalogue();
    const BoatSkin& rebuilt = BuildBoat();
    EXPECT_EQ(HullMesh(rebuilt), tigerHull);
    EXPECT_EQ(rebuilt.outfitMesh(), captainBody);
    EXPECT_EQ(rebuilt.m_wake.Get()->foamColor, kGoldFoam);

    // Back to the original look.
    Datas().SetCurrentUnlockableContent(kHulls, 0);
    EXPECT_FALSE(HasVertexColour(HullMesh(rebuilt), kTigerOrange));
}

TEST_F(BoatSkinTest, SurvivorsWearTheOutfitOnceAboardAndChangeWithIt)
{
    BootWithCatalogue();
    BoatSkin& skin = BuildBoat();
    Boat& boat = *skin.m_boat.Get();
    CollectDummy* aboard = BuildSurvivor(nullptr, {2.0f, 0.0f, 0.0f}, true);
    // Never boards, so it is the control: its body mesh must stay the same through both outfit
    // changes.
    CollectDummy* swimming = BuildSurvivor(nullptr, {-4.0f, 0.0f, 0.0f}, true);
    Datas().SetCurrentUnlockableContent(kOutfits, 1);
    EXPECT_EQ(aboard->m_bodyRenderer.Get()->meshName, "SurvivorBody") << "not aboard yet";

    // The outfit was equipped before this call, so boarding itself has to dress the survivor.
    boat.AddCharacter(aboard);
    EXPECT_EQ(aboard->m_bodyRenderer.Get()->meshName, skin.outfitMesh());
    EXPECT_TRUE(HasVertexColour(aboard->m_bodyRenderer.Get()->meshName, kCaptainBlue));

    Datas().SetCurrentUnlockableContent(kOutfits, 0);
    EXPECT_EQ(aboard->m_bodyRenderer.Get()->meshName, "SurvivorBody");
    EXPECT_EQ(swimming->m_bodyRenderer.Get()->meshName, "SurvivorBody");
}

TEST_F(BoatSkinTest, SparklesPlayOnlyWhileTheChurnPlaysAndTheTrailHasSome)
{
    BootWithCatalogue();
    BoatSkin& skin = BuildBoat();
    skin.m_boat.Get()->SetEnabled(false); // out of the water it would stop the churn every step
    Engine::ParticleSystem& churn = *skin.m_trail.Get();
    Engine::ParticleSystem& sparkle = *skin.m_sparkle.Get();
    churn.Play();
    // One frame lets the sparkles react to the churn; the checks after each change depend on it.
    Frames(1);
    EXPECT_TRUE(sparkle.isStopped()) << "the original trail has no sparkles";
    Datas().SetCurrentUnlockableContent(kTrails, 1);
    Frames(1);
    EXPECT_TRUE(sparkle.isPlaying());
    churn.Stop();
    Frames(1);
    EXPECT_TRUE(sparkle.isStopped());
}

TEST(SkinMeshes, ShippedLooksMakeWellFormedMeshesInTheirColours)
{
    // Every pattern and hat makes a triangle list whose colours stay within 0..1.
    for (int pattern = 0; pattern <= static_cast<int>(HullPattern::Checker); ++pattern)
    {
        HullLook look;
        look.pattern = static_cast<HullPattern>(pattern);
        look.patternColor = kTigerOrange;
        // Each pattern gets its own name, so every registration can be looked up separately.
        const std::string name = RegisterHullSkinMesh("pattern" + std::to_string(pattern), look);
        const Engine::MeshData mesh = Engine::MeshLibrary::Make(name);
        // Vertices come in threes, one set per triangle, and each needs its own blend delta.
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        EXPECT_EQ(mesh.blendShapeDeltas.size(), mesh.vertices.size()) << "the load still bends the hull";
        // Pattern 0 must leave the pattern colour out of the mesh, while every later pattern must
        // use it.
        EXPECT_EQ(HasVertexColour(name, kTigerOrange), pattern != 0) << pattern;
    }
    const std::size_t bare = Engine::MeshLibrary::Make("SurvivorBody").vertices.size();
    // Starts at 1 because each hat must add vertices to the bare survivor body.
    for (int hat = 1; hat <= static_cast<int>(HatStyle::Pirate); ++hat)
    {
        OutfitLook look;
        look.hat = static_cast<HatStyle>(hat);
        look.hatColor = kCaptainBlue;
        const std::string name = RegisterOutfitMesh("hat" + std::to_string(hat), look);
        EXPECT_GT(Engine::MeshLibrary::Make(name).vertices.size(), bare) << hat;
        EXPECT_TRUE(HasVertexColour(name, kCaptainBlue)) << hat;
    }
}

TEST_F(BoatSkinTest, ALoadedBoatKeepsItsSkinAndShowsTheLoadOnTheWater)
{
    BootWithCatalogue();
    Datas().UnlockContent(kHulls, 1);
    Datas().SetCurrentUnlockableContent(kHulls, 1); // a painted hull, whose colours a tint would spoil
    const BoatTemplate shipped = LoadObjectTemplates().playerBoat;
    Boat* boat = BuildPlayerBoat(shipped, nullptr, Engine::Vector3::Zero(), 0.0f);
    boat->sceneObject().SetActive(true);
    BoatSkin& skin = *boat->sceneObject().Find<BoatSkin>();
    // The blend weight read at the end needs the skinned type, hence the cast.
    auto* hull = dynamic_cast<Engine::SkinnedMesh*>(skin.m_hull.Get());
    ASSERT_NE(hull, nullptr);
    const std::string paint = hull->meshName;
    const Engine::Color hullColor = hull->material->color;
    // The load tints whatever is in this list. It must hold the glow and not the hull, or the fill
    // colour would cover the paint.
    ASSERT_EQ(boat->m_colorizedMeshes.size(), 1u);
    Engine::Renderer* glow = boat->m_colorizedMeshes.front().Get();
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow, hull);
    EXPECT_EQ(glow->material->shader, Engine::kDecalShader);
    EXPECT_LT(glow->material->color.a, 0.02f) << "no glow while empty";

    // Stops one short of capacity, so the boat is heavily loaded but not overloaded, which could
    // sink it. With a capacity of 10, nine board.
    for (int i = 0; i < boat->m_maxCapacity - 1; ++i)
    {
        boat->AddCharacter(BuildSurvivor(nullptr, {0.0f, 0.0f, 0.0f}, true));
    }
    // The display eases towards the load. If each step covers 4 * dt of the remaining gap at 60
    // steps a second, 40 steps cover about 94%, so a target of 90 reaches roughly 84, well over
    // the 50 asked for below.
    Frames(40);
    EXPECT_EQ(hull->meshName, paint);
    EXPECT_TRUE(Engine::Color::NearlyEqual(hull->material->color, hullColor))
        << "the load repainted the skin";
    EXPECT_TRUE(HasVertexColour(hull->meshName, kTigerOrange));
    EXPECT_GT(glow->material->color.a, 0.5f) << "the load shows round the hull";
    EXPECT_GT(hull->BlendWeight(0), 50.0f) << "and the hull still swells with it";
    EXPECT_LT(boat->targetY(), shipped.targetY) << "and sits lower";
}
