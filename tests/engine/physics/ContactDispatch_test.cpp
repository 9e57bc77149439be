#include "engine/physics/detail/ContactDispatch.h"

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

#include <ostream>

using namespace Engine;
using namespace Engine::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class ContactTest : public PhysicsFixture
{
protected:
    /// A gravity-free ball moving at `velocity` from `position`.
    SceneObject* Ball(const std::string& name, const Vector3& position, const Vector3& velocity,
                      float radius = 0.5f)
    {
        SceneObject* ball = Object(name, position);
        AddSphere(ball, radius);
        AddBody(ball)->SetVelocity(velocity);
        Record(ball);
        return ball;
    }
    /// A static trigger box.
    SceneObject* Zone(const std::string& name, const Vector3& position,
                      const Vector3& size = Vector3::One() * 2.0f)
    {
        SceneObject* zone = Object(name, position);
        AddBox(zone, size, true);
        Record(zone);
        return zone;
    }
};

TEST_F(ContactTest, SpherePassingThroughTriggerEntersOnceAndExitsOnce)
{
    Zone("Zone", Vector3::Zero());
    SceneObject* ball = Ball("Ball", {-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});

    Step(40); // 4 units: the ball's front is inside the zone (x = -1.5 .. -0.5)
    EXPECT_THAT(log.lines, ElementsAre("Zone:Enter(Ball)", "Ball:Enter(Zone)"));
    Step(80);
    EXPECT_THAT(log.lines,
                ElementsAre("Zone:Enter(Ball)", "Ball:Enter(Zone)", "Zone:Exit(Ball)", "Ball:Exit(Zone)"));
    // A trigger does not stop what passes through.
    EXPECT_GT(ball->transform().position().x, 6.0f);
}

TEST_F(ContactTest, FallingBallHitsGroundOnceWithContactOnTheSurface)
{
    SceneObject* ground = Object("Ground", {0.0f, -0.5f, 0.0f}); // top face at y = 0
    AddBox(ground, {10.0f, 1.0f, 10.0f});
    Record(ground);
    SceneObject* ball = Object("Ball", {0.0f, 2.0f, 0.0f});
    AddSphere(ball, 0.5f);
    auto* body = ball->Add<RigidBody>();
    Record(ball);

    Step(150);
    ASSERT_THAT(log.lines, ElementsAre("Ground:Hit(Ball)", "Ball:Hit(Ground)"));
    const ContactLog::Hit& seenByGround = log.hits[0];
    const ContactLog::Hit& seenByBall = log.hits[1];
    EXPECT_EQ(seenByGround.otherBody, body);
    EXPECT_EQ(seenByBall.otherBody, nullptr);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.03f);
    EXPECT_NEAR(seenByBall.contacts[0].point.x, 0.0f, 0.03f);
    EXPECT_TRUE(Near(seenByBall.contacts[0].normal, Vector3::Up(), 1e-3f));
    EXPECT_TRUE(Near(seenByGround.contacts[0].normal, Vector3::Down(), 1e-3f));
    // The ball was falling at about sqrt(2 * 9.81 * 1.5) m/s: the ground comes up at it that fast.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 5.4f, 0.4f);
    EXPECT_TRUE(Near(seenByGround.relativeVelocity, -seenByBall.relativeVelocity));
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f); // resting on the ground
}

struct ExitCase
{
    const char* name;
    std::function<void(SceneObject& zone, Collider& zoneCollider)> takeAway;
    std::vector<std::string> heard; ///< after the action and a few more steps
};

// A failure names the case, not its bytes (pointers that differ on every build).
void PrintTo(const ExitCase& exitCase, std::ostream* out)
{
    *out << exitCase.name;
}

class ExitTest : public ContactTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(ExitTest, RemovedTriggerCountsAsAnExitOnce)
{
    SceneObject* zone = Zone("Zone", Vector3::Zero());
    Ball("Probe", Vector3::Zero(), Vector3::Zero());
    Step();
    ASSERT_THAT(log.lines, ElementsAre("Zone:Enter(Probe)", "Probe:Enter(Zone)"));
    log.lines.clear();

