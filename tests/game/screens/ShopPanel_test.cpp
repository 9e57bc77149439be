/*
 * Checks the shop from its page arithmetic up to fingers on the real layouts. ShopTabContent is
 * tested alone on made-up catalogues, while the fixtures build on one another: ShopPanelTest boots
 * the game and builds the screens, ShopTouchTest adds a canvas that routes fingers, and two more
 * add measures for the preview's spin and the page swipes. Purchases change the saved data at once
 * and the visible draw and unlock animation follow, so many tests look both before and after some
 * frames. OpenShop must run before buttons are looked up.
 */
#include "game/screens/ShopPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "game/input/SlideArea.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/ScreenComponentReaders.h"
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Orvane;

namespace
{
// Builds one catalogue in which item i takes claims[i], so a claim's position in the list is also
// the item's catalogue index. The first purchase costs 250 and later ones 500, amounts the price
// tests rely on.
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
        // The type is part of the name, so items at the same index in two catalogues still have
        // different icons.
        item.icon = "icon" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(i);
        item.contentToLoad = "Item" + std::to_string(i);
        info.unlockableContentArray.push_back(item);
    }
    return info;
}

// Lists the claims in the order video, coins, VIP. Claims(2, 1, 11) puts videos at indices 0 and
// 1, coin items at 2 to 12 and the VIP item at 13, so coin position p is catalogue index p + 2.
std::vector<ClaimType> Claims(int video, int vip, int coins)
{
    std::vector<ClaimType> claims(static_cast<std::size_t>(coins), ClaimType::Shop);
    // Inserted at the front, ahead of the coin claims already there, while the VIP claims below go
    // at the end.
    claims.insert(claims.begin(), static_cast<std::size_t>(video), ClaimType::RV);
    claims.insert(claims.end(), static_cast<std::size_t>(vip), ClaimType::VIP);
    return claims;
}

// Video and VIP rows hold two items a page and the coin grid holds perPage. Five videos thus need
// three pages although their four coin items fit on one, and 23 coin items at ten a page also need
// three. An empty tab has no pages.
TEST(ShopTabContentTest, PagesAreTheLargestOfTheRowsAndTheGrid)
{
    struct Case
    {
        int video, vip, coins, perPage, pages;
    };
    for (const Case& c : {Case{3, 0, 23, 10, 3}, Case{5, 0, 4, 10, 3}, Case{0, 0, 10, 10, 1},
                          Case{0, 0, 11, 10, 2}, Case{1, 3, 0, 6, 2}, Case{0, 0, 0, 6, 0}})
    {
        const ShopTabContent tab = ShopTabContent::Build(
            Catalogue(UnlockableContentType::TYPE1, Claims(c.video, c.vip, c.coins)), c.perPage);
        EXPECT_EQ(tab.pageCount, c.pages)
            << c.video << " videos, " << c.vip << " VIP, " << c.coins << " coins";
    }
}

// Items of one kind keep their catalogue order, as Item1 before Item4 shows. The premium item
// lands in the VIP list and the video item in its own, so neither appears among the coin items.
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

