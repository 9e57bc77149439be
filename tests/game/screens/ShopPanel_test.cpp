#include "game/screens/ShopPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace
{
UnlockableContentInfo Catalogue(UnlockableContentType type, const std::vector<ClaimType>& claims)
{
    UnlockableContentInfo info;
    info.unlockableContentType = type;
    info.firstBuyPrice = 250;
    info.classicBuyPrice = 500;
    for (std::size_t i = 0; i < claims.size(); ++i)
    {
        UnlockableContent item;
        item.unlockableContentType = type;
        item.claimType = claims[i];
        item.icon = "icon" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(i);
        item.contentToLoad = "Item" + std::to_string(i);
        info.unlockableContentArray.push_back(item);
    }
    return info;
}

std::vector<ClaimType> Claims(int video, int vip, int coins)
{
    std::vector<ClaimType> claims(static_cast<std::size_t>(coins), ClaimType::Shop);
    claims.insert(claims.begin(), static_cast<std::size_t>(video), ClaimType::RV);
    claims.insert(claims.end(), static_cast<std::size_t>(vip), ClaimType::VIP);
    return claims;
}

TEST(ShopTabContentTest, PagesAreTheLargestOfTheRowsAndTheGrid)
{
    struct Case
    {
        int video, vip, coins, perPage, pages;
    };
    for (const Case& c : {Case{3, 0, 23, 10, 3}, Case{5, 0, 4, 10, 3}, Case{0, 0, 10, 10, 1}, Case{0, 0, 11, 10, 2},
                          Case{1, 3, 0, 6, 2}, Case{0, 0, 0, 6, 0}})
    {
        const ShopTabContent tab =
            ShopTabContent::Build(Catalogue(UnlockableContentType::TYPE1, Claims(c.video, c.vip, c.coins)), c.perPage);
        EXPECT_EQ(tab.pageCount, c.pages) << c.video << " videos, " << c.vip << " VIP, " << c.coins << " coins";
    }
}

TEST(ShopTabContentTest, TheCoinListTakesMissionsThenTournamentsAfterTheCoinItems)
{
    const ShopTabContent tab = ShopTabContent::Build(
        Catalogue(UnlockableContentType::TYPE1, {ClaimType::Tournament, ClaimType::Shop, ClaimType::Mission,
                                                 ClaimType::Premium, ClaimType::Shop, ClaimType::RV}),
        10);
    std::vector<std::string> coins;
    for (const UnlockableContent& item : tab.Classic_Assets())
    {
        coins.push_back(item.contentToLoad);
    }
    EXPECT_EQ(coins, (std::vector<std::string>{"Item1", "Item4", "Item2", "Item0"}));
    ASSERT_EQ(tab.VIP_Assets().size(), 1u);
    ASSERT_EQ(tab.RV_Assets().size(), 1u);
}

/// The real screens built from the shipped layouts over a small catalogue: two video items and eight
/// coin items of hulls, so that the six-a-page shop has two pages.
class ShopPanelTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterGameArt();
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableShop = true;
                app.m_gameConfig.application.enableAds = true;
                app.m_gameConfig.application.enableVIPSub = false;
                app.m_gameConfig.ui.softGainWithFreeRV = 250;
                auto& catalogues = app.m_gameAssets.unlockableContentInfoArray;
                catalogues[0] = Catalogue(UnlockableContentType::TYPE1, Claims(2, 1, 8));
                catalogues[1] = Catalogue(UnlockableContentType::TYPE2, Claims(0, 0, 3));
                catalogues[2] = Catalogue(UnlockableContentType::TYPE3, Claims(0, 0, 2));
                catalogues[2].unlockableContentInstantiationType = UnlockableContentInstantiationType::FX;
            });
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        ui = BuildMainSceneScreens(ScreenLayouts::LoadFromContent(), *canvas);
        canvas->SetActive(true);
        Frames(1);
        shop = ui->GetPanel<ShopPanel>();
        menu = ui->GetPanel<MainPanel>();
        ASSERT_NE(shop, nullptr);
    }

    void SetCoins(std::uint64_t coins) { ApplicationManager::datas().SetSoftCurrency(coins); }
    void OpenShop()
    {
        ui->OpenPanel<ShopPanel>(0.0f, true, true, true, false, true);
        Frames(2);
    }
    GameDatas& datas() const { return ApplicationManager::datas(); }
    SkinBtn* Button(const std::string& name) const
    {
        for (const Engine::Ref<SkinBtn>& button : shop->skinBtns())
        {
            if (button && button->sceneObject().Name() == name)
            {
                return button.Get();
            }
        }
        return nullptr;
    }

    MainSceneUIManager* ui = nullptr;
    ShopPanel* shop = nullptr;
    MainPanel* menu = nullptr;
};

TEST_F(ShopPanelTest, TheRandomUnlockCostsTheFirstPriceWhileOneItemIsOwnedThenTheClassicOne)
{
    SetCoins(1000);
    OpenShop();
    EXPECT_EQ(shop->currentPrice(), 250);
    EXPECT_EQ(shop->m_randomBuyBtn->Text(), "250");

    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), 750u) << "charged once";
    const std::vector<std::int32_t> owned = datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(datas().GetUnlockableContent(UnlockableContentType::TYPE1, owned[1])->claimType, ClaimType::Shop);
    EXPECT_EQ(shop->currentPrice(), 500);

    Frames(16); // the unlock animation ends and equips the drawn item
    EXPECT_EQ(datas().softCurrency(), 750u) << "the animation charges nothing more";
    EXPECT_EQ(datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1),
              datas().GetUnlockableContent(UnlockableContentType::TYPE1, owned[1]));
    EXPECT_TRUE(shop->CanClick());
}

