// Trigger enter and exit as the world's step sees its colliders move, or not: what moved by hand,
// by a body, through a parent, or stood still while the other side moved, each step after step.

#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Engine::PhysicsTest;

namespace
{

// Every test starts with the two spheres apart: their radii add up to 1.25 and their centres are 3
// apart. The members and SetUp() are public because the scenarios' lambdas work on the fixture
// from outside, and Object is re-exported for the same reason.
class TriggerEventsTest : public PhysicsFixture
{
public:
    using PhysicsFixture::Object;

    /// A static trigger zone of radius 1 at the origin under a bodiless "Holder", and a probe of radius
    /// 0.25 on a kinematic body, 3 units away on x.
    void SetUp() override
    {
        holder = Object("Holder", Vector3::Zero());
        zone = Object("Zone", Vector3::Zero(), &holder->transform());
        zoneCollider = AddSphere(zone, 1.0f, true);
        Record(zone);
        probe = Object("Probe", {3.0f, 0.0f, 0.0f});
        probeCollider = AddSphere(probe, 0.25f);
        probeBody = AddBody(probe, 1.0f, true);
        Record(probe);
        // Assigning the whole list drops the references of an earlier SetUp(). The zone isn't
        // listed because it hangs under the holder, and the scenario that gives it another parent
        // puts it back there before it ends.
        made = {holder, probe};
    }

    SceneObject* holder = nullptr;
    SceneObject* zone = nullptr;
    SceneObject* probe = nullptr;
    SphereCollider* zoneCollider = nullptr;
    SphereCollider* probeCollider = nullptr;
    RigidBody* probeBody = nullptr;
    // The root objects to destroy before the next scenario. A scenario that creates another root
    // must add it here, and an entry may already be gone, so Get() has to be checked for null.
    std::vector<Ref<SceneObject>> made;
};

// One change to the scene and the exact lines that the single step after it must log. Moves build
// on each other: each starts from the state the previous one left.
struct Move
{
    const char* what;
    std::function<void(TriggerEventsTest&)> act;
    std::vector<std::string> heard; ///< after one step
};

struct Scenario
{
    const char* name;
    std::vector<Move> moves;
};

// The lists are compared as whole vectors, so the order counts too: the zone's line comes before
// the probe's.
const std::vector<std::string> Enter = {"Zone:Enter(Probe)", "Probe:Enter(Zone)"};
const std::vector<std::string> Exit = {"Zone:Exit(Probe)", "Probe:Exit(Zone)"};
const std::vector<std::string> Nothing = {};

Vector3 At(float x)
{
    return {x, 0.0f, 0.0f};
}

// The two sides overlap while their centres are less than 1.25 apart, so 0.5 is in and 3 is out.
// Turning the holder leaves the zone where it is, since the zone sits at the holder's origin.
// Scaling the holder to 0.2 shrinks the zone's radius to 0.2, and 0.2 + 0.25 no longer spans the 1
// unit between zone and probe. When the probe is destroyed, only the zone is left to report the
// exit.
const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios = {
        {"a body moved by its transform",
         {{"in", [](auto& t) { t.probe->transform().SetPosition(At(0.5f)); }, Enter},
          {"stays", [](auto&) {}, Nothing},
          {"out", [](auto& t) { t.probe->transform().SetPosition(At(3.0f)); }, Exit}}},
        {"a body moved by the step",
         {{"in", [](auto& t) { t.probeBody->MoveKinematic(At(0.5f)); }, Enter},
          {"still in", [](auto& t) { t.probeBody->MoveKinematic(At(0.4f)); }, Nothing},
          {"out", [](auto& t) { t.probeBody->MoveKinematic(At(3.0f)); }, Exit}}},
        {"a dynamic body teleported",
         {{"made dynamic", [](auto& t) { t.probeBody->SetIsDriven(false); }, Nothing},
          {"in", [](auto& t) { t.probe->transform().SetPosition(At(0.2f)); }, Enter},
          {"out", [](auto& t) { t.probe->transform().SetPosition(At(-4.0f)); }, Exit}}},
        {"a bodiless trigger moved by code while the body stands still",
         {{"to the probe", [](auto& t) { t.zone->transform().SetPosition(At(2.5f)); }, Enter},
          {"unmoved", [](auto&) {}, Nothing},
          {"away", [](auto& t) { t.zone->transform().SetPosition(At(-2.0f)); }, Exit}}},
        {"a bodiless trigger carried by its parent",
         {{"parent to the probe", [](auto& t) { t.holder->transform().SetPosition(At(2.0f)); }, Enter},
          {"parent turned about the zone",
           [](auto& t) { t.holder->transform().SetRotation(Quaternion::FromEuler(0.0f, 40.0f, 0.0f)); },
           Nothing},
          {"parent scaled down", [](auto& t) { t.holder->transform().SetLocalScale(Vector3::One() * 0.2f); },
           Exit}}},
        {"a trigger moved under another parent",
         {{"under a stand by the probe, local pose kept",
           [](auto& t)
           {
               SceneObject* stand = TriggerEventsTest::Object("Stand", At(2.8f));
               // Without this entry the stand would outlive its scenario, as the clean-up destroys
               // only what the list holds.
               t.made.emplace_back(stand);
               // With false the zone keeps its local position of zero and so jumps to the stand at
               // 2.8, which is 0.2 from the probe.
               t.zone->transform().SetParent(&stand->transform(), false);
           },
           Enter},
          {"back to the holder",
           [](auto& t) { t.zone->transform().SetParent(&t.holder->transform(), false); }, Exit}}},
        {"the trigger flag toggled",
         {{"in", [](auto& t) { t.probe->transform().SetPosition(At(0.5f)); }, Enter},
          {"zone made solid", [](auto& t) { t.zoneCollider->SetPassesThrough(false); }, Exit},
          {"zone a trigger again", [](auto& t) { t.zoneCollider->SetPassesThrough(true); }, Enter}}},
        {"a layer change",
         {{"in", [](auto& t) { t.probe->transform().SetPosition(At(0.5f)); }, Enter},
          {"probe to a separated layer",
           [](auto& t)
           {
               // The separation belongs to the physics settings and not to the fixture's objects,
               // so it outlasts the scenario until the test's loop lifts it.
               Physics::SeparateLayers(0, 20);
               t.probe->SetLayer(20);
           },
           Exit},
          {"probe back", [](auto& t) { t.probe->SetLayer(0); }, Enter}}},
        {"a side destroyed mid-contact",
         {{"in", [](auto& t) { t.probe->transform().SetPosition(At(0.5f)); }, Enter},
          {"probe destroyed", [](auto& t) { Destroy(t.probe); }, {"Zone:Exit(Probe)"}}}},
        {"a collider disabled and enabled again",
         {{"in", [](auto& t) { t.probe->transform().SetPosition(At(0.5f)); }, Enter},
          {"zone off", [](auto& t) { t.zoneCollider->SetEnabled(false); }, Exit},
          {"zone on", [](auto& t) { t.zoneCollider->SetEnabled(true); }, Enter}}},
    };
    return scenarios;
}

