#include "game/scenes/MainSceneScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PagedView.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/input/SlideArea.h"
#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/screens/WinPanel.h"
#include "game/ui/LaunchGameFade.h"
#include "game/ui/ScreenLayouts.h"

#include <string>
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

ChestRoomPanel* BuildChestRoomPanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("ChestRoomPanel", &canvas);
    auto* room = MakeScreen<ChestRoomPanel>(layout);
    layout.Bind("m_introKeyCanvasGroup", room->m_introKeyCanvasGroup);
    layout.BindList("m_introKeyArray", room->m_introKeyArray);
    layout.Bind("m_bestRewardRectTfm", room->m_bestRewardCanvasGroup);
    layout.Bind("m_bestRewardRectTfm", room->m_bestRewardRectTfm);
    layout.Bind("m_bestRewardCheck", room->m_bestRewardCheck);
    layout.Bind("m_coinsRewardHolder", room->m_coinsRewardHolder);
    layout.Bind("m_coinsRewardText", room->m_coinsRewardText);
    layout.Bind("m_skinRewardHolder", room->m_skinRewardHolder);
    layout.Bind("m_skinRewardImage", room->m_skinRewardImage);
    layout.Bind("m_chestBannerRctTfm", room->m_chestBannerRctTfm);
    layout.BindList("m_chestBehaviours", room->m_chestBehaviours);
    layout.Bind("m_keyContainerRectTfm", room->m_keyContainerCanvasGroup);
    layout.Bind("m_keyContainerRectTfm", room->m_keyContainerRectTfm);
    layout.BindList("m_keyRectTfmArray", room->m_keyRectTfmArray);
    layout.Bind("m_btnContainerRectTfm", room->m_btnContainerCanvasGroup);
    layout.Bind("m_btnContainerRectTfm", room->m_btnContainerRectTfm);
    layout.Bind("m_rewardedKeysButton", room->m_rewardedKeysButton);
    layout.Bind("m_noThanksBtn", room->m_noThanksBtn);
    return room;
}

BonusCardsPanel* BuildBonusCardsPanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("BonusCardsPanel", &canvas);
    auto* panel = MakeScreen<BonusCardsPanel>(layout);
    layout.Bind("m_bannerMaskRectTfm", panel->m_bannerMaskRectTfm);
    layout.Bind("m_zoomedCardParent", panel->m_zoomedCardParent);
    layout.Bind("m_zoomModal", panel->m_zoomModal);
    layout.Bind("m_revealPSArray/Item", panel->m_revealPSArray[0], Binding::Optional);
    layout.Bind("m_revealPSArray/Small", panel->m_revealPSArray[1], Binding::Optional);
    layout.Bind("m_revealPSArray/Big", panel->m_revealPSArray[2], Binding::Optional);
    layout.Bind("m_claimPS", panel->m_claimPS, Binding::Optional);
    layout.Bind("m_zoomBtnContainerRect", panel->m_zoomBtnCanvasGroup);
    layout.Bind("m_zoomBtnContainerRect", panel->m_zoomBtnContainerRect);
    layout.Bind("m_autoEquipBtn", panel->m_autoEquipBtn);
    layout.Bind("m_autoEquipTickGO", panel->m_autoEquipTickGO);
    layout.Bind("m_getBtn", panel->m_getBtn);
    layout.Bind("m_continueBtn", panel->m_continueBtn);
    layout.Bind("m_continueBtnText", panel->m_continueBtnText, Binding::Optional);
    for (int i = 0; i < 3; ++i)
    {
        const std::string card = "m_bonusCardArray/Card" + std::to_string(i);
        const std::string body = card + "/m_cardParentRect/m_cardTfm";
        Engine::Ref<Engine::SceneObject> cardObject;
        layout.Bind(card, cardObject);
        auto* bonus = cardObject->Add<BonusCard>();
        bonus->m_btnIndex = i;
        layout.Bind(body + "/m_mainCardPushBtn", bonus->m_mainCardPushBtn);
        for (const char* face : {"Face0", "Face1", "Face2"})
        {
            layout.Bind(body + "/Visual/Front/" + face, bonus->m_frontFaceGOArray.emplace_back());
        }
        const std::string item = body + "/Visual/Front/Face0/m_itemImg";
        layout.Bind(item, bonus->m_itemImg);
        layout.Bind(item + "/m_itemIcon", bonus->m_itemIcon);
        layout.Bind(body + "/Visual/Front/Face0/m_itemNameTxt", bonus->m_itemNameTxt, Binding::Optional);
        layout.Bind(body + "/Visual/Front/Face1/Amount", bonus->m_gemValueTxtArray.emplace_back());
        layout.Bind(body + "/Visual/Front/Face2/Amount", bonus->m_gemValueTxtArray.emplace_back());
        layout.Bind(body, bonus->m_cardTfm);
        layout.Bind(body, bonus->m_cardAnimator);
        layout.Bind(card + "/m_cardParentRect", bonus->m_cardParentRect);
        layout.Bind(card + "/m_AnotherCardFreeRVBtn", bonus->m_AnotherCardFreeRVBtn);
        layout.Bind(card + "/m_AnotherCardFreeRVBtn", bonus->m_AnotherCardFreeRVBtnRect);
        panel->m_bonusCardArray[static_cast<std::size_t>(i)] = bonus;
    }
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
    panel->m_vipSkinBtnTemplate = [screens](Engine::Transform* parent)
    {
        // The VIP row's variant: its VIP cover is on until the item is owned.
        SkinBtn* button = MakeSkinBtn(screens, parent);
        if (Engine::SceneObject* cover = button->m_VIPContainer.Get())
        {
            cover->SetActive(true);
        }
        return button;
    };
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

