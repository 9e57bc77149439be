/*
 * Checks casts, sphere overlaps, layer separation and layer masks against small hand-placed scenes
 * whose surface heights are known. The query tests build colliders, ask Physics directly, and
 * compare the collider, body and geometry returned with values worked out from the box sizes. The
 * separation test steps the simulation instead and reads the fixture's contact log. The mask test
 * needs no runtime of its own.
 */
#include "engine/physics/Physics.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Engine::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

constexpr int Ground = 8;
constexpr int Water = 9;

class PhysicsQueryTest : public PhysicsFixture
{
protected:
    /// Three slabs under the origin, nearest first: a trigger, a "Water" slab, a "Ground" slab.
    void BuildSlabs()
    {
        // A slab 0.2 thick has its top 0.1 above its centre, so the tops lie at -0.9, -1.9 and
        // -2.9. Creation order matters too: the overlap test expects the trigger before the water.
        trigger = AddBox(Slab("Mist", -1.0f, 0), {4.0f, 0.2f, 4.0f}, true);
        water = AddBox(Slab("Sea", -2.0f, Water), {4.0f, 0.2f, 4.0f});
        ground = AddBox(Slab("Land", -3.0f, Ground), {4.0f, 0.2f, 4.0f});
    }
    // Gives the object a layer but no collider; the caller adds the shape.
    static SceneObject* Slab(const std::string& name, float y, int layer)
    {
        SceneObject* slab = Object(name, {0.0f, y, 0.0f});
        slab->SetLayer(layer);
        return slab;
    }

    Collider* trigger = nullptr;
    Collider* water = nullptr;
    Collider* ground = nullptr;
};