    GetParam().takeAway(*zone, *zone->Find<Collider>());
    Step(3);
    EXPECT_EQ(log.lines, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ExitTest,
    ::testing::Values(ExitCase{"DestroyedObject",
                               [](SceneObject& zone, Collider&) { Destroy(&zone); },
                               {"Probe:Exit(Zone)"}},
                      ExitCase{"DestroyedCollider",
                               [](SceneObject&, Collider& collider) { Destroy(&collider); },
                               {"Zone:Exit(Probe)", "Probe:Exit(Zone)"}},
                      ExitCase{"DisabledCollider",
                               [](SceneObject&, Collider& collider) { collider.SetEnabled(false); },
                               {"Zone:Exit(Probe)", "Probe:Exit(Zone)"}},
                      ExitCase{"DeactivatedObject",
                               [](SceneObject& zone, Collider&) { zone.SetActive(false); },
                               {"Probe:Exit(Zone)"}},
                      ExitCase{"DisabledThenDestroyed",
                               [](SceneObject& zone, Collider& collider)
                               {
                                   collider.SetEnabled(false);
                                   Destroy(&zone);
                               },
                               {"Probe:Exit(Zone)"}}),
    [](const ::testing::TestParamInfo<ExitCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(ContactTest, ReportsReachTheColliderObjectAndItsBodyObject)
{
    SceneObject* boat = Object("Boat", {-3.0f, 0.0f, 0.0f});
    AddBody(boat)->SetVelocity({5.0f, 0.0f, 0.0f});
    Record(boat);
    SceneObject* hull = Object("Hull", {-3.0f, 0.0f, 0.0f}, &boat->transform());
    AddBox(hull, Vector3::One());
    Record(hull);
    SceneObject* coin = Object("Coin", Vector3::Zero());
    AddSphere(coin, 0.5f, true);
    Record(coin);
    SceneObject* rock = Object("Rock", {6.0f, 0.0f, 0.0f});
    AddBox(rock, Vector3::One());
    Record(rock);

    Step(100);
    EXPECT_EQ(log.Count("Hull:Enter(Coin)"), 1u);
    EXPECT_EQ(log.Count("Boat:Enter(Coin)"), 1u);
    EXPECT_EQ(log.Count("Coin:Enter(Hull)"), 1u);
    EXPECT_EQ(log.Count("Hull:Exit(Coin)"), 1u);
    EXPECT_EQ(log.Count("Boat:Exit(Coin)"), 1u);
    EXPECT_EQ(log.Count("Coin:Exit(Hull)"), 1u);
    EXPECT_EQ(log.Count("Hull:Hit(Rock)"), 1u);
    EXPECT_EQ(log.Count("Boat:Hit(Rock)"), 1u);
    EXPECT_EQ(log.Count("Rock:Hit(Hull)"), 1u);
    EXPECT_EQ(log.lines.size(), 9u);
}

TEST_F(ContactTest, SimultaneousPairsArriveInCreationOrder)
{
    // Colliders made A, B, C, then the probe's; A's object is switched on last, so A enters the
    // physics world after the others and only the creation order puts it first.
    SceneObject* a = SceneObject::Create("A", nullptr, false);
    a->transform().SetPosition({0.0f, 0.0f, 1.0f});
    AddBox(a, Vector3::One() * 2.0f, true);
    Record(a);
    Zone("B", {0.0f, 0.0f, -1.0f});
    Zone("C", {0.0f, 0.0f, 0.0f});
    SceneObject* probe = Ball("P", {0.0f, 20.0f, 0.0f}, Vector3::Zero());
    Step();
    a->SetActive(true);
    Step();
    ASSERT_THAT(log.lines, IsEmpty());

    probe->transform().SetPosition(Vector3::Zero()); // teleported into all three at once
    Step();
    EXPECT_THAT(log.lines, ElementsAre("A:Enter(P)", "P:Enter(A)", "B:Enter(P)", "P:Enter(B)", "C:Enter(P)",
                                       "P:Enter(C)"));
    log.lines.clear();

    probe->transform().SetPosition({0.0f, 20.0f, 0.0f});
    Step();
    EXPECT_THAT(log.lines,
                ElementsAre("A:Exit(P)", "P:Exit(A)", "B:Exit(P)", "P:Exit(B)", "C:Exit(P)", "P:Exit(C)"));
}

TEST_F(ContactTest, DestroyingObjectsInsideOnTriggerBeginIsSafe)
{
    // Two coins picked up in the same step; the first pickup destroys itself and the other coin.
    SceneObject* first = Zone("Coin1", {0.5f, 0.0f, 0.0f}, Vector3::One());
    SceneObject* second = Zone("Coin2", {-0.5f, 0.0f, 0.0f}, Vector3::One());
    Ref<SceneObject> secondRef(second);
    first->Find<ContactRecorder>()->onEnter = [first, secondRef](Collider&)
    {
        Destroy(first);
        Destroy(secondRef.Get());
    };
    SceneObject* boat = Ball("Boat", {0.0f, 10.0f, 0.0f}, Vector3::Zero());
    Step();
    boat->transform().SetPosition(Vector3::Zero());

    Step(4);
    // Coin2 was sent away before its pair was delivered: it never entered, so it never exits either.
    EXPECT_THAT(log.lines, ElementsAre("Coin1:Enter(Boat)", "Boat:Enter(Coin1)", "Boat:Exit(Coin1)"));
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), 0u);
}

TEST_F(ContactTest, StaticPairsAndKinematicAgainstStaticReportNothing)
{
    // Two static triggers and a static solid overlapping: no body, no report.
    Zone("Z1", Vector3::Zero());
    Zone("Z2", {0.5f, 0.0f, 0.0f});
    SceneObject* wall = Object("Wall", Vector3::Zero());
    AddBox(wall, Vector3::One());
    Record(wall);
    // A kinematic body touching a static solid reports nothing either, but it does meet triggers.
    SceneObject* lift = Object("Lift", {0.2f, 0.0f, 0.0f});
    AddBox(lift, Vector3::One());
    AddBody(lift, 1.0f, true);
    Record(lift);
    Step(2);
    EXPECT_EQ(log.Count("Lift:Enter(Z1)"), 1u);
    EXPECT_EQ(log.Count("Lift:Enter(Z2)"), 1u);
    EXPECT_EQ(log.lines.size(), 4u);
}

} // namespace

