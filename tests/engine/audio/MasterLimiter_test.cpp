#include "engine/audio/MasterLimiter.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

using namespace Engine;

namespace
{
/// The longest run of equal neighbouring samples above half scale on one channel: a clipped stretch.
std::size_t LongestFlatRun(const std::vector<float>& interleaved)
{
    std::size_t longest = 0;
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        std::size_t run = 1;
        for (std::size_t i = 2 + channel; i < interleaved.size(); i += 2)
        {
            const bool same = interleaved[i] == interleaved[i - 2] && std::abs(interleaved[i]) > 0.5f;
            run = same ? run + 1 : 1;
            longest = std::max(longest, same ? run : std::size_t{0});
        }
    }
    return longest;
}

std::vector<float> Stereo(std::size_t frames, float (*shape)(double t))
{
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const float v = shape(static_cast<double>(i) / AudioClip::kSampleRate);
        out[2 * i] = v;
        out[2 * i + 1] = 0.8f * v;
    }
    return out;
}
} // namespace

TEST(MasterLimiterTest, LoudSumsStayBelowFullScaleWithoutFlatRuns)
{
    struct Case
    {
        const char* name;
        float (*shape)(double t);
    } cases[] = {
        // Four full-scale voices in phase: a sum of 4.
        {"low sine at 4x full scale",
         [](double t) { return static_cast<float>(4.0 * std::sin(6.2832 * 55.0 * t)); }},
        // A square wave holds its level: the flat tops are the input's own, but below full scale.
        {"burst from silence",
         [](double t)
         {
             return t < 0.1
                        ? 0.0f
                        : static_cast<float>(2.5 * std::sin(6.2832 * 440.0 * t) * std::exp(-(t - 0.1) * 3.0));
         }},
        {"single-sample spike", [](double t) { return t > 0.05 && t < 0.05 + 1.0 / 48000.0 ? 30.0f : 0.2f; }},
    };
    for (const Case& c : cases)
    {
        MasterLimiter limiter;
        std::vector<float> signal = Stereo(48000, c.shape);
        // In buffers of an odd size, as the device pulls them.
        for (std::size_t at = 0; at < signal.size() / 2; at += 333)
        {
            limiter.Process(signal.data() + 2 * at, std::min<std::size_t>(333, signal.size() / 2 - at));
        }
        float peak = 0.0f;
        for (float v : signal)
        {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LT(peak, 0.98f) << c.name;
        EXPECT_LT(LongestFlatRun(signal), 3u) << c.name;
    }
}

TEST(MasterLimiterTest, QuietSignalsPassUntouchedAndTheGainComesBack)
{
    MasterLimiter limiter;
    std::vector<float> quiet =
        Stereo(4800, [](double t) { return static_cast<float>(0.7 * std::sin(6.2832 * 200.0 * t)); });
    const std::vector<float> original = quiet;
    limiter.Process(quiet.data(), quiet.size() / 2);
    EXPECT_EQ(quiet, original) << "below the knee nothing changes, sample for sample";
    EXPECT_EQ(limiter.lastGain(), 1.0f);

    std::vector<float> loud(2 * 480, 3.0f);
    limiter.Process(loud.data(), 480);
    EXPECT_LT(limiter.lastGain(), 0.4f);
    // Half a second of quiet later the gain is back to 1 and the quiet passes untouched again.
    std::vector<float> after =
        Stereo(24000, [](double t) { return static_cast<float>(0.3 * std::sin(6.2832 * 200.0 * t)); });
    limiter.Process(after.data(), after.size() / 2);
    EXPECT_EQ(limiter.lastGain(), 1.0f);

    std::vector<float> broken = {std::nanf(""), 0.5f, INFINITY, -0.25f};
    limiter.Process(broken.data(), 2);
    EXPECT_EQ(broken[0], 0.0f);
    EXPECT_EQ(broken[2], 0.0f);
    EXPECT_EQ(broken[3], -0.25f);
}
