#include "game/scenes/MainSceneScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/ApplicationManager.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/ui/LaunchGameFade.h"
#include "game/ui/ScreenLayouts.h"

#include <type_traits>

namespace Orvane
{
namespace
{
/// Puts a `Screen` on the layout's root and binds its click blocker.
template <class Screen> Screen* MakeScreen(const ScreenLayout& layout)
{
    auto* screen = layout.root()->Add<Screen>();
    if constexpr (std::is_base_of_v<AUIScreen, Screen>)
    {
        layout.Bind("Blocker", screen->m_blockClickGO);
    }
    return screen;
}

GamePanel* BuildGamePanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("GamePanel", &canvas);
    auto* panel = MakeScreen<GamePanel>(layout);
    layout.Bind("m_levelText", panel->m_levelText);
    layout.Bind("m_homeBtn", panel->m_homeBtn);
    layout.Bind("m_currencyCounter", panel->m_currencyCounter);
    layout.Bind("m_keyContainerMoveAndFade", panel->m_keyContainerMoveAndFade);
    layout.BindList("m_hudKeys", panel->m_hudKeys);
    layout.Bind("m_variableJoystick", panel->m_variableJoystick);
    layout.Bind("m_levelGaugeProgression", panel->m_levelGaugeProgression, Binding::Optional);
    // The steering hint shows at the start of a level and again after a few idle seconds; the
    // finisher hint once every survivor is aboard and the home boat waits.
    if (layout.Bind("m_tutorialFade", panel->m_tutorialFade, Binding::Optional))
    {
        panel->m_showTutorialOnShowPanel = true;
        panel->m_showTutorialDelay = 0.6f;
        panel->m_timeWithoutInputToTutorial = 5.0f;
    }
    if (layout.Bind("m_finisherTutorialFade", panel->m_finisherTutorialFade, Binding::Optional))
    {
        panel->m_showFinisherTutorialOnFinisher = true;
        panel->m_showFinisherTutorialDelay = 0.3f;
        panel->m_timeWithoutInputToTutorialFinisher = 4.0f;
    }
    return panel;
}

MainPanel* BuildMainPanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("MainPanel", &canvas);
    auto* panel = MakeScreen<MainPanel>(layout);
    layout.Bind("m_modalImg", panel->m_modalImg);
    layout.Bind("m_containerFadeCanvasGroup", panel->m_containerFadeCanvasGroup, Binding::Optional);
    layout.Bind("m_playerContainerMoveAndFade", panel->m_playerContainerMoveAndFade, Binding::Optional);
    layout.Bind("m_playerNameText", panel->m_playerNameText);
    layout.Bind("m_playerRankText", panel->m_playerRankText);
    layout.Bind("m_levelProgressionContainerMoveAndFade", panel->m_levelProgressionContainerMoveAndFade,
                Binding::Optional);
    layout.Bind("m_levelProgressionContainerMoveAndFade", panel->m_levelProgressionContainer,
                Binding::Optional);
    layout.BindList("m_keyImgArray", panel->m_keyImgArray);
    layout.Bind("m_startBtn", panel->m_startBtn);
    layout.Bind("m_noAdsBtn", panel->m_noAdsBtn);
    layout.Bind("m_vipBtn", panel->m_vipBtn);
    layout.Bind("m_shopBtn", panel->m_shopBtn);
    layout.Bind("m_settingsBtn", panel->m_settingsBtn);
    return panel;
}

MoneyTopCanvas* BuildMoneyTopCanvas(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("MoneyTopCanvas", &canvas);
    auto* bar = MakeScreen<MoneyTopCanvas>(layout);
    layout.Bind("m_softCounter", bar->m_softCounter);
    layout.Bind("m_hardCounter", bar->m_hardCounter, Binding::Optional);
    layout.root()->SetActive(true);
    return bar;
}

LosePopup* BuildLosePopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("LosePopup", &canvas);
    auto* popup = MakeScreen<LosePopup>(layout);
    layout.Bind("LosePopup", popup->m_animator);
    layout.Bind("m_btnContainerMove", popup->m_btnContainerMove);
    layout.Bind("m_retryRVBtn", popup->m_retryRVBtn);
    layout.Bind("m_retryFakeRVBtn", popup->m_retryFakeRVBtn);
    layout.Bind("m_retryVIPBtn", popup->m_retryVIPBtn);
    layout.Bind("m_reviveRVBtn", popup->m_reviveRVBtn);
    layout.Bind("m_reviveFakeRVBtn", popup->m_reviveFakeRVBtn);
    layout.Bind("m_reviveVIPBtn", popup->m_reviveVIPBtn);
    layout.Bind("m_skipRVBtn", popup->m_skipRVBtn);
    layout.Bind("m_skipFakeRVBtn", popup->m_skipFakeRVBtn);
    layout.Bind("m_skipVIPBtn", popup->m_skipVIPBtn);
    layout.Bind("m_noThanksBtn", popup->m_noThanksBtn);
    layout.Bind("m_nextBtn", popup->m_nextBtn);
    return popup;
}

