// The menu over a loaded level, as a player sees it between levels, headless at 540x960 on this
// machine's GL (Mesa's software rasteriser where there is no GPU), nothing changing on the screens:
// the game frame with the world drawn and the canvas off (the baseline), the canvas alone, and the
// whole frame (game update, world and canvas). Every measurement ends with glFinish. The software
// rasteriser draws on the benchmark's thread (BaselineReporter.h), so the times hold the drawing too:
// for the canvas alone that is our collecting and batching plus the driver's work, since nothing is
// laid out or shaped again while nothing changes; the canvas's collect step is our own share alone
// (the layout pass and the walk of what to draw).
// Targets: the canvas under 0.2 ms of CPU a frame, the whole frame under 16 ms.

#include "GameOnGl.h"

#include "engine/ui/CanvasTree.h"
#include "engine/ui/LayoutSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"

namespace
{
/// The game booted to its menu over the first level, the menu settled.
class MenuGame : public OrvaneBench::GameOnGl
{
public:
    MenuGame() : GameOnGl("menu", 540, 960)
    {
        if (!error().empty())
        {
            return;
        }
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
    bool OnMenu() const
    {
        Orvane::MainSceneUIManager* ui = UI();
        return ui && dynamic_cast<Orvane::MainPanel*>(ui->currentPanel()) &&
               Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InMenu;
    }
    bool MenuSettled() const { return OnMenu() && UI()->currentPanel()->CanClick() && !UI()->activePopup(); }
    void CanvasOff()
    {
        Step();
        World();
    }
    /// What the canvas does on the CPU each frame before any GL call: the layout pass (which finds
    /// nothing to do) and collecting what to draw, which the canvas fingerprints to see nothing changed.
    void CanvasCollect()
    {
        Engine::LayoutSystem::Of(runtime()).Run();
        benchmark::DoNotOptimize(Engine::CollectCanvasItems(runtime()));
    }

private:
    static Orvane::MainSceneUIManager* UI()
    {
        auto* scene =
            dynamic_cast<Orvane::MainSceneManager*>(Orvane::ApplicationManager::currentSceneManager());
        return scene ? scene->UI() : nullptr;
    }
};

MenuGame& Game()
{
    static MenuGame game;
    return game;
}

template <auto Step> void Measure(benchmark::State& state)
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
    state.SetLabel(game.MenuSettled() ? "on the menu" : "not on the menu alone");
    state.counters["canvas draws"] = static_cast<double>(game.renderer().canvas().lastDrawCalls());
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
    return OrvaneBench::RunDrawnBenchmarks(argc, argv, "BM_Menu_FrameCanvasOff");
}
