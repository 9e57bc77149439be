// Per-frame cost of the engine's busiest services, each against an empty frame of the runtime
// measured in the same run: 10,000 running tweens, 10,000 waiting routines, an event with 1,000
// listeners raised every frame, 200 animators each playing a looped clip of three tracks on a child, a
// menu of nested layout groups (a fitted column of 12 rows of 4 labelled cells) left alone and laid out
// again every frame as one label changes length.
// The canvas: a menu of 200 elements (shadowed panels, outlined buttons, labels) drawn at 540x960
// with GL, each frame run and drawn (glFinish included), with the canvas on and with it switched off;
// "canvas_cpu_us" is the time of the canvas's own call alone (on Mesa's software GL most of it is
// the driver shading and binning the quads), "walk_us" the part of it that collects the tree
// (CollectCanvasItems), "vs_canvas_off" the ratio of the two frames. Static: nothing changes, so nothing is
// laid out or built; OneMoving: a button pulses, so the canvas's list of quads is built every frame.

#include "BaselineReporter.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/event/Event.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SizeHints.h"
#include "engine/ui/LayoutGroup.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <chrono>
#include <cstdlib>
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
        {"path": "Panel", "property": "anchorOffset", "keys": [[0, [0, 0]], [1, [0, 40]]]}]}},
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
/// One hidden GL context and renderer for the canvas measurements (Mesa compiles shaders slowly).
struct CanvasGl
{
    Engine::GlContext context;
    Engine::GlRenderer renderer;
    std::string error;
    CanvasGl()
    {
        if (!context.Create(540, 960, error) || !renderer.Initialize(error))
        {
            error = error.empty() ? "no GL" : error;
        }
    }
};

CanvasGl& Gl()
{
    static CanvasGl gl;
    return gl;
}

/// A menu of 200 elements: 40 rows of a shadowed panel holding an outlined button with a label and
/// two icons, inside a stretched background.
void BuildMenu(Engine::SceneObject*& pulsing)
{
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->Add<Engine::Canvas>();
    canvas->Add<Engine::CanvasScaling>();
    for (int row = 0; row < 40; ++row)
    {
        auto* panel = Engine::SceneObject::Create("Row", &canvas->transform());
        auto* rect = panel->Add<Engine::RectTransform>();
        rect->size = {1000.0f, 44.0f};
        rect->anchorOffset = {0.0f, 900.0f - 46.0f * static_cast<float>(row)};
        auto* image = panel->Add<Engine::Image>();
        image->type = Engine::Image::Type::Sliced;
        image->shadowColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.3f};
        auto* button = Engine::SceneObject::Create("Button", &panel->transform());
        button->Add<Engine::RectTransform>()->size = {300.0f, 36.0f};
        auto* face = button->Add<Engine::Image>();
        face->color = Engine::Color{1.0f, 0.7f, 0.1f, 1.0f};
        face->outlineWidth = 3.0f;
        auto* label = Engine::SceneObject::Create("Label", &button->transform());
        label->Add<Engine::RectTransform>()->Stretch();
        label->Add<Engine::Text>()->text = "LEVEL " + std::to_string(row + 1);
        for (int icon = 0; icon < 2; ++icon)
        {
            auto* mark = Engine::SceneObject::Create("Icon", &panel->transform());
            auto* iconRect = mark->Add<Engine::RectTransform>();
            iconRect->size = {36.0f, 36.0f};
            iconRect->anchorOffset = {icon == 0 ? -440.0f : 440.0f, 0.0f};
            mark->Add<Engine::Image>()->sprite = "circle";
        }
        if (row == 0)
        {
            pulsing = button;
        }
    }
}