/// The real screens built from the shipped layouts over a small catalogue: two video items and eleven
/// coin items of hulls, so that the nine-a-page shop has two pages.
class ShopPanelTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Registered before the layouts are loaded, because the readers check sprite names against
        // the registered art.
        RegisterGameArt();
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableShop = true;
                app.m_gameConfig.application.enableAds = true;
                app.m_gameConfig.application.enableVIPSub = false;
                app.m_gameConfig.ui.softGainWithFreeRV = 250;
                auto& catalogues = app.m_gameAssets.unlockableContentInfoArray;
                // Gives 14 items, indices 0 to 13. Eleven coin items at nine a page fill one page
                // and leave two for the second.
                catalogues[0] = Catalogue(UnlockableContentType::TYPE1, Claims(2, 1, 11));
                catalogues[1] = Catalogue(UnlockableContentType::TYPE2, Claims(0, 0, 3));
                catalogues[2] = Catalogue(UnlockableContentType::TYPE3, Claims(0, 0, 2));
                catalogues[2].unlockableContentInstantiationType = UnlockableContentInstantiationType::FX;
            });
        // Kept inactive until the screens stand below it, so they wake together with their parts
        // in place.
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        ui = BuildMainSceneScreens(ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders), *canvas);
        canvas->SetActive(true);
        Frames(1);
        shop = ui->GetPanel<ShopPanel>();
        menu = ui->GetPanel<MainPanel>();
        ASSERT_NE(shop, nullptr);
    }

    void SetCoins(std::uint64_t coins) { ApplicationManager::datas().SetSoftCurrency(coins); }
    // Opens the shop without its entrance animation and runs two frames, after which the tests
    // look up buttons and read prices.
    void OpenShop()
    {
        ui->OpenPanel<ShopPanel>({.showInstant = true, .additive = true});
        Frames(2);
    }
    GameDatas& datas() const { return ApplicationManager::datas(); }
    /// Frames until a random draw's highlight has landed on the drawn item (bounded).
    void WaitForTheDraw()
    {
        // Ends after 200 frames of 0.05 s, that is 10 s of game time, so a draw that does not land
        // fails the check below instead of hanging the test.
        for (int i = 0; i < 200 && shop->IsDrawing(); ++i)
        {
            Frames(1, 0.05);
        }
        ASSERT_FALSE(shop->IsDrawing()) << "the draw lands";
    }
    // Finds a button by its object name, made of the type, the position in its list and an ending:
    // Shop_TYPE110Btn is TYPE1 at coin position 10, and video buttons end in _RV. Returns null
    // when there is no such button, which callers check before use.
    SkinBtn* Button(const std::string& name) const
    {
        for (const Engine::Ref<SkinBtn>& button : shop->skinBtns())
        {
            // A reference in the list may be empty, so it is tested before its object is read.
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

// One item is owned from the start, so the first draw costs 250 and leaves 750 of the 1000 coins.
// With two items owned, the price shown becomes 500 straight away, before the draw has landed.
TEST_F(ShopPanelTest, TheRandomUnlockCostsTheFirstPriceWhileOneItemIsOwnedThenTheClassicOne)
{
    SetCoins(1000);
    OpenShop();
    EXPECT_EQ(shop->currentPrice(), 250);
    EXPECT_EQ(shop->m_randomBuyBtn->Text(), "250");

    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), 750u) << "charged once";
    const std::vector<std::int32_t> owned =
        datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1);
    // The save array keeps the order of unlocking: owned[0] is the item owned from the start and
    // owned[1] the one just drawn.
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(datas().GetUnlockableContent(UnlockableContentType::TYPE1, owned[1])->claimType,
              ClaimType::Shop);
    EXPECT_EQ(shop->currentPrice(), 500);

    WaitForTheDraw();
    Frames(16); // the unlock animation ends and equips the drawn item
    EXPECT_EQ(datas().softCurrency(), 750u) << "the animation charges nothing more";
    EXPECT_EQ(datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1),
              datas().GetUnlockableContent(UnlockableContentType::TYPE1, owned[1]));
    EXPECT_TRUE(shop->CanClick());
}

// Leaves a single coin item to draw, which makes the random result certain. Position 10 at nine a
// page lies on the second page, so the shop has to turn to page index 1 by itself.
TEST_F(ShopPanelTest, ARandomUnlockShowsThePageOfTheDrawnItem)
{
    // Everything but the last coin item (catalogue index 12, coin list position 10) is owned.
    for (int i = 2; i < 12; ++i)
    {
        datas().UnlockContent(UnlockableContentType::TYPE1, i);
    }
    // More than one item is owned by now, so the draw costs the classic price and uses up the
    // whole balance.
    SetCoins(500);
    OpenShop();
    shop->OnClickRandomUnlock();
    EXPECT_EQ(shop->currentPageIndex(), 1);
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 12));
    SkinBtn* drawn = Button("Shop_TYPE110Btn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->sceneObject().IsActive()) << "the second page's button plays the animation";
    WaitForTheDraw();
    // The draw has landed but its unlock animation is still playing, and input returns when that
    // ends.
    Frames(2);
    EXPECT_FALSE(shop->CanClick()) << "input waits for the animation";
    Frames(16);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)),
              12);
    // The second video item and the VIP item are still locked, yet the random unlock draws
    // neither, so its button goes.
    EXPECT_FALSE(shop->m_randomBuyBtn->sceneObject().IsSelfActive()) << "nothing is left to draw";
    // The balance is 0, which would normally bring this button up; with nothing left to draw there
    // is nothing to save for.
    EXPECT_FALSE(shop->m_freeMoneyRVBtn->sceneObject().IsSelfActive());
}