SettingsPopup* BuildSettingsPopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("SettingsPopup", &canvas);
    auto* popup = MakeScreen<SettingsPopup>(layout);
    layout.Bind("SettingsPopup", popup->m_animator);
    layout.Bind("m_closeButton", popup->m_closeButton);
    layout.Bind("m_vibrationBtn", popup->m_vibrationBtn);
    layout.Bind("m_vibrationText", popup->m_vibrationText);
    layout.Bind("m_vibrationImg", popup->m_vibrationImg);
    layout.Bind("m_inputNameBtn", popup->m_inputNameBtn);
    layout.Bind("m_inputNameField", popup->m_inputNameField);
    layout.Bind("m_restorePurchase", popup->m_restorePurchase);
    // The switch's picture reads at a glance: green with the shaking phone, grey with it struck out;
    // the name turns gold while it is typed.
    const auto& palette = screens.theme().palette;
    popup->m_vibrationONColor = palette.at("leaf");
    popup->m_vibrationOFFColor = palette.at("grey");
    popup->m_nameColorOnEdit = palette.at("gold");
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

WinPanel* BuildWinPanel(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("WinPanel", &canvas);
    auto* panel = MakeScreen<WinPanel>(layout);
    layout.Bind("WinPanel", panel->m_animator);
    layout.Bind("m_burstPS", panel->m_burstPS, Binding::Optional);
    layout.Bind("m_levelText", panel->m_levelText);
    for (const char* star : {"Star1", "Star2", "Star3"})
    {
        Engine::Ref<MoveAndFadeRectTransform> container;
        if (layout.Bind(star, container, Binding::Optional))
        {
            panel->m_otherContainerDisplayArray.push_back(container);
        }
    }
    layout.Bind("m_currencyGainCounterDisplay", panel->m_currencyGainCounterDisplay);
    layout.Bind("m_itemUnlockGaugeMoveAndFade", panel->m_itemUnlockGaugeMoveAndFade);
    layout.Bind("m_itemUnlockManager", panel->m_itemUnlockManager);
    layout.Bind("m_itemUnlockNameTxt", panel->m_itemUnlockNameTxt, Binding::Optional);
    layout.Bind("m_btnContainerMove", panel->m_btnContainerMove);
    layout.Bind("m_normalCollectBtn", panel->m_normalCollectBtn);
    layout.Bind("m_RVMultiplyCollectBtn", panel->m_RVMultiplyCollectBtn);
    layout.Bind("m_FakeRVMultiplyCollectBtn", panel->m_FakeRVMultiplyCollectBtn);
    layout.Bind("m_VIPCollectBtn", panel->m_VIPCollectBtn);
    layout.Bind("m_noThanksBtn", panel->m_noThanksBtn);
    layout.Bind("m_RVMultiplierManager", panel->m_RVMultiplierManager);
    // The needle waits on the video collect button, and the free one's veil is the gauge's own.
    panel->m_RVMultiplierManager->m_rewardPushBtnArray = {panel->m_RVMultiplyCollectBtn};
    // The gauge takes part at once; the panel's own timing runs a little quicker than the defaults.
    panel->m_itemGaugeShowDelay = 0.9f;
    panel->m_itemGaugeUpdateDelay = 0.5f;
    panel->m_btnContainerShowDelay = 0.4f;
    panel->m_otherContainerDisplayShowDelay = 0.2f;
    return panel;
}