TEST_F(ShopPanelTest, ARandomUnlockShowsThePageOfTheDrawnItem)
{
    // Everything but the last coin item (catalogue index 9, coin list position 7) is owned.
    for (int i = 2; i < 9; ++i)
    {
        datas().UnlockContent(UnlockableContentType::TYPE1, i);
    }
    SetCoins(500);
    OpenShop();
    shop->OnClickRandomUnlock();
    EXPECT_EQ(shop->currentPageIndex(), 1);
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 9));
    SkinBtn* drawn = Button("Shop_TYPE17Btn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->sceneObject().IsActive()) << "the second page's button plays the animation";
    Frames(16);
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)), 9);
    EXPECT_FALSE(shop->m_randomBuyBtn->sceneObject().IsSelfActive()) << "nothing is left to draw";
    EXPECT_FALSE(shop->m_freeMoneyRVBtn->sceneObject().IsSelfActive());
}

TEST_F(ShopPanelTest, TheUnlockIsInteractableFromABalanceEqualToThePrice)
{
    struct Case
    {
        std::uint64_t coins;
        bool interactable;
    };
    OpenShop();
    for (const Case& c : {Case{249, false}, Case{250, true}, Case{3'000'000'000ull, true}})
    {
        SetCoins(c.coins);
        shop->UpdateRndBtnStatus();
        EXPECT_EQ(shop->m_randomBuyBtn->isInteractable(), c.interactable) << c.coins;
        EXPECT_EQ(shop->m_freeMoneyRVBtn->sceneObject().IsSelfActive(), !c.interactable) << c.coins;
    }
}

TEST_F(ShopPanelTest, TooFewCoinsChargeNothingAndFreeMoneyPaysAtOnce)
{
    SetCoins(100);
    OpenShop();
    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), 100u);
    EXPECT_EQ(datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1).size(), 1u);

    shop->OnClickFreeMoneyRV();
    EXPECT_EQ(datas().softCurrency(), 350u);
    EXPECT_TRUE(shop->m_randomBuyBtn->isInteractable());
}

TEST_F(ShopPanelTest, TappingAnOwnedItemEquipsItAndTheSelectorsFollow)
{
    // The coin list starts at catalogue index 2, after the two video items.
    datas().UnlockContent(UnlockableContentType::TYPE1, 2);
    datas().UnlockContent(UnlockableContentType::TYPE1, 3);
    datas().SetCurrentUnlockableContent(UnlockableContentType::TYPE1, 2);
    OpenShop();
    SkinBtn* first = Button("Shop_TYPE10Btn");
    SkinBtn* second = Button("Shop_TYPE11Btn");
    SkinBtn* locked = Button("Shop_TYPE12Btn");
    ASSERT_TRUE(first && second && locked);
    EXPECT_TRUE(first->m_selector->IsSelfActive());

    second->OnClickBtn();
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)), 3);
    EXPECT_TRUE(second->m_selector->IsSelfActive());
    EXPECT_FALSE(first->m_selector->IsSelfActive());

    locked->OnClickBtn(); // a locked coin item comes only from the random unlock
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)), 3);
    EXPECT_TRUE(locked->m_lockContainer->IsSelfActive());
}

TEST_F(ShopPanelTest, AVideoItemIsOwnedAtOnceAndEquippedByItsAnimation)
{
    OpenShop();
    // Item 0 (the first video item) is owned from the start; item 1 is the second.
    SkinBtn* video = Button("Shop_TYPE11Btn_RV");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->m_rvCache->IsSelfActive());
    video->OnClickBtn();
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1));
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)), 0)
        << "equipped only by the animation";
    EXPECT_FALSE(shop->CanClick()) << "input waits for the animation";
    Frames(16);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)), 1);
    EXPECT_FALSE(video->m_rvCache->IsSelfActive());
}

TEST_F(ShopPanelTest, TheArrowsWrapAroundThePages)
{
    OpenShop();
    ASSERT_EQ(shop->currentTabPageCount(), 2);
    shop->OnClickLeftArrow();
    EXPECT_EQ(shop->currentPageIndex(), 1);
    shop->OnClickRightArrow();
    EXPECT_EQ(shop->currentPageIndex(), 0);
}

TEST_F(ShopPanelTest, TheMenuBadgeFollowsWhetherAPurchaseIsAffordable)
{
    auto badge = [this] { return menu->m_shopBtn->m_notificationParent->IsSelfActive(); };
    SetCoins(249);
    menu->UpdateNotifications();
    EXPECT_FALSE(badge());
    SetCoins(250);
    menu->UpdateNotifications();
    EXPECT_TRUE(badge());
}

} // namespace

namespace
{
TEST_F(ShopPanelTest, WithoutGlAnItemIconFallsBackToItsDiscAndNothingFails)
{
    OpenShop();
    SkinBtn* button = Button("Shop_TYPE10Btn");
    ASSERT_NE(button, nullptr);
    ItemIconView* icon = button->m_icon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->showsPicture());
    EXPECT_TRUE(icon->m_disc->sceneObject().IsSelfActive());
    EXPECT_EQ(icon->m_disc->sprite, button->content().icon);

    // Pictures drawn later reach the views already shown.
    ItemIcons::MarkDrawn(button->content().icon);
    ItemIcons::onPicturesChanged.Raise();
    EXPECT_TRUE(icon->showsPicture());
    EXPECT_EQ(icon->m_picture->texture, button->content().icon);
    ItemIcons::ForgetAll();
    EXPECT_FALSE(icon->showsPicture());
}
} // namespace
