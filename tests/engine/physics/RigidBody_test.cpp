/*
 * Checks how rigid bodies answer forces, blasts, kinematic moves, gravity, drag, locks, sleep and
 * a changed centre of mass, against values worked out by hand. Most tests start from bodies
 * without gravity or spin drag, make a change, read what shows at once, then step the runtime and
 * read velocity, spin or the transform. Bodies sharing a test stand apart so that contacts do not
 * disturb the numbers; the kinematic test is the exception, as the contact is its subject.
 */
#include "engine/physics/RigidBody.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Engine::PhysicsTest;
using ::testing::ElementsAre;

namespace
{

class RigidBodyTest : public PhysicsFixture
{
protected:
    // The radius of 0.5 enters the blast distances: a ball centred 3 away has its nearest point at
    // 2.5.
    RigidBody* Ball(const Vector3& position, float mass = 1.0f)
    {
        SceneObject* ball = Object("Ball", position);
        AddSphere(ball, 0.5f);
        return AddBody(ball, mass);
    }
    RigidBody* Cube(const Vector3& position, float mass)
    {
        SceneObject* cube = Object("Cube", position);
        AddBox(cube, Vector3::One());
        return AddBody(cube, mass);
    }
};

struct ModeCase
{
    ForceKind mode;
    float atOnce;    ///< velocity x right after the call
    float afterStep; ///< velocity x after one step
};

TEST_F(RigidBodyTest, ForceKindsChangeVelocityAsDocumented)
{
    // Mass 2, a push of 10 along x, no gravity, no drag, dt = 0.02.
    const ModeCase cases[] = {
        {ForceKind::Force, 0.0f, 10.0f / 2.0f * Dt},
        {ForceKind::Acceleration, 0.0f, 10.0f * Dt},
        {ForceKind::Impulse, 10.0f / 2.0f, 10.0f / 2.0f},
        {ForceKind::VelocityChange, 10.0f, 10.0f},
    };
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 4; ++i)
    {
        bodies.push_back(Ball({0.0f, 0.0f, 5.0f * static_cast<float>(i)}, 2.0f));
    }
    for (std::size_t i = 0; i < 4; ++i)
    {
        bodies[i]->ApplyForce({10.0f, 0.0f, 0.0f}, cases[i].mode);
        // Force and Acceleration wait for the step, so the velocity is still 0. Impulse gives 10 /
        // 2 = 5 and VelocityChange, which ignores mass, gives 10.
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].atOnce, 1e-5f) << "mode " << i;
    }
    Step();
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE("mode " + std::to_string(i));
        // The step adds 10 / 2 * 0.02 = 0.1 for Force and 10 * 0.02 = 0.2 for Acceleration; the
        // two instant kinds must not be applied a second time.
        EXPECT_TRUE(Near(bodies[i]->velocity(), {cases[i].afterStep, 0.0f, 0.0f}, 1e-5f));
        // The step moves by the new velocity, and the pose reaches the transform.
        EXPECT_NEAR(bodies[i]->transform().position().x, cases[i].afterStep * Dt, 1e-5f);
        EXPECT_TRUE(Near(bodies[i]->spin(), Vector3::Zero()));
    }
}

