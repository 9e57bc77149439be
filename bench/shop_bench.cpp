// The shop over the menu, as a player browses it, headless at 540x960 on this machine's GL (Mesa's
// software rasteriser where there is no GPU): the whole frame (game update, the world behind, the
// shop's live preview drawn into its picture, and the canvas) with the shop open on each tab: hulls
// (the boat turning on its stand), trails (the equipped trail puffing on the sea), outfits and VIP,
// against the whole frame of the menu alone (the baseline). The shop's canvas alone is measured too.
// Every measurement ends with glFinish. The preview turns by itself throughout, so the preview's
// picture is drawn again every frame; the shop's buttons do not change.

#include "GameOnGl.h"

#include "game/gameplay/GameManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/ShopPanel.h"

namespace
{
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kHullsTab = 0;
constexpr int kOutfitsTab = 1;
constexpr int kTrailsTab = 2;
constexpr int kVipTab = 3;

enum class Showing
{
    Menu,
    ShopHulls,
    ShopTrails,
    ShopOutfits,
    ShopVip
};

int TabOf(Showing screen)
{
    switch (screen)
    {
    case Showing::ShopOutfits:
        return kOutfitsTab;
    case Showing::ShopTrails:
        return kTrailsTab;
    case Showing::ShopVip:
        return kVipTab;
    default:
        return kHullsTab;
    }
}

/// The game booted to its menu over the first level, a GL picture of it, and the shop opened on demand.
class ShopGame : public OrvaneBench::GameOnGl
{
public:
    ShopGame() : GameOnGl("shop", kWidth, kHeight)
    {
        if (!error().empty())
        {
            return;
        }
        for (int i = 0; i < 600 && !Settled(); ++i)
        {
            WholeFrame();
        }
        // Once through every screen measured, drawing as it goes, so that Mesa compiles every shader
        // variant and the preview's picture exists before the measurements.
        Show(Showing::ShopTrails);
        Show(Showing::ShopHulls);
        Show(Showing::Menu);
    }

    /// Brings `screen` up and lets it settle (its show finished, a few seconds of turning preview).
    void Show(Showing screen)
    {
        Orvane::MainSceneUIManager* ui = UI();
        if (ui == nullptr)
        {
            return;
        }
        auto* shop = ui->GetPanel<Orvane::ShopPanel>();
        const bool shopOpen = ui->currentPanel() == shop;
        if (screen == Showing::Menu)
        {
            if (shopOpen)
            {
                shop->OnClickHomeBtn();
            }
        }
        else
        {
            if (!shopOpen)
            {
                ui->OpenPanel<Orvane::ShopPanel>({.additive = true});
            }
            for (int i = 0; i < 120 && !Settled(); ++i)
            {
                WholeFrame();
            }
            const int tab = TabOf(screen);
            if (shop->currentTabIndex() != tab)
            {
                shop->OnClickTabBtn(tab);
            }
        }
        for (int i = 0; i < 600 && !Settled(); ++i)
        {
            WholeFrame();
        }
        for (int i = 0; i < 180; ++i)
        {
            WholeFrame();
        }
        m_screen = screen;
    }
    Showing screen() const { return m_screen; }
    /// True when the screen named by the last Show is the one up.
    bool OnScreen() const
    {
        Orvane::MainSceneUIManager* ui = UI();
        if (ui == nullptr || Orvane::GameManager::Instance() == nullptr ||
            Orvane::GameManager::Instance()->gameState() != Orvane::GameState::InMenu)
        {
            return false;
        }
        auto* shop = ui->GetPanel<Orvane::ShopPanel>();
        switch (m_screen)
        {
        case Showing::Menu:
            return dynamic_cast<Orvane::MainPanel*>(ui->currentPanel()) != nullptr;
        case Showing::ShopHulls:
            return ui->currentPanel() == shop && shop->currentTabIndex() == kHullsTab;
        case Showing::ShopTrails:
        case Showing::ShopOutfits:
        case Showing::ShopVip:
            return ui->currentPanel() == shop && shop->currentTabIndex() == TabOf(m_screen);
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
    bool Settled() const
    {
        Orvane::MainSceneUIManager* ui = UI();
        return ui != nullptr && ui->currentPanel() != nullptr && ui->currentPanel()->CanClick() &&
               ui->activePopup() == nullptr && Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InMenu;
    }

    Showing m_screen = Showing::Menu;
};

ShopGame& Game()
{
    static ShopGame game;
    return game;
}

template <Showing On, auto Step> void Measure(benchmark::State& state)
{
    ShopGame& game = Game();
    if (!game.error().empty())
    {
        state.SkipWithError(("no GL context: " + game.error()).c_str());
        return;
    }
    if (game.screen() != On || !game.OnScreen())
    {
        game.Show(On);
    }
    for (auto _ : state)
    {
        (game.*Step)();
    }
    state.SetLabel(game.OnScreen() ? "on screen" : "NOT on the screen measured");
}

void BM_Menu_WholeFrame(benchmark::State& state)
{
    Measure<Showing::Menu, &ShopGame::WholeFrame>(state);
}
void BM_ShopHulls_WholeFrame(benchmark::State& state)
{
    Measure<Showing::ShopHulls, &ShopGame::WholeFrame>(state);
}
void BM_ShopHulls_CanvasOnly(benchmark::State& state)
{
    Measure<Showing::ShopHulls, &ShopGame::Canvas>(state);
}
void BM_ShopTrails_WholeFrame(benchmark::State& state)
{
    Measure<Showing::ShopTrails, &ShopGame::WholeFrame>(state);
}
BENCHMARK(BM_Menu_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ShopHulls_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ShopHulls_CanvasOnly)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ShopTrails_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
// The other tabs: the outfits (the boat's crew on the stand) and the VIP items.
void BM_ShopOutfits_WholeFrame(benchmark::State& state)
{
    Measure<Showing::ShopOutfits, &ShopGame::WholeFrame>(state);
}
void BM_ShopVip_WholeFrame(benchmark::State& state)
{
    Measure<Showing::ShopVip, &ShopGame::WholeFrame>(state);
}
BENCHMARK(BM_ShopOutfits_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ShopVip_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace

int main(int argc, char** argv)
{
    return OrvaneBench::RunDrawnBenchmarks(argc, argv, "BM_Menu_WholeFrame");
}