void BM_Frame_200CanvasElements(benchmark::State& state)
{
    CanvasGl& gl = Gl();
    if (!gl.error.empty())
    {
        state.SkipWithError(("no GL context: " + gl.error).c_str());
        return;
    }
    auto runtime = MakeRuntime();
    Engine::Screen::SetSize(540, 960);
    auto* cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->Add<Engine::Camera>();
    Engine::SceneObject* pulsing = nullptr;
    BuildMenu(pulsing);
    const bool moving = state.range(0) != 0;
    using Clock = std::chrono::steady_clock;
    double onSeconds = 0.0, offSeconds = 0.0, canvasSeconds = 0.0, walkSeconds = 0.0;
    long long frame = 0;
    auto drawFrame = [&](bool canvasOn)
    {
        if (moving)
        {
            const float scale = 1.0f + 0.05f * static_cast<float>(frame % 10);
            pulsing->transform().SetLocalScale({scale, scale, 1.0f});
        }
        ++frame;
        const auto start = Clock::now();
        runtime->Frame(kFrame);
        gl.context.BindFramebuffer();
        gl.renderer.RenderWorld(*runtime, Engine::GlRenderer::MainCamera(*runtime), 0.0f);
        // Off is the same frame without the canvas's drawing call; the tree stays as it is.
        const auto canvasStart = Clock::now();
        if (canvasOn)
        {
            gl.renderer.RenderCanvas(*runtime);
        }
        const auto canvasEnd = Clock::now();
        glFinish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        (canvasOn ? onSeconds : offSeconds) += seconds;
        if (canvasOn)
        {
            canvasSeconds += std::chrono::duration<double>(canvasEnd - canvasStart).count();
        }
        return seconds;
    };
    drawFrame(true); // shaders, font and buffers made before timing
    drawFrame(false);
    onSeconds = offSeconds = canvasSeconds = 0.0;
    for (auto _ : state)
    {
        state.SetIterationTime(drawFrame(true));
        // The same frame with the canvas off, measured alongside so both see the same machine.
        drawFrame(false);
        const auto walkStart = Clock::now();
        benchmark::DoNotOptimize(Engine::CollectCanvasItems(*runtime));
        walkSeconds += std::chrono::duration<double>(Clock::now() - walkStart).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["canvas_cpu_us"] = canvasSeconds / iterations * 1e6;
    state.counters["walk_us"] = walkSeconds / iterations * 1e6;
    state.counters["vs_canvas_off"] = offSeconds > 0.0 ? onSeconds / offSeconds : 0.0;
}
/// The tree walk alone, without GL: what touches and the canvas pay to learn what is shown.
void BM_CanvasWalk_200Elements(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    Engine::Screen::SetSize(540, 960);
    Engine::SceneObject* pulsing = nullptr;
    BuildMenu(pulsing);
    runtime->Frame(kFrame);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Engine::CollectCanvasItems(*runtime));
    }
}
BENCHMARK(BM_CanvasWalk_200Elements);
BENCHMARK(BM_Frame_200CanvasElements)->ArgName("moving")->Arg(0)->Arg(1)->UseManualTime()->Iterations(300);
/// A fitted column of 12 rows, each a row of 4 cells with a label: 61 laid-out elements; the first label.
Engine::Text* BuildLayoutMenu()
{
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->Add<Engine::Canvas>();
    canvas->Add<Engine::CanvasScaling>();
    auto* column = Engine::SceneObject::Create("Menu", &canvas->transform());
    column->Add<Engine::RectTransform>()->size = {1000.0f, 100.0f};
    auto* columnGroup = column->Add<Engine::ColumnLayout>();
    columnGroup->spacing = 12.0f;
    columnGroup->sizeChildrenWidth = columnGroup->sizeChildrenHeight = true;
    column->Add<Engine::FitToContent>()->heightFit = Engine::FitMode::PreferredSize;
    Engine::Text* first = nullptr;
    for (int row = 0; row < 12; ++row)
    {
        auto* line = Engine::SceneObject::Create("Row", &column->transform());
        line->Add<Engine::RectTransform>();
        auto* rowGroup = line->Add<Engine::RowLayout>();
        rowGroup->spacing = 8.0f;
        rowGroup->sizeChildrenWidth = rowGroup->sizeChildrenHeight = true;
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
    OrvaneBench::PrepareDrawnBenchmarks();
    Engine::Log::SetEchoToStderr(false);
    return OrvaneBench::RunWithBaseline(argc, argv, "BM_EmptyFrame");
}
