/*
 * Collects particle instances from an effect at chosen moments of its play time and checks how
 * many are alive. The fixture creates no GL context: it loads an empty scene and sets up a
 * one-shot burst, and each test moves the play time by hand before collecting. Collecting changes
 * nothing in the effect, so the same moment can be sampled more than once.
 */
#include "engine/render/GlParticles.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Engine;

namespace
{
class ParticlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        system = SceneObject::Create("Effect")->Add<ParticleSystem>();
        system->settings.looping = false;
        system->settings.duration = 2.0f;
        system->settings.startLifetime = 1.0f;
        system->settings.rateOverTime = 0.0f;
        system->settings.burstCount = 12;
    }
    std::vector<ParticleInstance> Collect(int maxCount = 256) const
    {
        std::vector<ParticleInstance> out;
        CollectParticles(*system, maxCount, out);
        return out;
    }

    Runtime runtime;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticlesTest, ABurstLivesItsLifetimeAndRepeatsExactly)
{
    EXPECT_TRUE(Collect().empty()) << "not playing yet";
    system->Play();
    system->AdvancePlayTime(0.5f);
    const auto first = Collect();
    ASSERT_EQ(first.size(), 12u);
    const auto again = Collect();
    ASSERT_EQ(again.size(), first.size());
    // Compares all 16 matrix floats bit for bit, so even a rounding difference between two
    // collections fails.
    EXPECT_EQ(std::memcmp(first[3].model.Data(), again[3].model.Data(), sizeof(float) * 16), 0)
        << "a particle's place follows from its index and age alone";
    EXPECT_EQ(Collect(5).size(), 5u) << "capped";
    system->AdvancePlayTime(0.6f); // past the lifetime, still within the duration
    EXPECT_TRUE(Collect().empty());
}

TEST_F(ParticlesTest, StreamedParticlesAreTheLastLifetimesWorthAndFadedOnesAreDropped)
{
    system->settings.burstCount = 0;
    system->settings.rateOverTime = 10.0f;
    // Looping must be on, since 5 s of play time is past the 2 s duration.
    system->settings.looping = true;
    system->Play();
    system->AdvancePlayTime(5.0f);
    const auto live = Collect();
    EXPECT_GE(live.size(), 10u);
    EXPECT_LE(live.size(), 11u); // one second of particles at ten a second

    // A colour that fades to nothing halfway drops the older half.
    system->settings.colorOverLifetime.SetKeys({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                               {{1.0f, 0.0f}, {1.0f, 0.45f}, {0.0f, 0.5f}, {0.0f, 1.0f}});
    // Births are 0.1 s apart and alpha reaches 0 at age 0.5, so about five particles are still
    // visible; the range allows for one more or less at the ends.
    const auto young = Collect();
    EXPECT_GE(young.size(), 4u);
    EXPECT_LE(young.size(), 6u);
    for (const ParticleInstance& particle : young)
    {
        EXPECT_GT(particle.color.a, 0.01f);
    }
}

} // namespace