ItemUnlockPopup* BuildItemUnlockPopup(const ScreenLayouts& screens, Engine::Transform& canvas)
{
    const ScreenLayout layout = screens.Load("ItemUnlockPopup", &canvas);
    auto* popup = MakeScreen<ItemUnlockPopup>(layout);
    layout.Bind("m_modalImg", popup->m_modalImg);
    layout.Bind("m_mainContainerRectTfm", popup->m_mainContainerRectTfm);
    layout.Bind("m_openPS", popup->m_openPS, Binding::Optional);
    layout.Bind("m_classicTitleGO", popup->m_classicTitleGO);
    layout.Bind("m_oneTimeOfferTitleGO", popup->m_oneTimeOfferTitleGO);
    layout.Bind("m_icon", popup->m_icon);
    layout.Bind("m_itemNameTxt", popup->m_itemNameTxt, Binding::Optional);
    layout.Bind("m_softCurrencyContainer", popup->m_softCurrencyContainer);
    layout.Bind("m_softCounter", popup->m_softCounter);
    layout.Bind("m_claimPS", popup->m_claimPS, Binding::Optional);
    layout.Bind("m_autoEquipBtn", popup->m_autoEquipBtn, Binding::Optional);
    layout.Bind("m_tickAutoEquipGO", popup->m_tickAutoEquipGO);
    layout.Bind("m_claimRVBtn", popup->m_claimRVBtn, Binding::Optional);
    layout.Bind("m_simpleClaimBtn", popup->m_simpleClaimBtn);
    layout.Bind("m_claimVIPBtn", popup->m_claimVIPBtn, Binding::Optional);
    layout.Bind("m_loseItBtn", popup->m_loseItBtn, Binding::Optional);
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
    // Drawn in this order: the in-level panel under the menu, the shop over the menu, the win panel, the
    // chest room and the bonus cards, the currency bar over them, the popups over everything.
    GamePanel* game = BuildGamePanel(screens, parent);
    MainPanel* menu = BuildMainPanel(screens, parent);
    ShopPanel* shop = BuildShopPanel(screens, parent);
    WinPanel* win = BuildWinPanel(screens, parent);
    ChestRoomPanel* chests = BuildChestRoomPanel(screens, parent);
    BonusCardsPanel* cards = BuildBonusCardsPanel(screens, parent);
    MoneyTopCanvas* money = BuildMoneyTopCanvas(screens, parent);
    LosePopup* lose = BuildLosePopup(screens, parent);
    LeaveGamePopup* leave = BuildLeaveGamePopup(screens, parent);
    ItemUnlockPopup* offer = BuildItemUnlockPopup(screens, parent);
    SettingsPopup* settings = BuildSettingsPopup(screens, parent);
    VIPTiersPopup* vip = BuildVIPTiersPopup(screens, parent);
    NoAdsPurchasedPopup* thanks = BuildNoAdsPurchasedPopup(screens, parent);
    RestorePurchasePopup* restore = BuildRestorePurchasePopup(screens, parent);
    ui->m_panels = {menu, game, win, chests, cards, shop};
    ui->m_topCanvases = {money};
    ui->m_popups = {lose, leave, offer, settings, vip, thanks, restore};
    ui->m_processingPopup = BuildProcessingPopup(screens, parent);
    return ui;
}

void BuildLaunchCover(const ScreenLayouts& screens, Engine::SceneObject& canvas)
{
    // The cover lifts once a level is in place.
    LaunchGameFade::Build(screens.Load("LaunchCover", &canvas.transform()))->m_levelLoaded =
        &GameManager::onLevelLoaded;
}

} // namespace Orvane
