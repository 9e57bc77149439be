// The game's sound as the player hears it: the real clips and streams through the real mixer, at the
// loudest moments of play, and the music over more than a minute.

#include "game/art/GameArt.h"
#include "game/app/GameConfig.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using namespace Engine;
namespace Sounds = Orvane::Sounds;

namespace
{
constexpr int kRate = AudioClip::kSampleRate;

AudioClipPtr Clip(const char* name)
{
    Orvane::RegisterGameArt();
    return SoundBank::Get(name);
}

/// Mono samples of `seconds` of `stream`, pulled in device-sized buffers.
std::vector<float> RenderStream(AudioStream& stream, double seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t at = 0; at < out.size(); at += 1024)
    {
        const std::size_t n = std::min<std::size_t>(1024, out.size() - at);
        EXPECT_EQ(stream.Render(out.data() + at, n), n);
    }
    return out;
}
} // namespace

TEST(GameMixTest, TheLoudestMomentsNeverReachFullScale)
{
    // Everything at once, at full volume: the music and the sea, the engine flat out, a mine going off
    // under a win fanfare, coins, a key and the interface's pops and ticks, started again and again.
    const Orvane::GameConfig::GameSettings settings;
    AudioMixer mixer;
    for (const char* group : {"Master", "Music", "Sfx"})
    {
        mixer.SetDecibels(group, 0.0f);
    }
    AudioDevice device(&mixer);
    device.PlayStream(Orvane::Art::MakeMusicStream(7), {.volume = 1.0f, .group = "Music"});
    device.PlayStream(Orvane::Art::MakeSeaAmbience(7), {.volume = 1.0f, .group = "Sfx"});
    const VoiceId engine =
        device.PlayVoice(Clip(Sounds::kEngine), {.volume = settings.engineFullVolume, .loop = true});
    device.SetVoicePitch(engine, settings.engineFullPitch);

    float peak = 0.0f;
    std::size_t longestFlat = 0;
    std::vector<float> previous(2, 0.0f);
    std::vector<std::size_t> run(2, 1);
    std::vector<float> out(2 * 1024);
    for (int buffer = 0; buffer < 6 * kRate / 1024; ++buffer)
    {
        if (buffer % 40 == 0)
        {
            for (const char* name :
                 {Sounds::kExplosion, Sounds::kWin, Sounds::kCoin, Sounds::kKey, Sounds::kClick,
                  Sounds::kOpen, Sounds::kClose, Sounds::kCoinTick, Sounds::kHullBump, Sounds::kBoarding})
            {
                device.PlayVoice(Clip(name), {.volume = 1.0f});
            }
        }
        device.Mix(out.data(), 1024);
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            const float v = out[i];
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            const std::size_t channel = i % 2;
            run[channel] = v == previous[channel] && std::abs(v) > 0.5f ? run[channel] + 1 : 1;
            longestFlat = std::max(longestFlat, run[channel]);
            previous[channel] = v;
        }
    }
    EXPECT_LT(peak, 0.98f);
    EXPECT_GT(peak, 0.5f) << "the moment is loud: the limiter had something to do";
    EXPECT_LT(longestFlat, 3u) << "no clipped flat runs";
}

TEST(GameMixTest, TheMusicDoesNotRepeatWithinAMinute)
{
    // Every 2 s window of the first 62 s, at every sample offset, hashed as it slides; two equal hashes
    // are compared sample for sample. A loop shorter than a minute, however it is built, repeats a window.
    auto music = Orvane::Art::MakeMusicStream(7);
    const std::vector<float> samples = RenderStream(*music, 62.0);
    const std::size_t window = 2 * kRate;
    ASSERT_GT(samples.size(), window);

    std::vector<std::uint32_t> bits(samples.size());
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        std::memcpy(&bits[i], &samples[i], sizeof(float));
        peak = std::max(peak, std::abs(samples[i]));
    }
    EXPECT_GT(peak, 0.1f) << "the music is audible";
    EXPECT_LT(peak, 0.7f) << "and calm enough to sit under the effects";

    constexpr std::uint64_t base = 1099511628211ull;
    std::uint64_t top = 1;
    for (std::size_t i = 1; i < window; ++i)
    {
        top *= base;
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hashes;
    hashes.reserve(samples.size() - window + 1);
    std::uint64_t hash = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        if (i >= window)
        {
            hashes.emplace_back(hash, static_cast<std::uint32_t>(i - window));
            hash -= bits[i - window] * top;
        }
        hash = hash * base + bits[i];
    }
    std::sort(hashes.begin(), hashes.end());
    for (std::size_t k = 1; k < hashes.size(); ++k)
    {
        if (hashes[k].first != hashes[k - 1].first)
        {
            continue;
        }
        const std::uint32_t a = std::min(hashes[k].second, hashes[k - 1].second);
        const std::uint32_t b = std::max(hashes[k].second, hashes[k - 1].second);
        ASSERT_NE(std::memcmp(&bits[a], &bits[b], window * sizeof(std::uint32_t)), 0)
            << "the 2 s from " << a / static_cast<double>(kRate) << " s come back at "
            << b / static_cast<double>(kRate) << " s";
    }
}

TEST(GameMixTest, TheSameSeedMakesTheSameMusicAndAnotherSeedOther)
{
    auto first = Orvane::Art::MakeMusicStream(3);
    auto again = Orvane::Art::MakeMusicStream(3);
    auto other = Orvane::Art::MakeMusicStream(4);
    const std::vector<float> a = RenderStream(*first, 10.0);
    EXPECT_EQ(a, RenderStream(*again, 10.0));
    EXPECT_NE(a, RenderStream(*other, 10.0));
}
