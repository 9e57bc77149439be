// The screens after a won level, as a player sees them, headless at 540x960 on this machine's GL (Mesa's
// software rasteriser where there is no GPU): the whole frame (game update, the world behind where it
// shows, the canvas) of the level in play, the win panel from its opening (the coins counted up, then the
// needle sweeping), the chest room and the bonus cards, against the whole frame of the menu (the
// baseline). Every measurement ends with glFinish. The bot wins the first level; collecting with no key
// held leads to the bonus cards, and the chest room is then opened with three keys, as a launch reopens
// a room left open.
// Target: every screen under 16 ms a frame.

#include "GameOnGl.h"

#include "game/app/ApplicationManager.h"
#include "game/data/GameDatas.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/WinPanel.h"

namespace
{
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFramesASecond = 60;

enum class Showing
{
    Menu,
    Level,
    WinPanel,
    ChestRoom,
    BonusCards
};

class ScreensGame : public OrvaneBench::GameOnGl
{
public:
    ScreensGame() : GameOnGl("screens", kWidth, kHeight)
    {
        if (!error().empty())
        {
            return;
        }
        for (int i = 0; i < 600 && !OnMenu(); ++i)
        {
            WholeFrame();
        }
        for (int i = 0; i < 60; ++i)
        {
            WholeFrame();
        }
    }

    /// Brings `screen` up, in the order of a player's way through them; false when it did not come.
    bool Show(Showing screen)
    {
        m_screen = screen;
        Orvane::MainSceneUIManager* ui = UI();
        if (ui == nullptr)
        {
            return false;
        }
        switch (screen)
        {
        case Showing::Menu:
            return OnMenu();
        case Showing::Level:
            Orvane::DevInput::Current().autoplay = true;
            Orvane::DevInput::Current().startRequested = true;
            for (int i = 0; i < 10 * kFramesASecond && !InPlay(); ++i)
            {
                WholeFrame();
            }
            // A second of play drawn, so the boat is under way and every shader has been made.
            for (int i = 0; i < kFramesASecond; ++i)
            {
                WholeFrame();
            }
            return InPlay();
        case Showing::WinPanel:
            // The rest of the level played without pictures, then the panel as it opens.
            for (int i = 0; i < 120 * kFramesASecond && !Current<Orvane::WinPanel>(); ++i)
            {
                Step();
            }
            for (int i = 0; i < kFramesASecond / 2; ++i)
            {
                WholeFrame();
            }
            return Current<Orvane::WinPanel>();
        case Showing::BonusCards:
            // No key held: collecting leads to the cards.
            if (auto* win = Current<Orvane::WinPanel>())
            {
                Orvane::ApplicationManager::datas().SetKeyCount(0);
                win->OnClickNoThanks();
            }
            return Settle<Orvane::BonusCardsPanel>();
        case Showing::ChestRoom:
            // As a launch reopens a room left open: three keys and the room over whatever is up.
            Orvane::ApplicationManager::datas().SetKeyCount(3);
            if (auto* room = ui->OpenPanel<Orvane::ChestRoomPanel>())
            {
                room->Init();
            }
            return Settle<Orvane::ChestRoomPanel>();
        }
        return false;
    }
    Showing screen() const { return m_screen; }
    bool OnScreen() const
    {
        switch (m_screen)
        {
        case Showing::Menu:
            return OnMenu();
        case Showing::Level:
            return InPlay();
        case Showing::WinPanel:
            return Current<Orvane::WinPanel>() != nullptr;
        case Showing::ChestRoom:
            return Current<Orvane::ChestRoomPanel>() != nullptr;
        case Showing::BonusCards:
            return Current<Orvane::BonusCardsPanel>() != nullptr;
        }
        return false;
    }

private:
    static Orvane::MainSceneUIManager* UI()
    {
        auto* scene =
            dynamic_cast<Orvane::MainSceneManager*>(Orvane::ApplicationManager::currentSceneManager());
        return scene ? scene->UI() : nullptr;
    }
    template <typename Panel> static Panel* Current()
    {
        Orvane::MainSceneUIManager* ui = UI();
        return ui ? dynamic_cast<Panel*>(ui->currentPanel()) : nullptr;
    }
    static bool InPlay()
    {
        return Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InGame;
    }
    static bool OnMenu()
    {
        Orvane::MainSceneUIManager* ui = UI();
        return Current<Orvane::MainPanel>() != nullptr && ui->currentPanel()->CanClick() &&
               !ui->activePopup();
    }
    /// Draws until `Panel` is up and has finished showing, then a second more.
    template <typename Panel> bool Settle()
    {
        for (int i = 0; i < 10 * kFramesASecond; ++i)
        {
            Panel* panel = Current<Panel>();
            if (panel && panel->CanClick())
            {
                break;
            }
            WholeFrame();
        }
        for (int i = 0; i < kFramesASecond; ++i)
        {
            WholeFrame();
        }
        return Current<Panel>() != nullptr;
    }

    Showing m_screen = Showing::Menu;
};

ScreensGame& Game()
{
    static ScreensGame game;
    return game;
}

template <Showing On, auto Step = &ScreensGame::WholeFrame> void Measure(benchmark::State& state)
{
    ScreensGame& game = Game();
    if (!game.error().empty())
    {
        state.SkipWithError(("no GL context: " + game.error()).c_str());
        return;
    }
    if (game.screen() != On)
    {
        game.Show(On);
    }
    for (auto _ : state)
    {
        (game.*Step)();
    }
    state.SetLabel(game.OnScreen() ? "on screen" : "NOT on the screen measured");
    state.counters["canvas draws"] = static_cast<double>(game.renderer().canvas().lastDrawCalls());
}

void BM_Menu_WholeFrame(benchmark::State& state)
{
    Measure<Showing::Menu>(state);
}
void BM_Level_WholeFrame(benchmark::State& state)
{
    Measure<Showing::Level>(state);
}
void BM_WinPanel_WholeFrame(benchmark::State& state)
{
    Measure<Showing::WinPanel>(state);
}
void BM_ChestRoom_WholeFrame(benchmark::State& state)
{
    Measure<Showing::ChestRoom>(state);
}
// The parts of the dearest screens: the world behind alone, the canvas alone (nothing steps).
void BM_WinPanel_WorldOnly(benchmark::State& state)
{
    Measure<Showing::WinPanel, &ScreensGame::World>(state);
}
void BM_WinPanel_CanvasOnly(benchmark::State& state)
{
    Measure<Showing::WinPanel, &ScreensGame::Canvas>(state);
}
void BM_BonusCards_CanvasOnly(benchmark::State& state)
{
    Measure<Showing::BonusCards, &ScreensGame::Canvas>(state);
}
void BM_ChestRoom_CanvasOnly(benchmark::State& state)
{
    Measure<Showing::ChestRoom, &ScreensGame::Canvas>(state);
}
void BM_BonusCards_WholeFrame(benchmark::State& state)
{
    Measure<Showing::BonusCards>(state);
}
// In the players' order: each screen leads to the next.
BENCHMARK(BM_Menu_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_Level_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_WinPanel_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_WinPanel_WorldOnly)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_WinPanel_CanvasOnly)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_BonusCards_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_BonusCards_CanvasOnly)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ChestRoom_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_ChestRoom_CanvasOnly)->Unit(benchmark::kMillisecond)->Iterations(60);
} // namespace

int main(int argc, char** argv)
{
    return OrvaneBench::RunDrawnBenchmarks(argc, argv, "BM_Menu_WholeFrame");
}
