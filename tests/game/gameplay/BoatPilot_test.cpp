#include "game/gameplay/BoatPilot.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
/// A bare sea: a loaded boat heading north at the origin and a home boat somewhere; no islands or mines.
class BoatPilotTest : public ::testing::Test
{
protected:
    BoatPilotTest()
    {
        Engine::Log::SetEchoToStderr(false);
        runtime.RegisterScene("Sea", [](Engine::Scene&) {});
        runtime.LoadScene("Sea");
        runtime.FlushSceneLoad();
        boat = SceneObject::Create("Boat")->Add<Boat>();
        boat->m_maxCapacity = 10;
        // One survivor seated, so that the pilot heads home (it is inactive: nothing of it runs).
        auto* survivor = SceneObject::Create("Survivor", nullptr, false)->Add<CollectDummy>();
        survivor->m_onBoat = true;
        boat->m_collectedDummies.emplace_back(survivor);
        home = SceneObject::Create("Home")->Add<Boat>();
        home->m_maxCapacity = 10;
    }
    ~BoatPilotTest() override { Engine::Log::SetEchoToStderr(true); }

    Engine::Runtime runtime;
    Boat* boat = nullptr;
    Boat* home = nullptr;
};
} // namespace

// The pilot used to answer a boat jammed against a shore with arcs and sideways slides only, which the
// handled hull cannot follow there (its ends would sweep into the shore): it sat at the shore for good.
// Now an arc that has not turned the hull within half a second gives way to backing off.
TEST_F(BoatPilotTest, AHandledHullAgainstAShoreBacksOffItRatherThanArcingIntoIt)
{
    struct Case
    {
        const char* name;
        float turnRadius; // 0: the home boat's plain push, no handling
        bool shoreAhead;
        float gap;
        Vector3 homeAt;
        bool (*expected)(Vector2 stick);
    };
    const Case cases[] = {
        // Clear water, home astern: the old arc, across the heading.
        {"open water, home astern",
         3.0f,
         false,
         0.0f,
         {0.0f, 0.0f, -20.0f},
         [](Vector2 s) { return std::abs(s.y) < 0.2f && std::abs(s.x) > 0.7f; }},
        // Bow on the shore, home astern: straight back off it.
        {"on the shore, home astern",
         3.0f,
         true,
         0.0f,
         {0.0f, 0.0f, -20.0f},
         [](Vector2 s) { return s.y < -0.9f; }},
        // Bow on the shore, home behind on the right: backs off to the right rather than arcing.
        {"on the shore, home behind right",
         3.0f,
         true,
         0.1f,
         {15.0f, 0.0f, -15.0f},
         [](Vector2 s) { return s.y < -0.3f && s.x > 0.3f; }},
        // A shore a metre off does not count as touching: the arc as in open water.
        {"shore a metre off, home astern",
         3.0f,
         true,
         1.0f,
         {0.0f, 0.0f, -20.0f},
         [](Vector2 s) { return std::abs(s.y) < 0.2f && std::abs(s.x) > 0.7f; }},
        // Without the handling the push is held to the heading anyway: the arc as before.
        {"unhandled hull on the shore",
         0.0f,
         true,
         0.0f,
         {0.0f, 0.0f, -20.0f},
         [](Vector2 s) { return std::abs(s.y) < 0.2f && std::abs(s.x) > 0.7f; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boat->m_handling.turnRadius = c.turnRadius;
        home->transform().SetPosition(c.homeAt);
        BoatPilot pilot;
        Vector2 stick;
        // Three quarters of a second of the same wish, the hull held where it is (the boat's own probe
        // finds nothing here, so the shore is put back each step).
        for (int frame = 0; frame < 45; ++frame)
        {
            runtime.Frame(1.0f / 60.0f);
            boat->m_obstacle = {};
            if (c.shoreAhead)
            {
                boat->m_obstacle =
                    HullObstacle{true, Vector3{0.0f, 0.0f, -1.0f}, c.gap, Vector3{0.0f, 0.0f, 2.0f}};
            }
            stick = pilot.Steer(boat, home);
        }
        EXPECT_EQ(pilot.intent(), "deliver");
        EXPECT_TRUE(c.expected(stick)) << "stick (" << stick.x << ", " << stick.y << ")";
        EXPECT_LE(stick.Length(), 1.0f + 1e-4f);
    }
}

// Jammed for over a second with the stick held, the pilot's way out is off the shore too.
TEST_F(BoatPilotTest, AHullJammedOnAShoreEscapesAwayFromIt)
{
    boat->m_handling.turnRadius = 3.0f;
    home->transform().SetPosition({20.0f, 0.0f, 30.0f}); // beyond the shore: the stick keeps pushing into it
    BoatPilot pilot;
    Vector2 stick;
    for (int frame = 0; frame < 90; ++frame)
    {
        runtime.Frame(1.0f / 60.0f);
        // The boat's own probe finds nothing here (no colliders): the shore is put back each step.
        boat->m_obstacle = HullObstacle{true, Vector3{0.0f, 0.0f, -1.0f}, 0.0f, Vector3{0.0f, 0.0f, 2.0f}};
        stick = pilot.Steer(boat, home);
    }
    // Still against it after more than a second: the way out leads off the shore, not along it.
    EXPECT_GT(Vector2::Dot(stick, {0.0f, -1.0f}), 0.3f) << "stick (" << stick.x << ", " << stick.y << ")";
}
