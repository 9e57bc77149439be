#include "game/scenes/MainSceneScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/GameManager.h"
#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/GamePanel.h"
#include "game/screens/GDPRPopup.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/NetworkAlertPopup.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/screens/PauseVeil.h"
#include "game/screens/RatingPopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/SidePopupsFlow.h"
#include "game/screens/TutoCanvas.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/screens/WinPanel.h"
#include "game/ui/LaunchGameFade.h"
#include "game/ui/ScreenLayouts.h"

#include <string_view>

namespace Orvane
{
namespace
{
/// The screen built by `Screen`'s own builder from the layout called `file`, under `canvas`.
template <class Screen>
Screen* Build(const ScreenLayouts& screens, Engine::Transform& canvas, std::string_view file)
{
    return Screen::Build(screens.Load(file, &canvas));
}
} // namespace

void BuildSidePopups(const ScreenLayouts& screens, Engine::SceneObject& canvas, MainSceneUIManager& ui)
{
    Engine::Transform& parent = canvas.transform();
    // The steering hint lies under every popup; the consent question over all of them.
    auto* tuto = Build<TutoCanvas>(screens, parent, "TutoCanvas");
    auto* offline = Build<OfflineEarningPopup>(screens, parent, "OfflineEarningPopup");
    auto* notifications =
        Build<OfflineEarningNotificationPopup>(screens, parent, "OfflineEarningNotificationPopup");
    auto* rating = Build<RatingPopup>(screens, parent, "RatingPopup");
    auto* network = Build<NetworkAlertPopup>(screens, parent, "NetworkAlertPopup");
    auto* consent = Build<GDPRPopup>(screens, parent, "GDPRPopup");
    ui.m_popups.insert(ui.m_popups.end(), {offline, notifications, rating, network});
    auto* hide = canvas.Add<HideUI>();
    hide->m_ui = &canvas;
    auto* flow = canvas.Add<SidePopupsFlow>();
    flow->m_ui = &ui;
    flow->m_consent = consent;
    flow->m_tuto = tuto;
    flow->m_hideUI = hide;
}

MainSceneUIManager* BuildMainSceneScreens(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    Engine::Transform& parent = canvas.transform();
    auto* ui = canvas.Add<MainSceneUIManager>();
    // Drawn in this order: the in-level panel under the menu, the shop over the menu, the win panel, the
    // chest room and the bonus cards, the currency bar over them, the popups over everything.
    auto* game = Build<GamePanel>(screens, parent, "GamePanel");
    auto* menu = Build<MainPanel>(screens, parent, "MainPanel");
    auto* shop = Build<ShopPanel>(screens, parent, "ShopPanel");
    auto* win = Build<WinPanel>(screens, parent, "WinPanel");
    auto* chests = Build<ChestRoomPanel>(screens, parent, "ChestRoomPanel");
    auto* cards = Build<BonusCardsPanel>(screens, parent, "BonusCardsPanel");
    auto* money = Build<MoneyTopCanvas>(screens, parent, "MoneyTopCanvas");
    auto* lose = Build<LosePopup>(screens, parent, "LosePopup");
    auto* leave = Build<LeaveGamePopup>(screens, parent, "LeaveGamePopup");
    auto* offer = Build<ItemUnlockPopup>(screens, parent, "ItemUnlockPopup");
    auto* settings = Build<SettingsPopup>(screens, parent, "SettingsPopup");
    auto* vip = Build<VIPTiersPopup>(screens, parent, "VIPTiersPopup");
    auto* thanks = Build<NoAdsPurchasedPopup>(screens, parent, "NoAdsPurchasedPopup");
    auto* restore = Build<RestorePurchasePopup>(screens, parent, "RestorePurchasePopup");
    ui->m_panels = {menu, game, win, chests, cards, shop};
    ui->m_topCanvases = {money};
    ui->m_popups = {lose, leave, offer, settings, vip, thanks, restore};
    BuildSidePopups(screens, canvas, *ui);
    // The busy overlay over every screen.
    ui->m_processingPopup = Build<ProcessingPopup>(screens, parent, "ProcessingPopup");
    return ui;
}

void BuildLaunchCover(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    // The cover lifts once a level is in place.
    Build<LaunchGameFade>(screens, canvas.transform(), "LaunchCover")->m_levelLoaded =
        &GameManager::onLevelLoaded();
}

void BuildPauseVeil(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    // Over everything, the launch cover included: a focus loss can come at any moment. Its holder stays
    // active to hear of the pause while the veil itself is hidden.
    Engine::SceneObject* holder = Engine::SceneObject::Create("PauseVeilHolder", &canvas.transform());
    auto* rect = holder->Add<Engine::RectTransform>();
    rect->anchorLow = {0.0f, 0.0f};
    rect->anchorHigh = {1.0f, 1.0f};
    rect->size = {0.0f, 0.0f};
    PauseVeil::Build(screens.Load("PauseVeil", &holder->transform()), *holder);
}

} // namespace Orvane
