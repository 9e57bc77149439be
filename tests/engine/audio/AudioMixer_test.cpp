/*
 * Checks the decibel-to-gain conversion twice for each level, once through the static function and
 * once through a mixer parameter, so that the two paths cannot drift apart.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(AudioMixerTest, DecibelsBecomeLinearGain)
{
    struct Case
    {
        float decibels;
        float gain;
        // Zero for the two lowest levels: they must give exact silence, where plain 10^(dB/20)
        // would leave 0.0001 at -80.
        float tolerance;
    } cases[] = {
        {0.0f, 1.0f, 1e-6f},    {-6.0f, 0.501f, 0.002f}, {-20.0f, 0.1f, 1e-5f},
        {-40.0f, 0.01f, 1e-6f}, {-80.0f, 0.0f, 0.0f},    {-120.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.tolerance) << c.decibels << " dB";
        AudioMixer mixer;
        mixer.SetDecibels("Music", c.decibels);
        EXPECT_NEAR(mixer.LinearGain("Music"), c.gain, c.tolerance) << c.decibels << " dB";
    }
    AudioMixer fresh;
    EXPECT_EQ(fresh.LinearGain("Sfx"), 1.0f) << "a parameter never set leaves the sound at full volume";
}