// ---- The contact set from step to step ------------------------------------------------------------
//
// Three trigger zones side by side (Z1 x in [-1, 1], Z2 [0.5, 2.5], Z3 [2, 4]), two small probes P and
// Q that the steps place by hand, and a solid slab G (top at y = 0, far from the zones) that balls are
// set down on. Colliders are made in the order Z1, Z2, Z3, G, P, Q, then any ball a case adds, so every
// list of hooks below is in that order, whatever order the pairs began in.

class ContactSetTest;

struct ContactStep
{
    std::function<void(ContactSetTest&)> before; ///< moves and changes made before the step, if any
    std::vector<std::string> heard;              ///< every hook of the changes and of the step, in order
};

struct ContactSetCase
{
    const char* name;
    std::vector<ContactStep> steps;
};

void PrintTo(const ContactSetCase& setCase, std::ostream* out)
{
    *out << setCase.name;
}

class ContactSetTest : public ContactTest, public ::testing::WithParamInterface<ContactSetCase>
{
public:
    static constexpr Vector3 Far{0.0f, 50.0f, 0.0f};
    static constexpr Vector3 FarForQ{5.0f, 50.0f, 0.0f};
    static constexpr Vector3 InZ1{-0.5f, 0.0f, 0.0f};
    static constexpr Vector3 InZ1AndZ2{0.75f, 0.0f, 0.0f};
    static constexpr Vector3 InZ2{1.5f, 0.0f, 0.0f};
    static constexpr Vector3 InZ3{3.5f, 0.0f, 0.0f};
    /// Resting on the slab: touching it, pushed by nothing.
    static constexpr Vector3 OnSlab{0.0f, 0.25f, 20.0f};

    ContactSetTest()
    {
        zones[0] = Zone("Z1", Vector3::Zero());
        zones[1] = Zone("Z2", {1.5f, 0.0f, 0.0f});
        zones[2] = Zone("Z3", {3.0f, 0.0f, 0.0f});
        SceneObject* slab = Object("G", {0.0f, -0.5f, 20.0f});
        AddBox(slab, {4.0f, 1.0f, 4.0f});
        Record(slab);
        probes[0] = Ball("P", Far, Vector3::Zero(), 0.25f);
        probes[1] = Ball("Q", FarForQ, Vector3::Zero(), 0.25f);
        Step();
    }

    /// Sets a probe or ball down at `where`, still.
    static void Place(SceneObject* object, const Vector3& where)
    {
        object->transform().SetPosition(where);
        object->Find<RigidBody>()->SetVelocity(Vector3::Zero());
    }
    SceneObject* AddBall(const std::string& name, const Vector3& where)
    {
        return Ball(name, where, Vector3::Zero(), 0.25f);
    }
    SceneObject* Zn(int index) const { return zones[static_cast<std::size_t>(index - 1)]; }
    SceneObject* P() const { return probes[0]; }
    SceneObject* Q() const { return probes[1]; }

    SceneObject* zones[3] = {};
    SceneObject* probes[2] = {};
};

