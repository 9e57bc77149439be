// The menu over a loaded level, as a player sees it between levels, headless at 540x960 on this
// machine's GL (Mesa's software rasteriser where there is no GPU), nothing changing on the screens:
// the game frame with the world drawn and the canvas off (the baseline), the canvas alone, and the
// whole frame (game update, world and canvas). Every measurement ends with glFinish. The CPU column is
// the main thread's share: for the canvas alone that is our collecting and batching plus the driver's
// main-thread work, since nothing is laid out or shaped again while nothing changes; the canvas's
// collect step is our own share alone (the layout pass and the walk of what to draw).
// Targets: the canvas under 0.2 ms of CPU a frame, the whole frame under 16 ms.

#include "BaselineReporter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/LayoutSystem.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The game booted to its menu over the first level, and a GL picture of it.
class MenuGame
{
public:
    MenuGame()
    {
        char pattern[] = "/tmp/orvane-menu-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Engine::Clock::SetDriven(true);
        Orvane::ApplicationManager::ResetStatics();
        std::string error;
        if (!m_context.Create(kWidth, kHeight, error) || !m_renderer.Initialize(error))
        {
            m_error = error;
            return;
        }
        Engine::Screen::SetSize(kWidth, kHeight);
        Orvane::RegisterScenes(*m_runtime, Orvane::LoadGameContent());
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
        // Until the menu has finished showing and the launch cover is gone, drawing as it goes so that
        // Mesa compiles every shader variant before the measurements.
        for (int i = 0; i < 600 && !MenuSettled(); ++i)
        {
            WholeFrame();
        }
        for (int i = 0; i < 120; ++i)
        {
            WholeFrame();
        }
    }
    ~MenuGame()
    {
        m_runtime.reset();
        Orvane::ApplicationManager::ResetStatics();
        std::filesystem::remove_all(m_folder);
    }
    const std::string& error() const { return m_error; }
    bool OnMenu() const
    {
        auto* scene = dynamic_cast<Orvane::MainSceneManager*>(Orvane::ApplicationManager::currentSceneManager());
        Orvane::MainSceneUIManager* ui = scene ? scene->UI() : nullptr;
        return ui && dynamic_cast<Orvane::MainPanel*>(ui->currentPanel()) && Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InMenu;
    }
    bool MenuSettled() const
    {
        auto* scene = dynamic_cast<Orvane::MainSceneManager*>(Orvane::ApplicationManager::currentSceneManager());
        Orvane::MainSceneUIManager* ui = scene ? scene->UI() : nullptr;
        return OnMenu() && ui->currentPanel()->CanClick();
    }
    void CanvasOff()
    {
        m_runtime->Frame(kFrame);
        Engine::Clock::Advance(kFrame);
        m_context.BindFramebuffer();
        m_renderer.RenderWorld(*m_runtime, Engine::GlRenderer::MainCamera(*m_runtime), Engine::Time::seconds());
        glFinish();
    }
    void Canvas()
    {
        m_context.BindFramebuffer();
        m_renderer.RenderCanvas(*m_runtime);
        glFinish();
    }
    /// What the canvas does on the CPU each frame before any GL call: the layout pass (which finds
    /// nothing to do) and collecting what to draw, which the canvas fingerprints to see nothing changed.
    void CanvasCollect()
    {
        Engine::LayoutSystem::Of(*m_runtime).Run();
        benchmark::DoNotOptimize(Engine::CollectCanvasItems(*m_runtime));
    }
    void WholeFrame()
    {
        m_runtime->Frame(kFrame);
        Engine::Clock::Advance(kFrame);
        m_context.BindFramebuffer();
        m_renderer.Render(*m_runtime, Engine::GlRenderer::MainCamera(*m_runtime), Engine::Time::seconds());
        glFinish();
    }

private:
    std::string m_folder, m_error;
    Engine::GlContext m_context;
    Engine::GlRenderer m_renderer;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

MenuGame& Game()
{
    static MenuGame game;
    return game;
}

template <void (MenuGame::*Step)()> void Measure(benchmark::State& state)
{
    MenuGame& game = Game();
    if (!game.error().empty())
    {
        state.SkipWithError(("no GL context: " + game.error()).c_str());
        return;
    }
    for (auto _ : state)
    {
        (game.*Step)();
    }
    state.SetLabel(game.OnMenu() ? "on the menu" : "not on the menu");
}

void BM_Menu_FrameCanvasOff(benchmark::State& state)
{
    Measure<&MenuGame::CanvasOff>(state);
}
void BM_Menu_CanvasOnly(benchmark::State& state)
{
    Measure<&MenuGame::Canvas>(state);
}
void BM_Menu_CanvasCollect(benchmark::State& state)
{
    Measure<&MenuGame::CanvasCollect>(state);
}
void BM_Menu_WholeFrame(benchmark::State& state)
{
    Measure<&MenuGame::WholeFrame>(state);
}
BENCHMARK(BM_Menu_FrameCanvasOff)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Menu_CanvasOnly)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Menu_CanvasCollect)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Menu_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    Engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    OrvaneBench::BaselineReporter reporter("BM_Menu_FrameCanvasOff");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