// The draw is shown before it lands: a highlight hops over the page's locked items, slowing down, and
// stops on the drawn one, whose unlock then plays. Meanwhile the page refuses taps, but the home button
// leaves on its first tap and the paid item is equipped all the same.
TEST_F(ShopPanelTest, ARandomDrawHopsOverTheLockedItemsThenLandsOnTheDrawnOne)
{
    shop->sceneObject().parent()->Add<Engine::Canvas>(); // so that a finger reaches the buttons
    SetCoins(1000);
    OpenShop();
    shop->OnClickRandomUnlock();
    ASSERT_TRUE(shop->IsDrawing());
    ASSERT_NE(shop->m_drawBlocker.Get(), nullptr);
    EXPECT_TRUE(shop->m_drawBlocker->IsSelfActive()) << "the page takes no taps while the draw runs";
    const std::vector<std::int32_t> owned =
        datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1);
    ASSERT_EQ(owned.size(), 2u);
    const int drawnIndex = owned[1];
    // The coin list begins at catalogue index 2, so drawn index 7, for example, has the button
    // Shop_TYPE15Btn.
    SkinBtn* drawn = Button("Shop_TYPE1" + std::to_string(drawnIndex - 2) + "Btn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->m_lockContainer->IsSelfActive()) << "the drawn item looks locked until the draw lands";
    std::set<std::string> lit;
    std::string last;
    for (int i = 0; i < 200 && shop->IsDrawing(); ++i)
    {
        for (const Engine::Ref<SkinBtn>& button : shop->skinBtns())
        {
            // An active unlock effect marks the button the highlight is on in this frame.
            if (button && button->m_unlockFx && button->m_unlockFx->IsSelfActive())
            {
                lit.insert(button->sceneObject().Name());
                // Overwritten at each sighting, so after the loop it names the button where the
                // highlight came to rest.
                last = button->sceneObject().Name();
                // The drawn item counts as owned in the data from the moment of payment, so it is
                // the one unlocked item the highlight may touch.
                EXPECT_TRUE(!datas().IsContentUnlocked(button->type(), button->itemIndex()) ||
                            button->itemIndex() == drawnIndex)
                    << button->sceneObject().Name() << " is neither locked nor the drawn item";
            }
        }
        // The handlers are called directly, past the blocker that stops fingers, which shows that
        // they refuse by themselves while a draw runs.
        shop->OnClickTabBtn(1);
        shop->OnClickRightArrow();
        EXPECT_EQ(shop->currentTabIndex(), 0) << "a tab tap is refused during the draw";
        EXPECT_EQ(shop->currentPageIndex(), 0) << "so is an arrow";
        Frames(1, 0.05);
    }
    ASSERT_FALSE(shop->IsDrawing());
    EXPECT_FALSE(drawn->m_lockContainer->IsSelfActive()) << "and shows as owned once it has";
    EXPECT_GE(lit.size(), 3u) << "the highlight visited several items";
    EXPECT_EQ(last, "Shop_TYPE1" + std::to_string(drawnIndex - 2) + "Btn") << "it lands on the drawn item";
    EXPECT_FALSE(shop->m_drawBlocker->IsSelfActive());
    EXPECT_EQ(datas().softCurrency(), 750u) << "charged once";

    // A second draw left at once through the home button.
    shop->OnClickRandomUnlock();
    ASSERT_TRUE(shop->IsDrawing() || !shop->CanClick());
    WaitForTheDraw();
    Frames(16);
    // The 750 coins left pay for one more draw at 500. That this one starts shows that the click
    // made during the animation above bought nothing.
    shop->OnClickRandomUnlock();
    ASSERT_TRUE(shop->IsDrawing());
    // Read while the draw is running: the newest entry is the item just paid for, and it must be
    // equipped although its animation is cut off by leaving.
    const std::vector<std::int32_t> now = datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1);
    const Engine::Rect home = shop->m_homeBtn->Find<Engine::RectTransform>()->ScreenRect();
    auto& pointers = Engine::PointerRouter::Of(*m_runtime);
    const Engine::Vector2 centre{home.x + home.width * 0.5f, home.y + home.height * 0.5f};
    // Down and up come with no frame between them, a single quick tap on the middle of the home
    // button.
    pointers.PointerDown(7, centre);
    pointers.PointerUp(7, centre);
    Frames(2);
    EXPECT_FALSE(shop->IsDrawing());
    EXPECT_EQ(ui->currentPanel(), menu) << "home works on its first tap during the draw";
    EXPECT_EQ(datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)),
              now.back())
        << "the item paid for is equipped";
}

