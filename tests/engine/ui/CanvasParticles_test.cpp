/*
 * Drives one particle burst, first by calling Advance with chosen steps and then through the
 * runtime's own frames, and checks launch speed, fall, fade, ageing and removal. The steps of the
 * first test build on each other: 0.5 seconds, a second burst, then 0.6 and 0.5 seconds more, so
 * every count depends on the time already spent.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
class CanvasParticlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        burst = SceneObject::Create("Burst")->Add<CanvasParticles>();
    }

    Runtime runtime;
    CanvasParticles* burst = nullptr;
};
} // namespace

TEST_F(CanvasParticlesTest, BurstFliesFallsFadesAndEnds)
{
    EXPECT_FALSE(burst->receivesPointer) << "an effect never takes a press";
    burst->burstCount = 20;
    burst->minSpeed = 100.0f;
    burst->maxSpeed = 300.0f;
    burst->gravity = {0.0f, -1000.0f};
    burst->lifetimeSeconds = 1.0f;
    burst->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    burst->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    burst->Play();
    ASSERT_EQ(burst->particles().size(), 20u);
    burst->Advance(0.5f);
    float meanY = 0.0f;
    for (const CanvasParticle& particle : burst->particles())
    {
        // Half a second of gravity has changed the vertical speed by -1000 * 0.5 = -500, so adding
        // 500 gives back the launch velocity, whose length must lie between minSpeed and maxSpeed.
        const float launch = std::hypot(particle.velocity.x, particle.velocity.y + 500.0f);
        EXPECT_GE(launch, 100.0f - 1e-2f);
        EXPECT_LE(launch, 300.0f + 1e-2f);
        EXPECT_NEAR(burst->ColorOf(particle).a, 0.5f, 1e-4f) << "halfway through its life, half faded";
        EXPECT_NEAR(burst->SizeOf(particle), 0.5f * (burst->startSize + burst->endSize), 1e-3f);
        meanY += particle.position.y / 20.0f;
    }
    // Launched all around, they fall: gravity alone takes them 125 pixels down in half a second.
    EXPECT_LT(meanY, -50.0f);

    burst->Play(); // a second burst joins the first
    EXPECT_EQ(burst->particles().size(), 40u);
    // The first burst is now 1.1 seconds old and past its life, the second only 0.6; the next step
    // brings the second to 1.1 as well.
    burst->Advance(0.6f);
    EXPECT_EQ(burst->particles().size(), 20u) << "the first burst has lived its second";
    burst->Advance(0.5f);
    EXPECT_TRUE(burst->particles().empty());
}

TEST_F(CanvasParticlesTest, RunsOnRealTimeAndStopsWhenSwitchedOff)
{
    burst->Play();
    Time::SetGameSpeed(0.0f); // a paused game's menu still plays its shine
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    ASSERT_FALSE(burst->particles().empty());
    EXPECT_GT(burst->particles().front().ageSeconds, 0.05f);
    burst->SetEnabled(false);
    EXPECT_TRUE(burst->particles().empty());
    // The speed is set by a static call and not on this runtime, so it is put back for tests that
    // run later in the same process.
    Time::SetGameSpeed(1.0f);
}