TEST_F(RigidBodyTest, ForceAtPositionTurnsTheBodyAboutItsCentreOfMass)
{
    // A unit cube of mass 2 has the inertia m (1 + 1) / 12 = 1/3 about every axis.
    RigidBody* cube = Cube({4.0f, 0.0f, 0.0f}, 2.0f);
    cube->ApplyForceAt({0.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 0.0f}, ForceKind::Impulse);
    // torque = (1, 0, 0) x (0, 0, 1) = (0, -1, 0); angular velocity = torque / (1/3).
    EXPECT_TRUE(Near(cube->spin(), {0.0f, -3.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(Near(cube->velocity(), {0.0f, 0.0f, 0.5f}, 1e-5f));

    // Pushing the front to the right turns the heading to the right.
    RigidBody* boat = Cube({-4.0f, 0.0f, 0.0f}, 2.0f);
    boat->ApplyForceAt({1.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 1.0f}, ForceKind::Force);
    Step();
    // The arm is (0, 0, 1), so the torque is (0, 0, 1) x (1, 0, 0) = (0, 1, 0); times the inverse
    // inertia 3 and 0.02 that makes 0.06.
    EXPECT_TRUE(Near(boat->spin(), {0.0f, 1.0f * 3.0f * Dt, 0.0f}, 1e-4f));
    EXPECT_TRUE(Near(boat->velocity(), {1.0f / 2.0f * Dt, 0.0f, 0.0f}, 1e-6f));
    Step(10);
    EXPECT_GT(boat->transform().forward().x, 0.0f);
}

TEST_F(RigidBodyTest, ExplosionPushesAwayWithLinearFalloff)
{
    RigidBody* near = Ball({3.0f, 0.0f, 0.0f});   // nearest point 2.5 from the blast
    RigidBody* far = Ball({-6.0f, 0.0f, 0.0f});   // 5.5
    RigidBody* out = Ball({0.0f, 0.0f, 20.0f});   // beyond the radius
    RigidBody* lifted = Ball({0.0f, 0.0f, 3.0f}); // 2.5, with an upwards modifier
    for (RigidBody* body : {near, far, out})
    {
        // Strength falls with the distance to the ball's nearest point: 100 * (1 - 2.5 / 10) = 75
        // and 100 * (1 - 5.5 / 10) = 45. Mass is 1, so the impulse equals the velocity change.
        body->ApplyExplosion(100.0f, Vector3::Zero(), 10.0f, 0.0f, ForceKind::Impulse);
    }
    lifted->ApplyExplosion(100.0f, Vector3::Zero(), 10.0f, 1.0f, ForceKind::Impulse);

    EXPECT_TRUE(Near(near->velocity(), {75.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(Near(far->velocity(), {-45.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(Near(out->velocity(), Vector3::Zero()));
    // Same strength, but aimed from one unit below the blast: up and away.
    EXPECT_NEAR(lifted->velocity().Length(), 75.0f, 1e-3f);
    // The direction runs from (0, -1, 0) to the nearest point (0, 0, 2.5), while the falloff still
    // uses the true distance of 2.5.
    EXPECT_TRUE(Near(lifted->velocity().Normalized(), Vector3(0.0f, 1.0f, 2.5f).Normalized(), 1e-4f));

    // The default mode is a force over the step.
    RigidBody* pushed = Ball({0.0f, 30.0f, 3.0f});
    pushed->ApplyExplosion(100.0f, {0.0f, 30.0f, 0.0f}, 10.0f);
    Step();
    EXPECT_NEAR(pushed->velocity().z, 75.0f * Dt, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyMovedByMoveKinematicPushesAndReports)
{
    SceneObject* pusher = Object("Pusher", {-2.0f, 0.0f, 0.0f});
    AddBox(pusher, Vector3::One());
    RigidBody* pusherBody = AddBody(pusher, 1.0f, true);
    Record(pusher);
    SceneObject* ball = Object("Ball", Vector3::Zero());
    AddSphere(ball, 0.5f);
    RigidBody* ballBody = AddBody(ball);
    Record(ball);

    const Vector3 stepMove{3.0f * Dt, 0.0f, 0.0f};
    for (int i = 0; i < 50; ++i)
    {
        // A new target 0.06 ahead is set before each step, which gives the driven body its
        // velocity of 0.06 / 0.02 = 3. The faces start 1 apart, so they meet after about 17 of the
        // 50 steps.
        pusherBody->MoveKinematic(pusherBody->position() + stepMove);
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, -2.0f + 50.0f * stepMove.x, 1e-4f);
    EXPECT_TRUE(Near(pusherBody->velocity(), {3.0f, 0.0f, 0.0f}, 1e-3f));
    // The ball was shoved ahead of the pusher's face and moves at least as fast.
    EXPECT_GT(ball->transform().position().x, pusher->transform().position().x + 0.9f);
    EXPECT_GE(ballBody->velocity().x, 2.9f);
    // One line per receiver: a contact that lasts must not be reported again at each step.
    EXPECT_THAT(log.lines, ElementsAre("Pusher:Hit(Ball)", "Ball:Hit(Pusher)"));
}

TEST_F(RigidBodyTest, GravityAndDragFollowTheSettings)
{
    RigidBody* falling = Ball({0.0f, 0.0f, 0.0f});
    falling->SetUsesGravity(true);
    RigidBody* floating = Ball({5.0f, 0.0f, 0.0f});
    RigidBody* dragged = Ball({10.0f, 0.0f, 0.0f});
    dragged->SetDrag(5.0f);
    dragged->SetVelocity({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(falling->velocity().y, -9.81f * Dt, 1e-5f);
    EXPECT_TRUE(Near(floating->velocity(), Vector3::Zero()));
    // Drag divides the velocity, 10 / 1.1 = 9.09, rather than taking a tenth off, which would give
    // 9.
    EXPECT_NEAR(dragged->velocity().x, 10.0f / (1.0f + 5.0f * Dt), 1e-4f);

    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(Near(Physics::gravity(), {0.0f, -1.0f, 0.0f}));
    Step();
    // The speed from the first step stays and the new gravity adds only its own share: -0.1962 -
    // 0.02 = -0.2162.
    EXPECT_NEAR(falling->velocity().y, -9.81f * Dt - 1.0f * Dt, 1e-5f);
}

TEST_F(RigidBodyTest, TransformMovedByHandTeleportsTheBody)
{
    RigidBody* body = Ball(Vector3::Zero());
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Step();
    body->transform().SetPosition({0.0f, 7.0f, 0.0f});
    Step();
    // The 0.02 travelled before the move is dropped: the step starts from the new position and
    // adds 1 * 0.02, as the velocity survives.
    EXPECT_TRUE(Near(body->transform().position(), {Dt, 7.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Near(body->velocity(), {1.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(RigidBodyTest, LocksSleepAndKinematicIgnoreForces)
{
    RigidBody* frozen = Ball(Vector3::Zero());
    frozen->SetLocks(RigidBody::Locks::PositionY | RigidBody::Locks::Rotation);
    frozen->ApplyForce({1.0f, 1.0f, 0.0f}, ForceKind::VelocityChange);
    frozen->ApplyTorque({0.0f, 5.0f, 0.0f}, ForceKind::VelocityChange);
    // Read before any step: the locked axes are already left out when the push is applied.
    EXPECT_TRUE(Near(frozen->velocity(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(frozen->spin(), Vector3::Zero()));

    RigidBody* sleeper = Ball({5.0f, 0.0f, 0.0f});
    sleeper->Sleep();
    EXPECT_TRUE(sleeper->IsSleeping());
    sleeper->ApplyForce({0.0f, 0.0f, 1.0f}, ForceKind::VelocityChange); // a push wakes it
    EXPECT_FALSE(sleeper->IsSleeping());
    Step();
    EXPECT_NEAR(sleeper->transform().position().z, Dt, 1e-5f);

    RigidBody* kinematic = Ball({10.0f, 0.0f, 0.0f});
    kinematic->SetIsDriven(true);
    kinematic->ApplyForce({0.0f, 0.0f, 1.0f}, ForceKind::VelocityChange);
    // A driven body must ignore a velocity set directly as well as the push before it.
    kinematic->SetVelocity({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(Near(kinematic->transform().position(), {10.0f, 0.0f, 0.0f}));
}

TEST_F(RigidBodyTest, CentreOfMassComesFromColliderVolumesUnlessSet)
{
    SceneObject* raft = Object("Raft", Vector3::Zero());
    RigidBody* body = AddBody(raft);
    AddBox(Object("Big", {1.0f, 0.0f, 0.0f}, &raft->transform()), Vector3::One() * 2.0f); // volume 8
    AddBox(Object("Small", {-1.0f, 0.0f, 0.0f}, &raft->transform()), Vector3::One());     // volume 1
    // Colliders on child objects count towards the parent's body, without a step in between: (8 *
    // 1 + 1 * -1) / 9 = 7/9.
    EXPECT_TRUE(Near(body->centerOfMass(), {7.0f / 9.0f, 0.0f, 0.0f}, 1e-4f));

    raft->transform().SetRotation(Quaternion::FromEuler(0.0f, 90.0f, 0.0f));
    raft->transform().SetPosition({0.0f, 2.0f, 0.0f});
    // A quarter turn about y takes +x to -z, so (7/9, 0, 0) becomes (0, 0, -7/9) before the
    // position is added.
    EXPECT_TRUE(Near(body->worldCenterOfMass(), {0.0f, 2.0f, -7.0f / 9.0f}, 1e-4f));

    body->SetCenterOfMass({0.0f, -0.5f, 0.0f});
    EXPECT_TRUE(Near(body->centerOfMass(), {0.0f, -0.5f, 0.0f}, 1e-5f));
    // Moving the centre of mass does not move the body.
    Step();
    // With no gravity and no velocity, a shift here could come only from the changed centre.
    EXPECT_TRUE(Near(raft->transform().position(), {0.0f, 2.0f, 0.0f}, 1e-5f));
}

} // namespace
