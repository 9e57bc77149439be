// Per-frame cost of the engine's busiest services, each against an empty frame of the runtime
// measured in the same run: 10,000 running tweens, 10,000 waiting routines, an event with 1,000
// listeners raised every frame, 200 animators each playing a looped clip of three tracks on a child, and
// a menu of nested layout groups (a fitted column of 12 rows of 4 labelled cells) left alone and laid
// out again every frame as one label changes length.

#include "BaselineReporter.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine::Runtime> MakeRuntime()
{
    auto runtime = std::make_unique<Engine::Runtime>();
    runtime->RegisterScene("Bench", [](Engine::Scene&) {});
    runtime->LoadScene("Bench");
    runtime->FlushSceneLoad();
    return runtime;
}

class Idle : public Engine::Component
{
};

void BM_EmptyFrame(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    Engine::SceneObject::Create("Idle")->Add<Idle>();
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame_10000Tweens(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    std::vector<float> values(10000, 0.0f);
    for (float& value : values)
    {
        Engine::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f)
            .Loop(-1, Engine::LoopStyle::BackAndForth);
    }
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame_10000Tweens);

Engine::Routine WaitLong()
{
    co_await Engine::Seconds{1e9f};
}

void BM_Frame_10000WaitingRoutines(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    auto* host = Engine::SceneObject::Create("Host")->Add<Idle>();
    for (int i = 0; i < 10000; ++i)
    {
        host->StartRoutine(WaitLong());
    }
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
}
BENCHMARK(BM_Frame_10000WaitingRoutines);

struct Counter
{
    long long heard = 0;
    void Hear(int value) { heard += value; }
};

Engine::Event<int> g_benchEvent;

class Raiser : public Engine::Component
{
protected:
    void OnFrame() override { g_benchEvent.Raise(1); }
};

void BM_Frame_EventWith1000Listeners(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    std::vector<Counter> counters(1000);
    for (Counter& counter : counters)
    {
        g_benchEvent.Add<&Counter::Hear>(&counter);
    }
    Engine::SceneObject::Create("Raiser")->Add<Raiser>();
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
    g_benchEvent.Clear();
    benchmark::DoNotOptimize(counters.data());
}
BENCHMARK(BM_Frame_EventWith1000Listeners);

// A popup that pulses for ever: scale, alpha and a drift of its panel.
constexpr const char* kPulse = R"({
      "clips": {"Pulse": {"loop": true, "tracks": [
        {"path": "Panel", "property": "scale", "ease": "InOutSine", "keys": [[0, 1], [0.5, 1.1], [1, 1]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0.6], [1, 1]]},
        {"path": "Panel", "property": "anchoredPosition", "keys": [[0, [0, 0]], [1, [0, 40]]]}]}},
      "controllers": {"pulse": {"states": [{"name": "pulsing", "clip": "Pulse"}]}}
    })";

void BM_Frame_200Animators(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    const Engine::AnimationLibrary library =
        Engine::ReadAnimationLibrary(Engine::ParseJsonContent(kPulse, "bench.json"));
    for (int i = 0; i < 200; ++i)
    {
        auto* popup = Engine::SceneObject::Create("Popup");
        auto* panel = Engine::SceneObject::Create("Panel", &popup->transform());
        panel->Add<Engine::RectTransform>();
        panel->Add<Engine::CanvasGroup>();
        popup->Add<Engine::Animator>()->SetController(library.Controller("pulse"));
    }
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
}
BENCHMARK(BM_Frame_200Animators);
/// A fitted column of 12 rows, each a row of 4 cells with a label: 61 laid-out elements; the first label.
Engine::Text* BuildLayoutMenu()
{
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->Add<Engine::Canvas>();
    canvas->Add<Engine::CanvasScaling>();
    auto* column = Engine::SceneObject::Create("Menu", &canvas->transform());
    column->Add<Engine::RectTransform>()->size = {1000.0f, 100.0f};
    auto* columnGroup = column->Add<Engine::VerticalLayoutGroup>();
    columnGroup->spacing = 12.0f;
    columnGroup->childControlWidth = columnGroup->childControlHeight = true;
    column->Add<Engine::ContentSizeFitter>()->verticalFit = Engine::FitMode::PreferredSize;
    Engine::Text* first = nullptr;
    for (int row = 0; row < 12; ++row)
    {
        auto* line = Engine::SceneObject::Create("Row", &column->transform());
        line->Add<Engine::RectTransform>();
        auto* rowGroup = line->Add<Engine::HorizontalLayoutGroup>();
        rowGroup->spacing = 8.0f;
        rowGroup->childControlWidth = rowGroup->childControlHeight = true;
        for (int cell = 0; cell < 4; ++cell)
        {
            auto* item = Engine::SceneObject::Create("Cell", &line->transform());
            item->Add<Engine::RectTransform>();
            auto* label = item->Add<Engine::Text>();
            label->text = "Item " + std::to_string(row * 4 + cell);
            first = first ? first : label;
        }
    }
    return first;
}

void BM_Frame_LayoutMenuUnchanged(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    BuildLayoutMenu();
    runtime->Frame(kFrame);
    for (auto _ : state)
    {
        runtime->Frame(kFrame);
    }
}
BENCHMARK(BM_Frame_LayoutMenuUnchanged);

void BM_Frame_LayoutMenuOneLabelChanging(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    Engine::Text* label = BuildLayoutMenu();
    bool longer = false;
    for (auto _ : state)
    {
        // Strings of different lengths, so that the menu is laid out again every frame.
        longer = !longer;
        label->text = longer ? "Coins 12345" : "Coins";
        runtime->Frame(kFrame);
    }
}
BENCHMARK(BM_Frame_LayoutMenuOneLabelChanging);
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    OrvaneBench::BaselineReporter reporter("BM_EmptyFrame");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