// The price is 250, so 249 and 250 test both sides of the limit. Three thousand million does not
// fit a signed 32-bit number, so a balance narrowed to one on the way would turn negative and
// disable the button.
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
        // The test asks for the refresh itself after changing the balance behind the shop's back.
        shop->UpdateRndBtnStatus();
        EXPECT_EQ(shop->m_randomBuyBtn->isInteractable(), c.interactable) << c.coins;
        // The free coins are offered exactly when the price cannot be met.
        EXPECT_EQ(shop->m_freeMoneyRVBtn->sceneObject().IsSelfActive(), !c.interactable) << c.coins;
    }
}

// 100 coins are short of 250, so neither the balance nor the owned list may change. The free gain
// of 250 set in SetUp brings the balance to 350, and the unlock button must turn on without the
// test asking for a refresh.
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
    // Equipped before the shop opens, so the first check covers the selector drawn on opening and
    // the later ones its move to another item.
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
    // Owning and equipping come apart here: the tap records the item in the data, while the
    // equipped one stays at index 0 until the animation has ended.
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
    // On the first page the left arrow is hidden, but its handler, called directly, still wraps
    // round to the last of the two pages.
    shop->OnClickLeftArrow();
    EXPECT_EQ(shop->currentPageIndex(), 1);
    shop->OnClickRightArrow();
    EXPECT_EQ(shop->currentPageIndex(), 0);
}

// The menu's badge compares the balance with the same first price as the shop, so it appears at
// 250 and not at 249.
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
// No pictures have been drawn in this test, so the view shows its disc, with the item's icon name
// as the sprite.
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
    ItemIcons::onPicturesChanged().Raise();
    EXPECT_TRUE(icon->showsPicture());
    EXPECT_EQ(icon->m_picture->texture, button->content().icon);
    // The marks are shared by the whole process, so forgetting them also keeps this picture from
    // leaking into later tests.
    ItemIcons::ForgetAll();
    EXPECT_FALSE(icon->showsPicture());
}
} // namespace

namespace
{
/// The shop on a routed canvas (1080x1920, one screen pixel a canvas pixel): fingers land where the
/// shipped layouts put things.
class ShopTouchTest : public ShopPanelTest
{
protected:
    void SetUp() override
    {
        ShopPanelTest::SetUp();
        // A failed ASSERT in the base SetUp ends just that function, so without this check the
        // lines below could use a shop that was not found.
        if (HasFatalFailure())
        {
            return;
        }
        canvasObject()->Add<Engine::Canvas>();
        OpenShop();
        Frames(1);
    }

    // The screens are built directly on the canvas, so the shop's parent is the canvas object
    // itself.
    Engine::SceneObject* canvasObject() const { return shop->sceneObject().parent(); }
    Engine::PointerRouter& pointers() const { return Engine::PointerRouter::Of(*m_runtime); }

