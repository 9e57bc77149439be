#include "game/scenes/MainSceneScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/ShopPanel.h"
#include "game/input/SlideArea.h"
#include "engine/ui/PagedView.h"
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
    layout.Bind("m_levelProgressionContainerMoveAndFade", panel->m_levelProgressionContainer, Binding::Optional);
    layout.BindList("m_keyImgArray", panel->m_keyImgArray);
    layout.Bind("m_startBtn", panel->m_startBtn);
    layout.Bind("m_noAdsBtn", panel->m_noAdsBtn);
    layout.Bind("m_vipBtn", panel->m_vipBtn);
    layout.Bind("m_shopBtn", panel->m_shopBtn);
    layout.Bind("m_settingsBtn", panel->m_settingsBtn);
    return panel;
}

SkinBtn* MakeSkinBtn(const ScreenLayouts& screens, Engine::Transform* parent)
{
    const ScreenLayout layout = screens.Load("SkinBtn", parent);
    auto* button = layout.root()->Add<SkinBtn>();
    layout.Bind("SkinBtn", button->m_pushBtn);
    layout.Bind("SkinBtn", button->rectTransform);
    layout.Bind("m_icon", button->m_icon);
    layout.Bind("m_selector", button->m_selector);
    layout.Bind("m_infoContainer", button->m_infoContainer);
    layout.Bind("m_lockContainer", button->m_lockContainer);
    layout.Bind("m_rvCache", button->m_rvCache);
    layout.Bind("m_trophyCache", button->m_trophyCache, Binding::Optional);
    layout.Bind("m_missionContainer", button->m_missionContainer, Binding::Optional);
    layout.Bind("m_premiumContainer", button->m_premiumContainer, Binding::Optional);
    layout.Bind("m_VIPContainer", button->m_VIPContainer, Binding::Optional);
    layout.Bind("m_unlockFx", button->m_unlockFx, Binding::Optional);
    return button;
}

ShopTabBtn* MakeShopTab(const ScreenLayouts& screens, const char* file, Engine::Transform* parent)
{
    const ScreenLayout layout = screens.Load(file, parent);
    auto* tab = layout.root()->Add<ShopTabBtn>();
    layout.Bind(file, tab->m_pushBtn);
    Engine::Ref<Engine::Image> icon;
    if (layout.Bind("Icon", icon, Binding::Optional))
    {
        tab->m_imgArray.push_back(icon);
    }
    return tab;
}

ShopPage MakeShopPage(const ScreenLayouts& screens, Engine::Transform* parent)
{
    const ScreenLayout layout = screens.Load("ShopPage", parent);
    ShopPage page;
    page.root = layout.root();
    layout.Bind("m_bigSkinBtnLineContainer", page.m_bigSkinBtnLineContainer);
    layout.Bind("m_RVSkinBtnParent", page.m_RVSkinBtnParent);
    layout.Bind("m_VIPSkinBtnParent", page.m_VIPSkinBtnParent);
    layout.Bind("m_gridSkinBtnParent", page.m_gridSkinBtnParent);
    return page;
}

ShopPanel* BuildShopPanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("ShopPanel", &canvas);
    auto* panel = MakeScreen<ShopPanel>(layout);
    for (const char* container : {"Top", "Middle", "Bottom"})
    {
        Engine::Ref<MoveAndFadeRectTransform> mover;
        layout.Bind(container, mover);
        panel->m_containerMoveArray.push_back(mover);
    }
    layout.Bind("m_rawImgTfm", panel->m_rawImgTfm);
    Engine::Ref<Engine::SceneObject> slideArea;
    layout.Bind("m_slideAreaPreview", slideArea);
    panel->m_slideAreaPreview = slideArea->Add<InputControllers::SlideArea>();
    Engine::Ref<Engine::SceneObject> pages;
    layout.Bind("m_pagedView", pages);
    auto* view = pages->Add<Engine::PagedView>();
    layout.Bind("Content", view->content);
    layout.Bind("Dots", view->indicator);
    view->dotSize = 26.0f;
    view->dotSpacing = 18.0f;
    panel->m_pagedView = view;
    layout.Bind("m_tabBtnParent", panel->m_tabBtnParent);
    layout.Bind("m_randomBuyBtn", panel->m_randomBuyBtn);
    layout.Bind("m_freeMoneyRVBtn", panel->m_freeMoneyRVBtn);
    layout.Bind("m_leftArrowBtn", panel->m_leftArrowBtn);
    layout.Bind("m_rightArrowBtn", panel->m_rightArrowBtn);
    layout.Bind("m_homeBtn", panel->m_homeBtn);
    panel->m_tabBtnTemplate = [screens](Engine::Transform* parent) { return MakeShopTab(screens, "ShopTab", parent); };
    panel->m_vipTabBtnTemplate = [screens](Engine::Transform* parent)
    { return MakeShopTab(screens, "ShopVipTab", parent); };
    panel->m_skinBtnTemplate = [screens](Engine::Transform* parent) { return MakeSkinBtn(screens, parent); };
    panel->m_pageTemplate = [screens](Engine::Transform* parent) { return MakeShopPage(screens, parent); };
    // Six coin items a page (a grid of three by two) under the video and VIP rows.
    panel->m_btnCountPerPage = 6;
    panel->m_previewRotationSpeed = {0.0f, 24.0f, 0.0f};
    panel->m_previewRotSensitivity = 14.0f;
    panel->m_autoRotDelay = 2.5f;
    panel->m_previewFxSpawnFrq = 1.4f;
    panel->m_shopPreviewContainer = BuildShopPreviewStage();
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
} // namespace

MainSceneUIManager* BuildMainSceneScreens(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    Engine::Transform& parent = canvas.transform();
    auto* ui = canvas.Add<MainSceneUIManager>();
    // Drawn in this order: the in-level panel under the menu, the shop over the menu, the currency bar
    // over them, the popups over everything.
    GamePanel* game = BuildGamePanel(screens, parent);
    MainPanel* menu = BuildMainPanel(screens, parent);
    ShopPanel* shop = BuildShopPanel(screens, parent);
    MoneyTopCanvas* money = BuildMoneyTopCanvas(screens, parent);
    LosePopup* lose = BuildLosePopup(screens, parent);
    LeaveGamePopup* leave = BuildLeaveGamePopup(screens, parent);
    ui->m_panels = {menu, game, shop};
    ui->m_topCanvases = {money};
    ui->m_popups = {lose, leave};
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
