// One frame of the whole game on a stress level (20 islands with 400 survivors, 200 coins, 40 mines,
// 40 barrels, 10 keys; physics included), against stepping the same physics bodies with every game
// component switched off, measured in the same run; and the frame at half and at double the count.

#include "BaselineReporter.h"
#include "StressGame.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace
{
using OrvaneBench::StressGame;

// Out of line so that a profiler can count the measured frames apart from the level's start-up.
[[gnu::noinline]] void PlayFrame(StressGame& game)
{
    game.Frame();
}

void BM_StressFrame_PhysicsOnly(benchmark::State& state)
{
    StressGame game(1.0f);
    game.PhysicsOnly();
    for (auto _ : state)
    {
        game.Frame();
    }
}
BENCHMARK(BM_StressFrame_PhysicsOnly)->Unit(benchmark::kMicrosecond);

void BM_StressFrame_WholeGame(benchmark::State& state)
{
    StressGame game(static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state)
    {
        PlayFrame(game);
    }
    state.SetLabel("scale " + std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_StressFrame_WholeGame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    return OrvaneBench::RunWithBaseline(argc, argv, "BM_StressFrame_PhysicsOnly");
}