TEST_F(TriggerEventsTest, EachMoveIsHeardAtTheStepAfterIt)
{
    for (const Scenario& scenario : Scenarios())
    {
        SCOPED_TRACE(scenario.name);
        // A fresh pair for each scenario.
        for (const Ref<SceneObject>& object : made)
        {
            // The scenario that destroys the probe leaves a reference with no object behind it.
            if (SceneObject* alive = object.Get())
            {
                Destroy(alive);
            }
        }
        // This step lets the world notice the destroyed objects while their last lines can still
        // be thrown away by the clear below.
        Step();
        Physics::SeparateLayers(0, 20, false);
        log.lines.clear();
        // On the first pass this replaces the pair that the test framework's own SetUp() call had
        // made.
        SetUp();
        Step();
        // A silent first step proves the new pair starts apart, so an Enter heard later comes from
        // a move and not from the set-up.
        ASSERT_THAT(log.lines, ::testing::ElementsAre());
        for (const Move& move : scenario.moves)
        {
            SCOPED_TRACE(move.what);
            move.act(*this);
            Step();
            EXPECT_EQ(log.lines, move.heard);
            // Cleared after each move, so that a late or repeated report is charged to the step in
            // which it appears.
            log.lines.clear();
        }
    }
}

TEST_F(TriggerEventsTest, StillCollidersStayInContactStepAfterStep)
{
    // Neither side moves after the first contact: the overlap holds with no new report, and a third
    // collider arriving is the only news.
    probe->transform().SetPosition(At(0.5f));
    Step();
    log.lines.clear();
    Step(20);
    EXPECT_THAT(log.lines, ::testing::ElementsAre());
    // One pair counts once, although both of its sides reported the enter.
    EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), 1u);
    // At -0.5 the newcomer is inside the zone but 1 unit from the probe, more than the 0.5 their
    // radii add up to. The only new pair is therefore zone and newcomer, which brings the count to
    // 2. It isn't recorded, so only the zone's line is expected.
    SceneObject* late = Object("Late", At(-0.5f));
    AddSphere(late, 0.25f);
    AddBody(late, 1.0f, true);
    Step();
    EXPECT_THAT(log.lines, ::testing::ElementsAre("Zone:Enter(Late)"));
    EXPECT_EQ(PhysicsWorld::Current().OverlapCount(), 2u);
}

} // namespace