LeaveGamePopup* BuildLeaveGamePopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("LeaveGamePopup", &canvas);
    auto* popup = MakeScreen<LeaveGamePopup>(layout);
    layout.Bind("m_acceptButton", popup->m_acceptButton);
    layout.Bind("m_declineButton", popup->m_declineButton);
    layout.Bind("m_closeButton", popup->m_closeButton, Binding::Optional);
    return popup;
}
VIPTiersPopup* BuildVIPTiersPopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("VIPTiersPopup", &canvas);
    auto* popup = MakeScreen<VIPTiersPopup>(layout);
    popup->m_noAdsProductString = ApplicationManager::kNoAdsProductId;
    popup->m_vipProductString = ApplicationManager::kVipProductId;
    layout.Bind("VIPTiersPopup", popup->m_animator, Binding::Optional);
    layout.Bind("m_noAdsBtn", popup->m_noAdsBtn);
    layout.Bind("m_noAdsAlreadyPurchasedGO", popup->m_noAdsAlreadyPurchasedGO);
    layout.Bind("m_vipBtn", popup->m_vipBtn);
    layout.Bind("m_vipSoftTxt", popup->m_vipSoftTxt);
    layout.Bind("m_restoreBtn", popup->m_restoreBtn, Binding::Optional);
    layout.Bind("m_closeButton", popup->m_closeButton, Binding::Optional);
    return popup;
}

/// The thank-you and the restore result: a dimmed screen and a card that scales in.
template <class Popup> Popup* MakeInfoPopup(const ScreenLayout& layout)
{
    auto* popup = MakeScreen<Popup>(layout);
    layout.Bind("Veil", popup->m_modalImg);
    layout.Bind("Body", popup->m_mainContainerRectTfm);
    layout.Bind("m_closeButton", popup->m_closeButton, Binding::Optional);
    return popup;
}

NoAdsPurchasedPopup* BuildNoAdsPurchasedPopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    return MakeInfoPopup<NoAdsPurchasedPopup>(screens.Load("NoAdsPurchasedPopup", &canvas));
}

RestorePurchasePopup* BuildRestorePurchasePopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("RestorePurchasePopup", &canvas);
    auto* popup = MakeInfoPopup<RestorePurchasePopup>(layout);
    layout.Bind("Body/m_containers/Restored", popup->m_containers[0]);
    layout.Bind("Body/m_containers/NothingFound", popup->m_containers[1]);
    return popup;
}

/// The busy overlay over every screen; hidden until the UI manager opens it.
ProcessingPopup* BuildProcessingPopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("ProcessingPopup", &canvas);
    auto* processing = layout.root()->Add<ProcessingPopup>();
    layout.Bind("m_message", processing->m_message);
    layout.Bind("m_processIndicator", processing->m_processIndicator);
    layout.root()->SetActive(false);
    return processing;
}
} // namespace

MainSceneUIManager* BuildMainSceneScreens(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    Engine::Transform& parent = canvas.transform();
    auto* ui = canvas.Add<MainSceneUIManager>();
    // Drawn in this order: the in-level panel under the menu, the currency bar over both, the popups
    // over everything.
    GamePanel* game = BuildGamePanel(screens, parent);
    MainPanel* menu = BuildMainPanel(screens, parent);
    MoneyTopCanvas* money = BuildMoneyTopCanvas(screens, parent);
    LosePopup* lose = BuildLosePopup(screens, parent);
    LeaveGamePopup* leave = BuildLeaveGamePopup(screens, parent);
    VIPTiersPopup* vip = BuildVIPTiersPopup(screens, parent);
    NoAdsPurchasedPopup* thanks = BuildNoAdsPurchasedPopup(screens, parent);
    RestorePurchasePopup* restore = BuildRestorePurchasePopup(screens, parent);
    ui->m_panels = {menu, game};
    ui->m_topCanvases = {money};
    ui->m_popups = {lose, leave, vip, thanks, restore};
    ui->m_processingPopup = BuildProcessingPopup(screens, parent);
    return ui;
}

void BuildLaunchCover(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    const ScreenLayout layout = screens.Load("LaunchCover", &canvas.transform());
    auto* cover = layout.root()->Add<LaunchGameFade>();
    layout.Bind("LaunchCover", cover->m_img);
    layout.root()->SetActive(true);
}

} // namespace Orvane