    static Engine::Vector2 Centre(const Engine::Rect& rect)
    {
        return {rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    }
    Engine::Rect PagesRect() const { return shop->m_pagedView->Find<Engine::RectTransform>()->ScreenRect(); }
    Engine::Rect PreviewRect() const { return shop->m_slideAreaPreview->m_rectTransform->ScreenRect(); }

    /// A finger from `from` to `to` in `steps` moves, one a frame of `dt`, then lifted.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4, double dt = 1.0 / 60.0)
    {
        pointers().PointerDown(kFinger, from);
        for (int i = 1; i <= steps; ++i)
        {
            // Both counts are turned into floats because whole-number division would leave the
            // finger at the start until the last move. With four steps it stops at a quarter,
            // half, three quarters and the full way, so the last move lands exactly on the end
            // point.
            pointers().PointerMove(
                kFinger, Engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1, dt);
        }
        // No frame runs after the finger is lifted, so callers run their own before checking what
        // the drag did.
        pointers().PointerUp(kFinger, to);
    }

    static constexpr int kFinger = 3;
};

// --- Video items -----------------------------------------------------------------------------------------

TEST_F(ShopTouchTest, ALockedVideoItemTakesAFingerAsSoonAsTheShopOpensAndFollowsVideoAvailability)
{
    // Marked as a video button only once bound, after the button was made and enabled: it must still
    // read and follow the availability.
    SkinBtn* video = Button("Shop_TYPE11Btn_RV");
    ASSERT_NE(video, nullptr);
    auto tap = [&]
    {
        // Read afresh for each tap, so the finger lands where the button is at that moment.
        const Engine::Vector2 on = Centre(video->rectTransform->ScreenRect());
        pointers().PointerDown(kFinger, on);
        Frames(1, 1.0 / 60.0);
        pointers().PointerUp(kFinger, on);
        Frames(1, 1.0 / 60.0);
    };
    auto availability = [&](bool online)
    {
        Engine::Network::SetOverride(online);
        Frames(12); // the once-a-second poll notices
    };
    EXPECT_TRUE(video->m_pushBtn->isInteractable()) << "a video is available from the start";

    availability(false);
    EXPECT_FALSE(video->m_pushBtn->isInteractable()) << "offline: no video to watch";
    // The tap hits the button's middle, so it is the lack of a video, not a missed target, that
    // keeps the item locked.
    tap();
    EXPECT_FALSE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1)) << "the tap reached nothing";

    availability(true);
    EXPECT_TRUE(video->m_pushBtn->isInteractable()) << "online again";
    tap();
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1)) << "the finger unlocked it";
}

// --- The preview's spin --------------------------------------------------------------------------------

class ShopPreviewSpinTest : public ShopTouchTest
{
protected:
    // Checks the pointer with EXPECT because ASSERT can be used only in functions that return
    // void.
    Engine::Transform& Turntable() const
    {
        Engine::Transform* turntable = shop->currentRotTfm();
        EXPECT_NE(turntable, nullptr);
        return *turntable;
    }
    float Yaw() const { return Turntable().localAnglesDegrees().y; }
    /// Signed turn from `before` to `after` in degrees, the short way round.
    static float Turned(float before, float after)
    {
        // The shift by 540 and back by 180 brings the difference into the range from -180 to 180.
        // From 350 to 10 degrees it gives -340 + 540 = 200, then 200 - 180 = 20, a small turn
        // across zero instead of one of -340.
        return std::fmod(after - before + 540.0f, 360.0f) - 180.0f;
    }
    /// The preview camera's picture x of a point fixed on the turntable.
    float PictureX(const Engine::Vector3& onTurntable) const
    {
        const Engine::Camera* camera =
            shop->m_shopPreviewContainer->previewCameraTfm->sceneObject().Find<Engine::Camera>();
        // Goes from the turntable's own space to the world and then to the picture, so the result
        // moves as the turntable spins under a still camera.
        return camera->WorldToScreen(Turntable().LocalToWorld(onTurntable)).x;
    }
};

