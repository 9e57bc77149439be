// What the game's sound costs: the clips made up front at a first launch (on the sound bank's
// background thread), or read back from the file a launch before kept them (every launch after), and
// one second of each sound that is made as it plays (on the audio thread), against one second of the
// mixer playing a single clip.

#include "BaselineReporter.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/core/Log.h"
#include "game/art/GameArt.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr std::size_t kBuffer = 1024;
constexpr std::size_t kBuffersPerSecond = Engine::AudioClip::kSampleRate / kBuffer;

void MixOneSecond(Engine::AudioDevice& device, std::vector<float>& out)
{
    for (std::size_t b = 0; b < kBuffersPerSecond; ++b)
    {
        device.Mix(out.data(), kBuffer);
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_MixOneSecondOfOneClip(benchmark::State& state)
{
    Engine::AudioMixer mixer;
    Engine::AudioDevice device(&mixer);
    device.PlayVoice(Engine::AudioClip::Make("Tone", std::vector<float>(48000, 0.25f)), {.loop = true});
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state)
    {
        MixOneSecond(device, out);
    }
}
BENCHMARK(BM_MixOneSecondOfOneClip);

void BM_MakeEveryBankClip(benchmark::State& state)
{
    // Registering again forgets the clips made, so each round makes every one of them anew.
    for (auto _ : state)
    {
        Orvane::Art::RegisterGameSounds();
        for (const std::string& name : Engine::SoundBank::Names())
        {
            benchmark::DoNotOptimize(Engine::SoundBank::Get(name));
        }
    }
}
BENCHMARK(BM_MakeEveryBankClip)->Unit(benchmark::kMillisecond);

void BM_ReadEveryBankClipFromItsFile(benchmark::State& state)
{
    // The file's bytes as a launch reads them (the read itself is the kernel's page cache).
    Orvane::Art::RegisterGameSounds();
    std::vector<Engine::KeptClip> clips;
    for (const std::string& name : Engine::SoundBank::Names())
    {
        clips.emplace_back(name, Engine::SoundBank::Get(name));
    }
    const std::string bytes = Engine::EncodeSoundBankFile("bench", clips);
    const std::vector<std::string> names = Engine::SoundBank::Names();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Engine::DecodeSoundBankFile(bytes, "bench", names));
    }
    state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadEveryBankClipFromItsFile)->Unit(benchmark::kMillisecond);

void BM_MusicOneSecond(benchmark::State& state)
{
    Engine::AudioMixer mixer;
    Engine::AudioDevice device(&mixer);
    device.PlayStream(Orvane::Art::MakeMusicStream(7), {.group = "Music"});
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state)
    {
        MixOneSecond(device, out);
    }
}
BENCHMARK(BM_MusicOneSecond);

void BM_SeaAmbienceOneSecond(benchmark::State& state)
{
    Engine::AudioMixer mixer;
    Engine::AudioDevice device(&mixer);
    device.PlayStream(Orvane::Art::MakeSeaAmbience(7), {});
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state)
    {
        MixOneSecond(device, out);
    }
}
BENCHMARK(BM_SeaAmbienceOneSecond);

void BM_EngineAtFullSpeedOneSecond(benchmark::State& state)
{
    Orvane::Art::RegisterGameSounds();
    Engine::AudioMixer mixer;
    Engine::AudioDevice device(&mixer);
    const Engine::VoiceId id =
        device.PlayVoice(Engine::SoundBank::Get(Orvane::Sounds::kEngine), {.loop = true});
    device.SetVoicePitch(id, 1.7f);
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state)
    {
        MixOneSecond(device, out);
    }
}
BENCHMARK(BM_EngineAtFullSpeedOneSecond);
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    return OrvaneBench::RunWithBaseline(argc, argv, "BM_MixOneSecondOfOneClip");
}