TEST_P(ContactSetTest, HooksFollowTheChangesInCreationOrder)
{
    ASSERT_THAT(log.lines, IsEmpty());
    int index = 0;
    for (const ContactStep& step : GetParam().steps)
    {
        log.lines.clear();
        if (step.before)
        {
            step.before(*this);
        }
        Step();
        EXPECT_EQ(log.lines, step.heard) << "step " << index;
        ++index;
    }
}

using T = ContactSetTest;
INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactSetTest,
    ::testing::Values(
        ContactSetCase{"EntersStaysExitsAndEntersAgain",
                       {{[](T& set) { T::Place(set.P(), T::InZ1); }, {"Z1:Enter(P)", "P:Enter(Z1)"}},
                        {nullptr, {}},
                        {nullptr, {}},
                        {[](T& set) { T::Place(set.P(), T::Far); }, {"Z1:Exit(P)", "P:Exit(Z1)"}},
                        {nullptr, {}},
                        {[](T& set) { T::Place(set.P(), T::InZ1); }, {"Z1:Enter(P)", "P:Enter(Z1)"}}}},
        // P's pair with Z2 begins before its pair with Z1; both end in one step while Q stays in Z3.
        ContactSetCase{"TwoPairsEndInOneStepBesideOneThatStays",
                       {{[](T& set)
                         {
                             T::Place(set.P(), T::InZ2);
                             T::Place(set.Q(), T::InZ3);
                         },
                         {"Z2:Enter(P)", "P:Enter(Z2)", "Z3:Enter(Q)", "Q:Enter(Z3)"}},
                        {[](T& set) { T::Place(set.P(), T::InZ1AndZ2); }, {"Z1:Enter(P)", "P:Enter(Z1)"}},
                        {[](T& set) { T::Place(set.P(), T::Far); },
                         {"Z1:Exit(P)", "P:Exit(Z1)", "Z2:Exit(P)", "P:Exit(Z2)"}},
                        {nullptr, {}},
                        {[](T& set) { T::Place(set.Q(), T::FarForQ); }, {"Z3:Exit(Q)", "Q:Exit(Z3)"}}}},
        // A step's exits all come before its enters, even an exit of a pair made after the entering one.
        ContactSetCase{
            "OnePairEndsAndAnotherBeginsInOneStep",
            {{[](T& set)
              {
                  T::Place(set.P(), T::InZ3);
                  T::Place(set.Q(), T::InZ1);
              },
              {"Z1:Enter(Q)", "Q:Enter(Z1)", "Z3:Enter(P)", "P:Enter(Z3)"}},
             {[](T& set)
              {
                  T::Place(set.P(), T::InZ1);
                  T::Place(set.Q(), T::FarForQ);
              },
              {"Z1:Exit(Q)", "Q:Exit(Z1)", "Z3:Exit(P)", "P:Exit(Z3)", "Z1:Enter(P)", "P:Enter(Z1)"}}}},
        ContactSetCase{
            "TriggerDisabledWhileOverlapping",
            {{[](T& set) { T::Place(set.P(), T::InZ1AndZ2); },
              {"Z1:Enter(P)", "P:Enter(Z1)", "Z2:Enter(P)", "P:Enter(Z2)"}},
             // Its pair ends at the next step; the pair with Z2 goes on.
             {[](T& set) { set.Zn(1)->Find<Collider>()->SetEnabled(false); }, {"Z1:Exit(P)", "P:Exit(Z1)"}},
             {nullptr, {}},
             {[](T& set) { set.Zn(1)->Find<Collider>()->SetEnabled(true); }, {"Z1:Enter(P)", "P:Enter(Z1)"}},
             {[](T& set) { T::Place(set.P(), T::Far); },
              {"Z1:Exit(P)", "P:Exit(Z1)", "Z2:Exit(P)", "P:Exit(Z2)"}}}},
        // Z1's enter switches Z2 off while the pair of Z2 and P, found in the same step, waits: it was
        // there when the step ended, so it enters, and exits at the next step.
        ContactSetCase{"TriggerDisabledByAnEarlierHookOfTheStep",
                       {{[](T& set)
                         {
                             Collider* second = set.Zn(2)->Find<Collider>();
                             set.Zn(1)->Find<ContactRecorder>()->onEnter = [second](Collider&)
                             { second->SetEnabled(false); };
                             T::Place(set.P(), T::InZ1AndZ2);
                         },
                         {"Z1:Enter(P)", "P:Enter(Z1)", "Z2:Enter(P)", "P:Enter(Z2)"}},
                        {nullptr, {"Z2:Exit(P)", "P:Exit(Z2)"}},
                        {[](T& set) { T::Place(set.P(), T::Far); }, {"Z1:Exit(P)", "P:Exit(Z1)"}}}},
        // Z1's enter destroys Z2's collider before that pair is delivered: it neither enters nor exits.
        ContactSetCase{"TriggerDestroyedByAnEarlierHookOfTheStep",
                       {{[](T& set)
                         {
                             Collider* second = set.Zn(2)->Find<Collider>();
                             set.Zn(1)->Find<ContactRecorder>()->onEnter = [second](Collider&)
                             { Destroy(second); };
                             T::Place(set.P(), T::InZ1AndZ2);
                         },
                         {"Z1:Enter(P)", "P:Enter(Z1)"}},
                        {nullptr, {}},
                        {[](T& set) { T::Place(set.P(), T::Far); }, {"Z1:Exit(P)", "P:Exit(Z1)"}}}},
        // Z1's enter sends Z2 away and switches it off at once, which lets its pairs go while Z2 is still
        // alive: P never heard Z2's enter, so it must not hear an exit either.
        ContactSetCase{"TriggerTornDownByAnEarlierHookOfTheStep",
                       {{[](T& set)
                         {
                             SceneObject* second = set.Zn(2);
                             set.Zn(1)->Find<ContactRecorder>()->onEnter = [second](Collider&)
                             {
                                 Destroy(second);
                                 second->SetActive(false);
                             };
                             T::Place(set.P(), T::InZ1AndZ2);
                         },
                         {"Z1:Enter(P)", "P:Enter(Z1)"}},
                        {nullptr, {}},
                        {[](T& set) { T::Place(set.P(), T::Far); }, {"Z1:Exit(P)", "P:Exit(Z1)"}}}},
        // The zones hear P leave; P, on its way out, hears nothing, and nothing is left of its pairs.
        ContactSetCase{"ObjectDestroyedInsideTwoZones",
                       {{[](T& set) { T::Place(set.P(), T::InZ1AndZ2); },
                         {"Z1:Enter(P)", "P:Enter(Z1)", "Z2:Enter(P)", "P:Enter(Z2)"}},
                        {[](T& set) { Destroy(set.P()); }, {"Z1:Exit(P)", "Z2:Exit(P)"}},
                        {[](T& set) { set.AddBall("R", T::InZ1AndZ2); },
                         {"Z1:Enter(R)", "R:Enter(Z1)", "Z2:Enter(R)", "R:Enter(Z2)"}}}},
        // P is destroyed by a hook after the step has found its pairs: they exit as P goes, at the end of
        // the frame, in creation order although the pair with Z2 began first.
        ContactSetCase{"ObjectDestroyedByAHookAfterTheStep",
                       {{[](T& set) { T::Place(set.P(), T::InZ2); }, {"Z2:Enter(P)", "P:Enter(Z2)"}},
                        {[](T& set) { T::Place(set.P(), T::InZ1AndZ2); }, {"Z1:Enter(P)", "P:Enter(Z1)"}},
                        {[](T& set)
                         {
                             SceneObject* probe = set.P();
                             set.Zn(3)->Find<ContactRecorder>()->onEnter = [probe](Collider&)
                             { Destroy(probe); };
                             T::Place(set.Q(), T::InZ3);
                         },
                         {"Z3:Enter(Q)", "Q:Enter(Z3)", "Z1:Exit(P)", "Z2:Exit(P)"}},
                        {nullptr, {}}}},
        // Solid pairs: a touch is heard when it begins; one that ends and begins again is heard again,
        // and a ball destroyed while touching leaves the slab's other touch alone.
        ContactSetCase{"DestroyedWhileTouchingAndTouchingAgain",
                       {{[](T& set)
                         {
                             T::Place(set.P(), T::OnSlab);
                             T::Place(set.Q(), T::OnSlab + Vector3{1.0f, 0.0f, 0.0f});
                         },
                         {"G:Hit(P)", "P:Hit(G)", "G:Hit(Q)", "Q:Hit(G)"}},
                        {nullptr, {}},
                        {[](T& set) { Destroy(set.P()); }, {}},
                        {[](T& set) { set.AddBall("R", T::OnSlab); }, {"G:Hit(R)", "R:Hit(G)"}},
                        {[](T& set) { T::Place(set.Q(), T::Far); }, {}},
                        {nullptr, {}},
                        {[](T& set) {
                             T::Place(set.Q(), T::OnSlab + Vector3{-1.0f, 0.0f, 0.0f});
                         },
                         {"G:Hit(Q)", "Q:Hit(G)"}}}}),
    [](const ::testing::TestParamInfo<ContactSetCase>& setCase) { return std::string(setCase.param.name); });
