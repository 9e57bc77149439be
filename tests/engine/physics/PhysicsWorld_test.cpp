/*
 * Runs whole scenes through the physics world and checks what it keeps in step with the scene:
 * compound bodies, layers, scale, parenting and repeatability. Most tests build objects with the
 * shared fixture, advance it by fixed steps and read the contact log, ray hits or transforms.
 * Changes made between steps are expected to show in the results of the following step. The last
 * test makes its own runtimes instead, because it has to compare two complete runs.
 */
#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Engine::PhysicsTest;
using ::testing::ElementsAre;

namespace
{

class PhysicsWorldTest : public PhysicsFixture
{
};

TEST_F(PhysicsWorldTest, CompoundReportsTheChildColliderThatTouched)
{
    // A raft of two planks on one body; a ball dropped on the right plank.
    SceneObject* raft = Object("Raft", Vector3::Zero());
    // Kinematic, so the ball's impact cannot tip or push the raft and the resting height stays
    // predictable.
    AddBody(raft, 1.0f, true);
    Record(raft);
    // The planks have colliders but no bodies of their own, so they belong to the raft's body. The
    // left one records too, which lets the exact log below prove that it heard nothing.
    SceneObject* left = Object("Left", {-1.0f, 0.0f, 0.0f}, &raft->transform());
    AddBox(left, {1.0f, 0.2f, 1.0f});
    Record(left);
    SceneObject* right = Object("Right", {1.0f, 0.0f, 0.0f}, &raft->transform());
    AddBox(right, {1.0f, 0.2f, 1.0f});
    Record(right);
    SceneObject* ball = Object("Ball", {1.0f, 2.0f, 0.0f});
    AddSphere(ball, 0.3f);
    ball->Add<RigidBody>();
    Record(ball);

    Step(100);
    // The collider's own object hears first, then the object holding its body, then the other
    // side. The ball names the plank it touched, not the raft.
    EXPECT_THAT(log.lines, ElementsAre("Right:Hit(Ball)", "Raft:Hit(Ball)", "Ball:Hit(Right)"));
    ASSERT_EQ(log.hits.size(), 3u);
    // Entry 2 is the ball's own report. The plank is 0.2 thick and centred on y = 0, so its top is
    // at 0.1, and the ball's centre rests 0.3 above that.
    EXPECT_NEAR(log.hits[2].contacts[0].point.y, 0.1f, 0.03f);
    EXPECT_NEAR(ball->transform().position().y, 0.4f, 0.03f); // resting on the plank
}

TEST_F(PhysicsWorldTest, LayerAndScaleChangesTakeEffectAtTheNextStep)
{
    constexpr int Ghost = 20;
    SceneObject* zone = Object("Zone", Vector3::Zero());
    AddSphere(zone, 1.0f, true);
    Record(zone);
    SceneObject* probe = Object("Probe", {1.5f, 0.0f, 0.0f});
    AddSphere(probe, 0.25f);
    AddBody(probe, 1.0f, true);
    Record(probe);
    Step();
    EXPECT_THAT(log.lines, ElementsAre()); // 1.5 apart: 1 + 0.25 does not reach

    // The reach becomes 2 + 0.25 = 2.25, more than the 1.5 between the centres, though neither
    // object has moved.
    zone->transform().SetLocalScale(Vector3::One() * 2.0f); // radius 2 now
    Step();
    EXPECT_THAT(log.lines, ElementsAre("Zone:Enter(Probe)", "Probe:Enter(Zone)"));
    log.lines.clear();

    Physics::SeparateLayers(0, Ghost);
    // The shapes still overlap, so the exit comes from the layer change alone; going back to layer
    // 0 must then count as a fresh entry.
    probe->SetLayer(Ghost);
    Step();
    EXPECT_THAT(log.lines, ElementsAre("Zone:Exit(Probe)", "Probe:Exit(Zone)"));
    log.lines.clear();

    probe->SetLayer(0);
    Step();
    EXPECT_THAT(log.lines, ElementsAre("Zone:Enter(Probe)", "Probe:Enter(Zone)"));
}

TEST_F(PhysicsWorldTest, ColliderMovedUnderABodyBecomesPartOfIt)
{
    SceneObject* boat = Object("Boat", Vector3::Zero());
    RigidBody* body = AddBody(boat);
    AddBox(boat, Vector3::One());
    SceneObject* crate = Object("Crate", {5.0f, 0.0f, 0.0f});
    // The same size as the boat's box, so once both belong to one body the centre of mass lies
    // midway, at (0 + 5) / 2 = 2.5.
    Collider* crateBox = AddBox(crate, Vector3::One());
    Step();
    CastHit hit;
    ASSERT_TRUE(Physics::LineCast({5.0f, 5.0f, 0.0f}, {5.0f, -5.0f, 0.0f}, hit));
    // Until it is parented, the crate is a static collider with no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);

    crate->transform().SetParent(&boat->transform());
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Step(10); // 2 units along z, crate included
    EXPECT_EQ(crateBox->attachedBody(), body);
    EXPECT_TRUE(Near(crate->transform().position(), {5.0f, 0.0f, 2.0f}, 1e-3f));
    ASSERT_TRUE(Physics::LineCast({5.0f, 5.0f, 2.0f}, {5.0f, -5.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider, crateBox);
    EXPECT_EQ(hit.rigidbody, body);
    // Five times the volume now sits at x = 5: the centre of mass moved towards it.
    EXPECT_NEAR(body->centerOfMass().x, 2.5f, 1e-3f);
}

TEST(PhysicsWorldRepeatTest, AFreshWorldRepeatsTheSameRun)
{
    // The runtime is local, so each call starts from a new one, and only plain floats leave the
    // lambda.
    auto run = []
    {
        Runtime runtime;
        Time::SetStepSeconds(Dt);
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->Add<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        std::vector<Transform*> pile;
        for (int i = 0; i < 12; ++i)
        {
            SceneObject* block = SceneObject::Create("Block");
            block->transform().SetPosition(
                {0.1f * static_cast<float>(i % 3), 0.6f + 1.05f * static_cast<float>(i), 0.0f});
            block->transform().SetRotation(Quaternion::FromEuler(0.0f, 17.0f * static_cast<float>(i), 0.0f));
            block->Add<BoxCollider>();
            // The initial spin makes the blocks tumble, so the runs compare more than a straight
            // drop.
            block->Add<RigidBody>()->ApplyTorque({0.0f, 0.0f, 0.3f}, ForceKind::VelocityChange);
            pile.push_back(&block->transform());
        }
        for (int frame = 0; frame < 200; ++frame)
        {
            runtime.Frame(Dt);
        }
        std::vector<float> poses;
        for (Transform* t : pile)
        {
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            // Seven floats per block, position before rotation; the index in the final check
            // depends on this layout.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Compared exactly, without a tolerance: the slightest difference in any of the 84 floats
    // counts as a failure to repeat.
    EXPECT_EQ(first, second);
    // Index 11 * 7 + 1 is the y of the last block. It started at 12.15 and must end below 11.65,
    // so two runs that never moved cannot pass.
    EXPECT_LT(first[11 * 7 + 1], 0.6f + 1.05f * 11.0f - 0.5f); // the top block came down: it did simulate
}

} // namespace
