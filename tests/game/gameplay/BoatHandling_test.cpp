// How the shipped player boat handles against the shipped island shore: the whole rig (template,
// floaters, hull box, shore capsule) in a physics world, stepped at the game's rate.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Orvane;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

float Horizontal(Vector3 v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

class BoatHandlingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterGameArt(); }

    BoatHandlingTest()
    {
        Engine::Log::SetEchoToStderr(false);
        runtime.RegisterScene("Sea", [](Engine::Scene&) {});
        runtime.LoadScene("Sea");
        runtime.FlushSceneLoad();
        Engine::Time::SetStepSeconds(kDt);
        // As the game's scenes set them: hulls meet shores, never the ground survivors walk on.
        for (int layer = 0; layer < 32; ++layer)
        {
            Engine::Physics::SeparateLayers(kShoreLayer, layer, layer != kBoatLayer);
        }
        Engine::Physics::SeparateLayers(kBoatLayer, kIslandLayer, true);
        rig = LoadObjectTemplates().playerBoat;
    }
    ~BoatHandlingTest() override { Engine::Log::SetEchoToStderr(true); }

    Boat& Launch(Vector3 position, float headingDegrees)
    {
        Boat* boat = BuildPlayerBoat(rig, nullptr, position, headingDegrees);
        boat->sceneObject().SetActive(true);
        // Settled on its water line before the test steers it.
        Step(60);
        return *boat;
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(kDt);
        }
    }

    /// Full stick along `direction` until the boat's speed settles; returns that speed.
    float RunUp(Boat& boat, Vector2 direction, float seconds)
    {
        boat.SetDirection(direction);
        Step(static_cast<int>(seconds / kDt));
        return Horizontal(boat.rb()->velocity());
    }

    Engine::Runtime runtime;
    BoatTemplate rig;
};
} // namespace

TEST_F(BoatHandlingTest, Measure)
{
    // Top speed in open water.
    {
        Boat& boat = Launch({0.0f, 0.0f, -40.0f}, 0.0f);
        const float top = RunUp(boat, {0.0f, 1.0f}, 6.0f);
        std::printf("top speed %.2f m/s\n", top);
        // Turning circle: full stick to the right of the heading, held.
        boat.SetDirection(Vector2{1.0f, 0.0f});
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        Step(180);
        for (int i = 0; i < 600; ++i)
        {
            // The stick stays at right angles to the heading.
            const Vector3 f = boat.transform().forward();
            boat.SetDirection(Vector3{f.z, 0.0f, -f.x});
            Step();
            const Vector3 p = boat.transform().position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        std::printf("turning circle diameter x %.2f z %.2f speed %.2f\n", maxX - minX, maxZ - minZ,
                    Horizontal(boat.rb()->velocity()));
        Engine::Destroy(&boat.sceneObject());
        Step();
    }
    // Glancing hits on a shore that is nearly straight where the boat meets it (a big island).
    for (float angle : {15.0f, 30.0f, 45.0f, 90.0f})
    {
        Island* island = BuildIsland(nullptr, {0.0f, 0.0f, 0.0f}, 30.0f, 0);
        Boat& boat = Launch({-33.0f, 0.0f, 0.0f}, angle);
        const Vector3 heading = boat.transform().forward();
        boat.rb()->SetVelocity(heading * 5.4f);
        boat.SetDirection(Vector3{heading.x, 0.0f, heading.z});
        float lowest = 1e9f, slow = 0.0f, after1 = 0.0f;
        for (int i = 0; i < 180; ++i)
        {
            Step();
            const float speed = Horizontal(boat.rb()->velocity());
            lowest = std::min(lowest, speed);
            slow += speed < 2.7f ? kDt : 0.0f;
            if (i == 60)
            {
                after1 = speed;
            }
        }
        std::printf("glance %.0f: lowest %.2f after 1 s %.2f, below half speed %.2f s\n", angle, lowest,
                    after1, slow);
        // From a standstill against the shore, the stick pointing away.
        boat.rb()->SetVelocity(Vector3::Zero());
        boat.SetDirection(Vector3{-1.0f, 0.0f, 0.0f});
        float clearAt = -1.0f;
        for (int i = 0; i < 600 && clearAt < 0.0f; ++i)
        {
            Step();
            if (Horizontal(boat.transform().position()) > 30.0f + 2.5f)
            {
                clearAt = static_cast<float>(i + 1) * kDt;
            }
        }
        std::printf("   away from the shore: clear after %.2f s, at %.2f m from the centre\n", clearAt,
                    Horizontal(boat.transform().position()));
        Engine::Destroy(&boat.sceneObject());
        Engine::Destroy(&island->sceneObject());
        Step();
    }
}