// Compares the turns of five drags instead of fixed angles, so the test holds whatever the
// sensitivity. Drags of 160 and 320 pixels, in few or many steps and in different directions, must
// turn the boat in proportion to their length alone.
TEST_F(ShopPreviewSpinTest, ADragTurnsThePreviewByItsDirectionAndLength)
{
    // Turning by itself would blur the measure: the drags alone turn the boat here.
    shop->m_previewRotationSpeed = {0.0f, 0.0f, 0.0f};
    const Engine::Vector2 centre = Centre(PreviewRect());
    struct Case
    {
        float dx, dy;
        int steps;
    };
    std::vector<float> turns;
    for (const Case& c : {Case{160.0f, 0.0f, 4}, Case{320.0f, 0.0f, 4}, Case{320.0f, 0.0f, 16},
                          Case{-160.0f, 0.0f, 4}, Case{0.0f, 160.0f, 4}})
    {
        const float before = Yaw();
        // Centred on the preview: a 320 pixel drag runs from 160 before the middle to 160 after
        // it.
        Drag(centre - Engine::Vector2{c.dx, c.dy} * 0.5f, centre + Engine::Vector2{c.dx, c.dy} * 0.5f,
             c.steps);
        // One more frame after the finger is lifted, so the yaw is read once the last move has
        // surely been applied.
        Frames(1, 1.0 / 60.0);
        turns.push_back(Turned(before, Yaw()));
    }
    EXPECT_LT(turns[0], -1.0f) << "a drag to the right turns the boat";
    EXPECT_NEAR(turns[1], 2.0f * turns[0], 0.05f) << "twice the drag, twice the turn";
    EXPECT_NEAR(turns[2], turns[1], 0.05f) << "a drag in many small steps turns as far as in a few";
    EXPECT_NEAR(turns[3], -turns[0], 0.05f) << "to the left, the other way as far";
    EXPECT_NEAR(turns[4], turns[0], 0.05f) << "a drag upwards turns as one to the right";
}

TEST_F(ShopPreviewSpinTest, TheSideFacingTheCameraFollowsTheFinger)
{
    shop->m_previewRotationSpeed = {0.0f, 0.0f, 0.0f};
    // A point on the turntable's rim, on the side towards the camera.
    Engine::Vector3 towardsCamera =
        Turntable().WorldToLocal(shop->m_shopPreviewContainer->previewCameraTfm->position());
    // Flattened to the turntable's plane and scaled to length 1, which leaves a point on a circle
    // around the axis, level with its origin.
    towardsCamera.y = 0.0f;
    towardsCamera = towardsCamera.Normalized();
    const Engine::Vector2 centre = Centre(PreviewRect());
    for (const float dx : {60.0f, -60.0f})
    {
        const float before = PictureX(towardsCamera);
        Drag(centre, centre + Engine::Vector2{dx, 0.0f}, 2);
        const float after = PictureX(towardsCamera);
        // The product is positive when the picture and the finger moved the same way, so one check
        // serves both directions.
        EXPECT_GT((after - before) * dx, 0.0f) << "finger moved " << dx;
    }
}

// Runs the same drag at four frame times, from 1/60 s to a quarter second, as the wait is measured
// in seconds and must not depend on the frame rate.
TEST_F(ShopPreviewSpinTest, TurningByItselfWaitsWhileHeldAndForTheDelayAfterTheLastDrag)
{
    // Without a speed of its own the preview would stand still anyway and the waits below would
    // show nothing.
    ASSERT_GT(shop->m_previewRotationSpeed.y, 0.0f);
    const float delay = shop->m_autoRotDelay;
    const Engine::Vector2 centre = Centre(PreviewRect());
    for (const double dt : {1.0 / 60.0, 0.1, 0.125, 0.25})
    {
        SCOPED_TRACE(dt);
        float yaw = Yaw();
        Frames(1, dt);
        EXPECT_GT(std::abs(Turned(yaw, Yaw())), 0.0f) << "it turns by itself before the drag";

        pointers().PointerDown(kFinger, centre);
        pointers().PointerMove(kFinger, centre + Engine::Vector2{40.0f, 0.0f});
        Frames(1, dt);
        // Held still, longer than the delay: nothing turns it.
        yaw = Yaw();
        // Rounded up, so the hold outlasts the delay by at least half a second. Were the delay 2
        // s, frames of 0.25 s would give 10 frames.
        const int held = static_cast<int>(std::ceil((delay + 0.5) / dt));
        Frames(held, dt);
        EXPECT_FLOAT_EQ(Yaw(), yaw) << "held for " << held << " frames";

        pointers().PointerUp(kFinger, centre + Engine::Vector2{40.0f, 0.0f});
        // Rounded down and a millisecond short, so the last of these frames ends before the delay
        // does. With a delay of 2 s and frames of 0.25 s that is 7 frames, where 8 would land
        // exactly on the limit.
        const int quiet = static_cast<int>(std::floor((delay - 1e-3) / dt));
        Frames(quiet, dt);
        EXPECT_FLOAT_EQ(Yaw(), yaw) << "still within the delay after " << quiet << " frames";
        Frames(3, dt);
        EXPECT_GT(std::abs(Turned(yaw, Yaw())), 0.0f) << "turning again once the delay is over";
    }
}