TEST_F(PhysicsQueryTest, LineCastFindsTheNearestColliderTheMaskAllows)
{
    BuildSlabs(); // queried before any step: new colliders are there at once
    const Vector3 from{0.5f, 3.0f, 0.0f};
    const Vector3 to{0.5f, -10.0f, 0.0f};
    struct Case
    {
        std::uint32_t mask;
        bool hitTriggers;
        Collider* expected;
        float surfaceY;
    };
    const Case cases[] = {
        {LayerMask::Everything, false, water, -1.9f},
        {LayerMask::Everything, true, trigger, -0.9f},
        {LayerMask::FromLayers({Ground}), false, ground, -2.9f},
        {LayerMask::FromLayers({Ground, Water}), true, water, -1.9f},
        {LayerMask::FromLayers({0}), false, nullptr, 0.0f}, // the only layer-0 collider is a trigger
        {LayerMask::Nothing, true, nullptr, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " triggers " << c.hitTriggers);
        CastHit hit;
        const bool found = Physics::LineCast(from, to, hit, c.mask, c.hitTriggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss has a null expected collider, which the checks below would dereference.
        if (!found)
        {
            continue;
        }
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(hit.transform, &c.expected->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_TRUE(Near(hit.point, {0.5f, c.surfaceY, 0.0f}, 1e-3f));
        EXPECT_TRUE(Near(hit.normal, Vector3::Up(), 1e-3f));
        // The ray drops straight down from y = 3, so the water's top gives 3 - (-1.9) = 4.9.
        EXPECT_NEAR(hit.distance, 3.0f - c.surfaceY, 1e-3f);
    }
    EXPECT_FALSE(Physics::LineCast({0.5f, 3.0f, 0.0f}, {0.5f, 0.0f, 0.0f})); // stops short of everything
    EXPECT_TRUE(Physics::LineCast(from, to));
}

TEST_F(PhysicsQueryTest, RaycastChecksEachColliderOfACompoundBody)
{
    SceneObject* boat = Object("Boat", Vector3::Zero());
    RigidBody* body = AddBody(boat);
    SceneObject* deck = Object("Deck", {0.0f, 1.0f, 0.0f}, &boat->transform());
    deck->SetLayer(Water);
    Collider* deckBox = AddBox(deck, {2.0f, 0.2f, 2.0f});
    SceneObject* keel = Object("Keel", {0.0f, -1.0f, 0.0f}, &boat->transform());
    keel->SetLayer(Ground);
    Collider* keelBox = AddBox(keel, {2.0f, 0.2f, 2.0f});
    Step();

    CastHit hit;
    ASSERT_TRUE(Physics::RayCast({0.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f, hit));
    EXPECT_EQ(hit.collider, deckBox);
    EXPECT_EQ(hit.rigidbody, body);
    // The deck is nearer but its layer is masked out, so the ray goes on to the keel, whose top is
    // at -1 + 0.1 = -0.9.
    ASSERT_TRUE(
        Physics::RayCast({0.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f, hit, LayerMask::FromLayers({Ground})));
    EXPECT_EQ(hit.collider, keelBox);
    EXPECT_NEAR(hit.point.y, -0.9f, 1e-3f);
    // The deck's top is 5 - 1.1 = 3.9 away, past the limit of 3. A zero direction, next, counts as
    // a miss too.
    EXPECT_FALSE(Physics::RayCast({0.0f, 5.0f, 0.0f}, Vector3::Down(), 3.0f, hit));
    EXPECT_FALSE(Physics::RayCast({0.0f, 5.0f, 0.0f}, Vector3::Zero(), 10.0f, hit));
}

TEST_F(PhysicsQueryTest, SphereOverlapListsTouchingCollidersInCreationOrder)
{
    BuildSlabs();
    SceneObject* buoy = Object("Buoy", {1.0f, -2.0f, 0.0f});
    Collider* buoyBall = AddSphere(buoy, 0.3f);
    // The trigger's underside (-1.1) and the water's top (-1.9) are both 0.4 from the centre,
    // within 0.6. The ball's centre is 0.5 away, within 0.6 + 0.3; the ground's top, 1.4 away,
    // stays out.
    EXPECT_THAT(Physics::SphereOverlap({1.0f, -1.5f, 0.0f}, 0.6f), ElementsAre(water, buoyBall));
    EXPECT_THAT(Physics::SphereOverlap({1.0f, -1.5f, 0.0f}, 0.6f, LayerMask::Everything, true),
                ElementsAre(trigger, water, buoyBall));
    EXPECT_THAT(Physics::SphereOverlap({1.0f, -1.5f, 0.0f}, 0.6f, LayerMask::FromLayers({Water})),
                ElementsAre(water));
    EXPECT_THAT(Physics::SphereOverlap({10.0f, 0.0f, 0.0f}, 1.0f), IsEmpty());

    // Moved by hand: seen at the next step, or at once after SyncTransforms.
    buoy->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Physics::SyncTransforms();
    EXPECT_THAT(Physics::SphereOverlap({10.0f, 0.0f, 0.0f}, 1.0f), ElementsAre(buoyBall));
}

TEST_F(PhysicsQueryTest, IgnoredLayerPairsNeitherCollideNorReport)
{
    EXPECT_FALSE(Physics::AreLayersSeparated(Ground, Water));
    Physics::SeparateLayers(Ground, Water);
    // Asked with the layers swapped: the separation holds in either order.
    EXPECT_TRUE(Physics::AreLayersSeparated(Water, Ground));

    SceneObject* floor = Slab("Floor", -0.5f, Ground);
    AddBox(floor, {10.0f, 1.0f, 10.0f});
    Record(floor);
    SceneObject* sensor = Slab("Sensor", 0.5f, Ground);
    AddBox(sensor, {10.0f, 1.0f, 10.0f}, true);
    Record(sensor);
    SceneObject* sinker = Slab("Sinker", 2.0f, Water);
    AddSphere(sinker, 0.5f);
    sinker->Add<RigidBody>();
    Record(sinker);
    // One second of fall takes the sinker from 2 to about -3, past the sensor (0 to 1) and the
    // floor (-1 to 0). It is below both before the layers are joined again, so it adds nothing to
    // the second half.
    Step(50);
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_LT(sinker->transform().position().y, -2.0f); // fell through the floor

    // Allowed again: a ball dropped now lands, and both it and the sensor report.
    Physics::SeparateLayers(Ground, Water, false);
    SceneObject* lander = Slab("Lander", 2.0f, Water);
    AddSphere(lander, 0.5f);
    lander->Add<RigidBody>();
    Record(lander);
    // The lander falls 1.5 units in about 0.55 s, which leaves time to settle one radius above the
    // floor's top at 0.
    Step(50);
    EXPECT_EQ(log.Count("Lander:Hit(Floor)"), 1u);
    EXPECT_EQ(log.Count("Sensor:Enter(Lander)"), 1u);
    EXPECT_NEAR(lander->transform().position().y, 0.5f, 0.02f);
}

TEST(LayerMaskTest, NamesAndMasks)
{
    EXPECT_EQ(LayerMask::LayerByName("Default"), 0);
    EXPECT_EQ(LayerMask::LayerByName("Nowhere"), -1);
    LayerMask::SetLayerName(12, "Island");
    EXPECT_EQ(LayerMask::LayerByName("Island"), 12);
    EXPECT_EQ(LayerMask::LayerName(12), "Island");
    EXPECT_EQ(LayerMask::FromNames({"Island", "Default", "Nowhere"}), (1u << 12) | 1u);
    // Only 0 to 31 have a bit, so 32 and -1 are dropped.
    EXPECT_EQ(LayerMask::FromLayers({1, 31, 32, -1}), (1u << 1) | (1u << 31));
    LayerMask::SetLayerName(12, "");
    EXPECT_EQ(LayerMask::LayerByName("Island"), -1);
}

} // namespace
