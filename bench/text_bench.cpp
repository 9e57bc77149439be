// The canvas's labels on a menu-like screen at 540x960 (the 1080x1920 layout scaled by half): a title
// with an outline and a shadow, button captions, counters with icons, a wrapped best-fit paragraph,
// twenty labels and about four hundred glyphs in the game's fonts. Measured against a frame that only
// clears: the menu as it stands (nothing changes, so nothing is laid out again), with one counter
// changing every frame, and with every label changing every frame; each of the three also as the
// canvas's own work alone (Labels*: laying out what changed and building the quads, no drawing), where
// the labels' cost is not hidden under the drawing's. Each frame ends with glFinish; the
// software rasteriser draws on the benchmark's thread (BaselineReporter.h), so wall and CPU time both
// hold the whole frame's work, the canvas's own and the drawing of it.

#include "GameOnGl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlCanvas.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/art/GameArt.h"
#include "game/art/Icons.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class Menu
{
public:
    Menu()
    {
        std::string error;
        if (!m_context.Create(kWidth, kHeight, error) || !m_renderer.Initialize(error))
        {
            m_error = error;
            return;
        }
        Orvane::Art::RegisterFonts();
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::Screen::SetSize(kWidth, kHeight);
        m_runtime->RegisterScene("Menu", [](Engine::Scene&) {});
        m_runtime->LoadScene("Menu");
        m_runtime->FlushSceneLoad();
        m_canvas = Engine::SceneObject::Create("Canvas");
        m_canvas->Add<Engine::Canvas>();
        m_canvas->Add<Engine::CanvasScaling>();
        Engine::Text* title = Add("LEVEL 12", "display", {540.0f, 1650.0f}, {900.0f, 200.0f}, 150.0f);
        title->outlineWidth = 6.0f;
        title->outlineColor = Engine::Color{0.1f, 0.2f, 0.45f, 1.0f};
        title->shadowColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.4f};
        for (int i = 0; i < 6; ++i)
        {
            const char* captions[] = {"PLAY", "SHOP", "SKINS", "DAILY GIFT", "SETTINGS", "NO ADS"};
            Engine::Text* caption =
                Add(captions[i], "display", {540.0f, 1350.0f - 150.0f * static_cast<float>(i)},
                    {600.0f, 120.0f}, 64.0f);
            caption->shadowColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
        }
        for (int i = 0; i < 6; ++i)
        {
            const float x = 120.0f + 170.0f * static_cast<float>(i);
            Add(Orvane::Icons::kCoin, "icons", {x - 40.0f, 1850.0f}, {60.0f, 60.0f}, 56.0f);
            m_counters.push_back(Add("1250", "display", {x + 30.0f, 1850.0f}, {110.0f, 60.0f}, 44.0f));
        }
        Engine::Text* paragraph = Add("Bring every survivor home before the time runs out. <b>Mines</b> sink "
                                      "the boat; <color=#FFD54A>coins</color> buy new hulls in the shop.",
                                      "body", {540.0f, 300.0f}, {900.0f, 260.0f}, 40.0f);
        paragraph->wrap = true;
        paragraph->bestFit = true;
        paragraph->minSize = 24.0f;
        paragraph->maxSize = 56.0f;
        m_texts.push_back(paragraph);
        for (const Engine::Text* text : m_texts)
        {
            m_sizes.push_back(text->fontSize);
        }
        Frame(); // the glyphs are baked and the shaders compiled before anything is measured
        Labels();
    }
    const std::string& error() const { return m_error; }

    void Clear()
    {
        m_context.BindFramebuffer();
        glClearColor(0.2f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    void Frame()
    {
        m_context.BindFramebuffer();
        glClearColor(0.2f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_renderer.RenderCanvas(*m_runtime);
        glFinish();
    }
    void FrameWithOneCounterTicking()
    {
        TickOneCounter();
        Frame();
    }
    void FrameWithEverythingChanging()
    {
        ChangeEveryLabel();
        Frame();
    }
    /// The canvas's own work for a frame: laying out what changed and building the quads, not drawn.
    void Labels() { m_labels.Prepare(*m_runtime); }
    void LabelsWithOneCounterTicking()
    {
        TickOneCounter();
        Labels();
    }
    void LabelsWithEverythingChanging()
    {
        ChangeEveryLabel();
        Labels();
    }
    void TickOneCounter() { m_counters.front()->text = std::to_string(1000 + (++m_tick % 9000)); }
    void ChangeEveryLabel()
    {
        ++m_tick;
        // Each label keeps about its own size, a point up or down each frame: a new size is a new layout,
        // and the frame draws as much text as the unchanged one (one size for all drew less).
        for (std::size_t i = 0; i < m_texts.size(); ++i)
        {
            m_texts[i]->fontSize = m_sizes[i] + static_cast<float>(m_tick % 2);
        }
    }
    unsigned LayoutBuilds() const
    {
        unsigned builds = 0;
        for (const Engine::Text* text : m_texts)
        {
            builds += text->layoutBuilds();
        }
        return builds;
    }

private:
    Engine::Text* Add(const std::string& content, const char* font, Engine::Vector2 center,
                      Engine::Vector2 size, float fontSize)
    {
        auto* object = Engine::SceneObject::Create("Label", &m_canvas->transform());
        auto* rect = object->Add<Engine::RectTransform>();
        rect->anchorLow = rect->anchorHigh = {0.0f, 0.0f};
        rect->anchorOffset = center;
        rect->size = size;
        auto* text = object->Add<Engine::Text>();
        text->text = content;
        text->font = font;
        text->fontSize = fontSize;
        m_texts.push_back(text);
        return text;
    }

    std::string m_error;
    Engine::GlContext m_context;
    Engine::GlRenderer m_renderer;
    /// A canvas of its own for the Labels* benchmarks, prepared and never drawn.
    Engine::GlCanvas m_labels;
    std::unique_ptr<Engine::Runtime> m_runtime;
    Engine::SceneObject* m_canvas = nullptr;
    std::vector<Engine::Text*> m_texts;
    std::vector<Engine::Text*> m_counters;
    std::vector<float> m_sizes; ///< each label's own size, as made
    unsigned m_tick = 0;
};

// Built on the first call and shared by the benchmarks, so the tick and label changes carry over
// from one to the next.
Menu& TheMenu()
{
    static Menu menu;
    return menu;
}

template <void (Menu::*Step)()> void Measure(benchmark::State& state)
{
    Menu& menu = TheMenu();
    if (!menu.error().empty())
    {
        // SkipWithError does not leave the function, so the return is needed to keep the steps
        // from running without a context.
        state.SkipWithError(("no GL context: " + menu.error()).c_str());
        return;
    }
    // The build counts are running totals that already include the constructor's warm-up frame, so
    // the result is taken as a difference.
    const unsigned before = menu.LayoutBuilds();
    for (auto _ : state)
    {
        (menu.*Step)();
    }
    state.counters["layouts/frame"] =
        static_cast<double>(menu.LayoutBuilds() - before) / static_cast<double>(state.iterations());
}

void BM_Text_ClearOnly(benchmark::State& state)
{
    Measure<&Menu::Clear>(state);
}
void BM_Text_MenuUnchanged(benchmark::State& state)
{
    Measure<&Menu::Frame>(state);
}
void BM_Text_MenuOneCounterTicking(benchmark::State& state)
{
    Measure<&Menu::FrameWithOneCounterTicking>(state);
}
void BM_Text_MenuEveryLabelChanging(benchmark::State& state)
{
    Measure<&Menu::FrameWithEverythingChanging>(state);
}
void BM_Text_LabelsUnchanged(benchmark::State& state)
{
    Measure<&Menu::Labels>(state);
}
void BM_Text_LabelsOneCounterTicking(benchmark::State& state)
{
    Measure<&Menu::LabelsWithOneCounterTicking>(state);
}
void BM_Text_LabelsEveryLabelChanging(benchmark::State& state)
{
    Measure<&Menu::LabelsWithEverythingChanging>(state);
}
BENCHMARK(BM_Text_ClearOnly)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_MenuUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_MenuOneCounterTicking)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_MenuEveryLabelChanging)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_LabelsUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_LabelsOneCounterTicking)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Text_LabelsEveryLabelChanging)->Unit(benchmark::kMicrosecond)->Iterations(500);
} // namespace

int main(int argc, char** argv)
{
    // The benchmark is named by a string, so the compiler will not notice if the function is
    // renamed.
    return OrvaneBench::RunDrawnBenchmarks(argc, argv, "BM_Text_ClearOnly");
}