// --- The pages -------------------------------------------------------------------------------------------

class ShopPageSwipeTest : public ShopTouchTest
{
protected:
    void SetUp() override
    {
        ShopTouchTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        // The swipe tests and ExpectOnPage count on exactly two pages.
        ASSERT_EQ(shop->currentTabPageCount(), 2);
    }

    /// A swipe of `share` of the page width across the middle of the pages, then time to settle.
    void Swipe(float share)
    {
        const Engine::Rect rect = PagesRect();
        // A swipe to the left starts at 80 percent of the width and one to the right at 20
        // percent, so even half a page ends inside the pages: 0.8 - 0.5 = 0.3.
        const Engine::Vector2 from{rect.x + rect.width * (share < 0.0f ? 0.8f : 0.2f), rect.y + 12.0f};
        Drag(from, from + Engine::Vector2{share * rect.width, 0.0f}, 6);
        Frames(4);
    }

    /// Which page dots are lit.
    std::vector<bool> LitDots() const
    {
        // Inactive dots are skipped, so the result has one entry for each dot in use and its
        // length is checked along with the lit one.
        std::vector<bool> lit;
        const Engine::Transform& dots = shop->m_pagedView->indicator->transform();
        for (int i = 0; i < dots.ChildCount(); ++i)
        {
            const Engine::SceneObject& dot = dots.GetChild(i)->sceneObject();
            if (dot.IsSelfActive())
            {
                lit.push_back(dot.Find<Engine::Image>()->color == shop->m_pagedView->currentDotColor);
            }
        }
        return lit;
    }

    // Checks that the shop, the paged view, the dots and the arrows agree on the page. The content
    // sits one page width further left per page, so page 1 of a 900 pixel wide view has offset
    // -900. An arrow is hidden where no page lies on its side.
    void ExpectOnPage(int page) const
    {
        EXPECT_EQ(shop->currentPageIndex(), page);
        EXPECT_EQ(shop->m_pagedView->CurrentPage(), page);
        EXPECT_FLOAT_EQ(shop->m_pagedView->ContentOffset(), -static_cast<float>(page) * PagesRect().width)
            << "settled on the page";
        EXPECT_EQ(LitDots(), (std::vector<bool>{page == 0, page == 1}));
        EXPECT_EQ(shop->m_leftArrowBtn->sceneObject().IsSelfActive(), page != 0);
        EXPECT_EQ(shop->m_rightArrowBtn->sceneObject().IsSelfActive(), page != 1);
    }

    // Reports a missing or hidden button as a failure but still returns the pointer, null
    // included, so callers test it before use.
    SkinBtn* ButtonOnScreen(const std::string& name) const
    {
        SkinBtn* button = Button(name);
        EXPECT_NE(button, nullptr) << name;
        if (button != nullptr)
        {
            EXPECT_TRUE(button->sceneObject().IsActive()) << name << " is on the page shown";
        }
        return button;
    }
    int Equipped() const
    {
        return datas().GetContentIndex(*datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1));
    }
};

TEST_F(ShopPageSwipeTest, SwipesTurnThePagesUpToTheEndsAndTheDotsAndArrowsFollow)
{
    ExpectOnPage(0);
    struct Step
    {
        float share; // of the page width; a finger moving left shows the next page
        int page;
    };
    // The order matters, as each swipe starts on the page where the one before ended. Half a page
    // turns it, a tenth springs back, 0.35 is enough, and swipes past either end stay there.
    for (const Step& step : {Step{0.5f, 0}, Step{-0.5f, 1}, Step{-0.5f, 1}, Step{-0.1f, 1}, Step{0.1f, 1},
                             Step{0.5f, 0}, Step{-0.1f, 0}, Step{-0.35f, 1}})
    {
        SCOPED_TRACE(testing::Message() << "swipe " << step.share << " to page " << step.page);
        Swipe(step.share);
        ExpectOnPage(step.page);
    }
    // Nine coin items fill the first page at positions 0 to 8, so position 9 is the first on the
    // second.
    EXPECT_TRUE(ButtonOnScreen("Shop_TYPE19Btn") != nullptr) << "the second page's coin items are shown";
}

TEST_F(ShopPageSwipeTest, ASwipeThatStartsOnASkinButtonTurnsThePageAndTapsNothing)
{
    // Unlocked so that a tap would equip it; on a locked item the check below would pass even if
    // the swipe had counted as a tap.
    datas().UnlockContent(UnlockableContentType::TYPE1, 3);
    SkinBtn* owned = ButtonOnScreen("Shop_TYPE11Btn");
    ASSERT_NE(owned, nullptr);
    const Engine::Vector2 on = Centre(owned->rectTransform->ScreenRect());
    // Short enough to end over the button it started on.
    Drag(on, on - Engine::Vector2{0.3f * PagesRect().width, 0.0f}, 6);
    Frames(4);
    ExpectOnPage(1);
    EXPECT_EQ(Equipped(), 0) << "the swipe is no tap on the item";
}

TEST_F(ShopPageSwipeTest, ATapOnASkinButtonIsNoSwipe)
{
    datas().UnlockContent(UnlockableContentType::TYPE1, 3);
    SkinBtn* owned = ButtonOnScreen("Shop_TYPE11Btn");
    ASSERT_NE(owned, nullptr);
    const Engine::Vector2 on = Centre(owned->rectTransform->ScreenRect());
    // A finger shakes a little as it taps.
    Drag(on, on + Engine::Vector2{-4.0f, 3.0f}, 2);
    Frames(4);
    ExpectOnPage(0);
    // Index 3 is coin position 1, the button tapped. A movement of 5 pixels in all must neither
    // turn the page nor cancel the tap.
    EXPECT_EQ(Equipped(), 3) << "the tap equips the owned item";
}
} // namespace

TEST_F(ShopPanelTest, TheComingSoonTabClosesTheBarOnlyWhenItIsOn)
{
    // The tab positions along the bar, left to right, and whether the coming-soon tab is among them last.
    const auto tabXs = [&]
    {
        std::vector<float> xs;
        for (const Engine::Ref<ShopTabBtn>& tab : shop->tabBtns())
        {
            if (tab->sceneObject().IsSelfActive())
            {
                xs.push_back(tab->sceneObject().Find<Engine::RectTransform>()->anchorOffset.x);
            }
        }
        return xs;
    };
    ASSERT_NE(shop->m_comingSoonTab.Get(), nullptr);
    Engine::SceneObject& soon = shop->m_comingSoonTab->sceneObject();

    OpenShop();
    EXPECT_FALSE(soon.IsSelfActive()) << "off unless the layout asks for it";
    const std::vector<float> without = tabXs();
    ASSERT_FALSE(without.empty());
    // The middle of the bar is x = 0, so the first and last positions cancel out, as -200 and 200
    // would.
    EXPECT_NEAR(without.front() + without.back(), 0.0f, 0.01f) << "the tabs are centred";

    // The shop runs the same refresh each time it opens.
    shop->m_showComingSoonTab = true;
    shop->RefreshTabBar();
    ASSERT_TRUE(soon.IsSelfActive());
    const float soonX = soon.Find<Engine::RectTransform>()->anchorOffset.x;
    const std::vector<float> with = tabXs();
    // The coming-soon tab is not part of tabBtns(), so the count stays the same while the ordinary
    // tabs shift to make room for it.
    ASSERT_EQ(with.size(), without.size());
    EXPECT_GT(soonX, with.back()) << "the coming-soon tab closes the bar";
    EXPECT_NEAR(with.front() + soonX, 0.0f, 0.01f) << "the bar with it is centred";
    EXPECT_EQ(soon.Find<PushButton>(), nullptr) << "nothing to press behind it";
    EXPECT_TRUE(soon.transform().IsChildOf(*shop->m_tabBtnParent));
}
