/*
 * Runs the VIP and no-ads offer, the restore reports and the shop's VIP entries in a booted game,
 * from button press to saved result. Each test fills the store settings, starts the game, raises a
 * button's click event and runs frames. It then compares the popups and the menu's buttons with
 * the live data, and in places with the save. With the sandbox store the answer arrives some
 * frames after the click, so the busy overlay can be seen in between. With the default settings it
 * arrives inside the click. The settings, and a record of earlier purchases if wanted, must be in
 * place before the start.
 */
#include "game/screens/VIPTiersPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Store.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/ScreenComponentReaders.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Orvane;

namespace
{
// The failed-purchase test puts this id in the sandbox's failing list, so it has to be the same id
// the offer's no-ads button buys.
const std::string kNoAds = ApplicationManager::kNoAdsProductId;
const std::string kVip = ApplicationManager::kVipProductId;

/// The game booted with purchasing on and the shipped menu and store popups built from their layouts,
/// over the store chosen by `store` (inert unless a test says otherwise).
class StorePopupsTest : public Testing::AppFixture
{
protected:
    // Hands the settings over as they stand at boot, so a change to `store` after Start does not
    // reach the engine until the next Start.
    void PrepareRuntime() override { Engine::Store::Configure(store); }

    void Start()
    {
        // The configuration is edited in this callback, ahead of the screens, which are built from
        // it further down.
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enablePurchasing = true;
                app.m_gameConfig.application.enableVIPSub = true;
                app.m_gameConfig.application.enableNoAdsPurchase = true;
                app.m_gameConfig.application.enableShop = true;
                app.m_gameConfig.application.enableSettings = true;
                // The tests expect this amount as the offer's "+5000" text and as the whole coin
                // balance after one subscription.
                app.m_gameConfig.meta.vipSoftReward = 5000;
                app.m_gameConfig.application.enableDailyGift = false; // no offer over the menu
                // Hulls for the shop: two coin items and a VIP item (catalogue index 2).
                UnlockableContentInfo& hulls = app.m_gameAssets.unlockableContentInfoArray[0];
                // The size is read before the push, so each item gets its own name: starting from
                // an empty array they are hull0, hull1 and hull2, the last being the VIP one.
                for (ClaimType claim : {ClaimType::Shop, ClaimType::Shop, ClaimType::VIP})
                {
                    UnlockableContent item;
                    item.claimType = claim;
                    item.icon = "hull" + std::to_string(hulls.unlockableContentArray.size());
                    item.contentToLoad = item.icon;
                    hulls.unlockableContentArray.push_back(item);
                }
            });
        RegisterGameArt(); // the sprites the shipped layouts name
        // Static, so the layouts are loaded at the first Start in the process and shared by the
        // later ones. That is why they are const: a change made by one test would reach the next.
        static const ScreenLayouts screens = ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders);
        // Created inactive and switched on after the screens are in place, so that nothing under
        // the canvas runs half built.
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        canvas->Add<Engine::CanvasScaling>();
        ui = BuildMainSceneScreens(screens, *canvas);
        canvas->SetActive(true);
        // Shown without its opening transition; the frames after it let the menu settle before a
        // test looks at its buttons.
        ui->OpenPanel<MainPanel>({.showInstant = true});
        Frames(8);
        menu = ui->GetPanel<MainPanel>();
        vip = ui->GetPopup<VIPTiersPopup>();
    }
    // `failing` lists the product ids whose purchase the sandbox refuses; left empty, purchases
    // succeed.
    void StartSandbox(std::vector<std::string> failing = {})
    {
        // Must come before Start, because PrepareRuntime passes this field on while the game
        // boots.
        store = {Engine::StoreMode::Sandbox, std::move(failing)};
        Start();
    }
    /// Opens the offer from the menu's button, as a player would, and lets it show.
    void OpenOffer(PushButton* menuButton)
    {
        menuButton->onClick.Raise();
        Frames(6);
        // A fatal assertion leaves just this helper, not the test that called it, so after a
        // failure here the test runs on and may report more errors.
        ASSERT_EQ(ui->activePopup(), vip);
    }
    /// Long enough for the sandbox's answer, the popups' changes and the save a second after a change.
    void WaitForTheStore() { Frames(30); }

    // The busy overlay is looked up apart from activePopup(), so a test can check both the overlay
    // and the popup in front.
    bool Processing() const { return ui->processingPopup()->sceneObject().IsSelfActive(); }
    static bool Shown(const Engine::Ref<PushButton>& button) { return button->sceneObject().IsSelfActive(); }
    void WriteSandboxRecord(const std::string& json) const
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the call returns. Call it before StartSandbox, so that the record is there when the
        // store starts.
        std::ofstream(m_folder + "/" + Engine::Store::kSandboxFileName) << json;
    }

    Engine::StoreSettings store;
    // These three are null until Start and fetched again by each Start. A test that starts the
    // game twice must not keep copies of them across the second one.
    MainSceneUIManager* ui = nullptr;
    MainPanel* menu = nullptr;
    VIPTiersPopup* vip = nullptr;
};

TEST_F(StorePopupsTest, BuyingNoAdsSavesItThanksThePlayerAndHidesTheMenusButton)
{
    StartSandbox();
    ASSERT_TRUE(Shown(menu->m_noAdsBtn));
    OpenOffer(menu->m_noAdsBtn.Get());
    // Both prices come from the sandbox store; without a store the same labels read "none".
    EXPECT_EQ(vip->m_noAdsBtn->Text(), "$2.99");
    EXPECT_EQ(vip->m_vipBtn->Text(), "$4.99/week");
    EXPECT_EQ(vip->m_vipSoftTxt->text, "+5000");
    EXPECT_FALSE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible()) << "the offer hides the coin bar";

    // The purchase is still open when the click returns, so the overlay and the blocked offer can
    // be checked before a frame has run.
    vip->m_noAdsBtn->onClick.Raise();
    EXPECT_TRUE(Processing());
    EXPECT_EQ(ui->processingPopup()->m_message->text, "Opening Store");
    EXPECT_FALSE(vip->CanClick());

    WaitForTheStore();
    EXPECT_FALSE(Processing());
    EXPECT_TRUE(Datas().noAds());
    // Looks at the written save as well as the live data, since a purchase kept in memory alone
    // would be lost at the next start.
    EXPECT_TRUE(ReadSave().noAds);
    EXPECT_FALSE(ReadSave().subscribed);
    auto* thanks = ui->GetPopup<NoAdsPurchasedPopup>();
    EXPECT_EQ(ui->activePopup(), thanks);
    EXPECT_GT(thanks->m_modalImg->color.a, 0.5f) << "the thank-you dims the screen behind it";
    EXPECT_FALSE(Shown(menu->m_noAdsBtn));
    // The two products hide separate menu buttons: owning no-ads leaves the VIP offer reachable.
    EXPECT_TRUE(Shown(menu->m_vipBtn));

    // Each later opening shows the already-purchased marker instead of the button.
    thanks->m_closeButton->onClick.Raise();
    Frames(6);
    OpenOffer(menu->m_vipBtn.Get());
    EXPECT_FALSE(Shown(vip->m_noAdsBtn));
    EXPECT_TRUE(vip->m_noAdsAlreadyPurchasedGO->IsSelfActive());
}

TEST_F(StorePopupsTest, TheSubscriptionSetsSubscribedPaysItsBonusOnceAndLeavesNoAdsAsItWas)
{
    StartSandbox();
    OpenOffer(menu->m_vipBtn.Get());
    vip->m_vipBtn->onClick.Raise();
    WaitForTheStore();
    EXPECT_TRUE(ReadSave().subscribed);
    EXPECT_FALSE(ReadSave().noAds);
    // The balance starts at 0, so exactly one bonus gives 5000 and a second would give 10000.
    EXPECT_EQ(Datas().softCurrency(), 5000u);
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<NoAdsPurchasedPopup>());
    EXPECT_TRUE(Shown(vip->m_noAdsBtn)) << "a VIP purchase buys no no-ads";
    EXPECT_FALSE(Shown(menu->m_vipBtn));

    // A restore of the subscription already known pays nothing more.
    ui->GetPopup<NoAdsPurchasedPopup>()->m_closeButton->onClick.Raise();
    Frames(6);
    // Entered through the no-ads button this time, as the purchase has hidden the menu's VIP
    // button.
    OpenOffer(menu->m_noAdsBtn.Get());
    vip->m_restoreBtn->onClick.Raise();
    WaitForTheStore();
    EXPECT_EQ(Datas().softCurrency(), 5000u);
}

// Each case starts the game afresh with its own record of purchases. The answer shows in three
// places that must agree: which container of the report is on, the no-ads flag, and whether the
// menu still offers no-ads.
TEST_F(StorePopupsTest, ARestoreReportsWhetherItBroughtPurchasesBack)
{
    const struct
    {
        const char* name;
        const char* record; // the sandbox's record of earlier purchases, or none
        bool restored;
    } cases[] = {
        {"after buying no-ads on another install", R"({"purchases": ["com.orvanix.gametemplate.noads"]})",
         true},
        {"with nothing bought", nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both files go before each case, or no-ads restored in the first case would still be
        // owned in the second. Removing a file that does not exist is no error.
        std::filesystem::remove(m_folder + "/" + Engine::Store::kSandboxFileName);
        std::filesystem::remove(SavePath());
        if (c.record != nullptr)
        {
            WriteSandboxRecord(c.record);
        }
        StartSandbox();
        OpenOffer(menu->m_vipBtn.Get());
        vip->m_restoreBtn->onClick.Raise();
        EXPECT_TRUE(Processing());
        WaitForTheStore();
        EXPECT_FALSE(Processing());
        auto* result = ui->GetPopup<RestorePurchasePopup>();
        ASSERT_EQ(ui->activePopup(), result);
        // Container 0 is the report for purchases brought back and container 1 the one for nothing
        // found; exactly one may be on.
        EXPECT_EQ(result->m_containers[0]->IsSelfActive(), c.restored);
        EXPECT_EQ(result->m_containers[1]->IsSelfActive(), !c.restored);
        EXPECT_EQ(Datas().noAds(), c.restored);
        EXPECT_EQ(Shown(menu->m_noAdsBtn), !c.restored);
    }
}

// A refusal must give the player back a usable offer: the overlay goes, clicks work again, and
// both no-ads buttons stay because nothing was bought.
TEST_F(StorePopupsTest, AFailedPurchaseUnblocksTheOfferWithoutAMessageAndChangesNothing)
{
    StartSandbox({kNoAds});
    OpenOffer(menu->m_noAdsBtn.Get());
    vip->m_noAdsBtn->onClick.Raise();
    EXPECT_TRUE(Processing());
    WaitForTheStore();
    EXPECT_FALSE(Processing());
    EXPECT_TRUE(vip->CanClick());
    EXPECT_EQ(ui->activePopup(), vip);
    // A thank-you could be queued behind the offer without being the active popup, so the queue is
    // checked too.
    EXPECT_TRUE(ui->succesivePopups().empty()) << "no thank-you waits";
    EXPECT_FALSE(Datas().noAds());
    EXPECT_TRUE(Shown(vip->m_noAdsBtn));
    EXPECT_TRUE(Shown(menu->m_noAdsBtn));
}

// Runs on the default store settings. Purchases end where they began, with the offer still in
// front, while a restore still brings up its report, showing the nothing-found container.
TEST_F(StorePopupsTest, WithoutAStoreEveryButtonFailsSafely)
{
    Start();
    OpenOffer(menu->m_vipBtn.Get());
    EXPECT_EQ(vip->m_noAdsBtn->Text(), "none");
    EXPECT_EQ(vip->m_vipBtn->Text(), "none");
    for (PushButton* buy : {vip->m_noAdsBtn.Get(), vip->m_vipBtn.Get()})
    {
        buy->onClick.Raise();
        // The answer came inside the click: the busy overlay must not stay up after it.
        EXPECT_FALSE(Processing());
        EXPECT_TRUE(vip->CanClick());
        // A few frames run so that a popup opened late by the failed purchase would be noticed.
        Frames(4);
        EXPECT_EQ(ui->activePopup(), vip);
    }
    vip->m_restoreBtn->onClick.Raise();
    Frames(8);
    EXPECT_FALSE(Processing());
    auto* result = ui->GetPopup<RestorePurchasePopup>();
    ASSERT_EQ(ui->activePopup(), result);
    EXPECT_TRUE(result->m_containers[1]->IsSelfActive());
    // More frames pass before the data is read, so a grant or bonus applied with a delay would
    // show up as well.
    Frames(10);
    EXPECT_FALSE(Datas().noAds());
    EXPECT_FALSE(Datas().subscribed());
    EXPECT_EQ(Datas().softCurrency(), 0u);
}

TEST_F(StorePopupsTest, AnUnrecognisedProductIsLoggedAndIgnored)
{
    Start();
    // Calls the purchase handler directly, with no store involved, using an id that is neither of
    // the two products.
    ApplicationManager::OnProductBought("com.example.other");
    EXPECT_TRUE(LogContains("ApplicationManager - Unrecognized product id"));
    EXPECT_FALSE(Datas().noAds());
    EXPECT_FALSE(Datas().subscribed());
}

/// The shop opened from the menu's button, on its first tab.
ShopPanel* OpenShop(MainSceneUIManager* ui, MainPanel* menu)
{
    // The panel is returned right after the click, before a frame has run; callers run frames
    // before they expect it to be the current panel.
    menu->m_shopBtn->onClick.Raise();
    return ui->GetPanel<ShopPanel>();
}

// Finds an item's button by the name of its scene object and gives null if there is none. The shop
// can rebuild its page, for instance after a subscription, so look the button up again instead of
// keeping the pointer.
SkinBtn* ShopButton(const ShopPanel* shop, const std::string& name)
{
    for (const Engine::Ref<SkinBtn>& button : shop->skinBtns())
    {
        // The reference is tested first because the list may hold empty ones.
        if (button && button->sceneObject().Name() == name)
        {
            return button.Get();
        }
    }
    return nullptr;
}

TEST_F(StorePopupsTest, TheShopsVipTabAndItsLockedVipItemsOpenTheOfferAndChangeNothingElse)
{
    StartSandbox();
    ShopPanel* shop = OpenShop(ui, menu);
    Frames(6);
    ASSERT_EQ(ui->currentPanel(), shop);
    ShopTabBtn* vipTab = shop->tabBtns().back().Get();
    // The VIP tab is the last one and carries -1 in place of a content type, so it cannot be used
    // as an index into the content.
    ASSERT_EQ(vipTab->m_typeIndex, -1);
    ASSERT_TRUE(vipTab->sceneObject().IsActive()) << "offered to a player who is not subscribed";

    vipTab->m_pushBtn->onClick.Raise();
    Frames(6);
    EXPECT_EQ(ui->activePopup(), vip);
    EXPECT_EQ(ui->currentPanel(), shop);
    EXPECT_EQ(shop->currentTabIndex(), 0) << "the VIP tab is not a page of its own";
    // The offer is closed so that the next check proves the item, and not the tab before it,
    // opened it.
    vip->m_closeButton->onClick.Raise();
    Frames(6);
    ASSERT_EQ(ui->activePopup(), nullptr);

    SkinBtn* vipItem = ShopButton(shop, "Shop_TYPE10Btn_VIP");
    ASSERT_NE(vipItem, nullptr);
    EXPECT_TRUE(vipItem->m_VIPContainer->IsSelfActive()) << "a locked VIP item wears its cover";
    // The equipped item is noted before the tap; the same index afterwards shows that a locked
    // item was not equipped.
    const int equipped = Datas().GetContentIndex(*Datas().GetCurrentUnlockableContent(vipItem->type()));
    vipItem->OnClickBtn();
    Frames(6);
    EXPECT_EQ(ui->activePopup(), vip);
    EXPECT_FALSE(vipItem->IsUnlocked());
    EXPECT_EQ(Datas().GetContentIndex(*Datas().GetCurrentUnlockableContent(vipItem->type())), equipped);
}

TEST_F(StorePopupsTest, AfterBuyingVipFromTheShopTheVipTabGoesAndAVipItemIsClaimedWithATap)
{
    StartSandbox();
    ShopPanel* shop = OpenShop(ui, menu);
    Frames(6);
    ShopButton(shop, "Shop_TYPE10Btn_VIP")->OnClickBtn();
    Frames(6);
    ASSERT_EQ(ui->activePopup(), vip);
    vip->m_vipBtn->onClick.Raise();
    WaitForTheStore();
    // The remaining steps rest on the subscription, so the test stops here if the purchase did not
    // go through.
    ASSERT_TRUE(Datas().subscribed());
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<NoAdsPurchasedPopup>());
    EXPECT_FALSE(shop->tabBtns().back()->sceneObject().IsActive()) << "a subscriber is not offered VIP";
    ui->GetPopup<NoAdsPurchasedPopup>()->m_closeButton->onClick.Raise();
    Frames(6);
    EXPECT_EQ(ui->currentPanel(), shop);

    // The page was built again for the subscriber: the same item, a new button.
    SkinBtn* vipItem = ShopButton(shop, "Shop_TYPE10Btn_VIP");
    ASSERT_NE(vipItem, nullptr);
    // The same tap that opened the offer before now claims the item, since the player is
    // subscribed.
    vipItem->OnClickBtn();
    EXPECT_EQ(ui->activePopup(), nullptr) << "no offer for a subscriber";
    EXPECT_TRUE(vipItem->IsUnlocked());
    EXPECT_FALSE(shop->CanClick()) << "the unlock animation blocks the shop";
    // Runs the unlock animation to its end, after which the shop takes clicks again and the item
    // is equipped as well as unlocked.
    Frames(16);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_TRUE(vipItem->IsEquiped());
    EXPECT_FALSE(vipItem->m_VIPContainer->IsSelfActive()) << "owned: the cover is gone";
    EXPECT_TRUE(vipItem->m_selector->IsSelfActive());
}

// The same restore as in the offer, started from the settings popup. The third case has no store,
// so the report has to appear even though the answer arrives while the click is still being
// handled.
TEST_F(StorePopupsTest, TheSettingsRestoreReportsItsAnswerOverTheMenu)
{
    const struct
    {
        const char* name;
        bool sandbox;
        const char* record; // the sandbox's record of earlier purchases, or none
        bool restored;
    } cases[] = {
        {"sandbox, no-ads bought on another install", true,
         R"({"purchases": ["com.orvanix.gametemplate.noads"]})", true},
        {"sandbox, nothing bought", true, nullptr, false},
        {"no store: it answers inside the click", false, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(m_folder + "/" + Engine::Store::kSandboxFileName);
        std::filesystem::remove(SavePath());
        if (c.record != nullptr)
        {
            WriteSandboxRecord(c.record);
        }
        if (c.sandbox)
        {
            StartSandbox();
        }
        else
        {
            // Resets the field by hand, because the cases before it left the sandbox settings in
            // it.
            store = {};
            Start();
        }
        menu->m_settingsBtn->onClick.Raise();
        Frames(6);
        auto* settings = ui->GetPopup<SettingsPopup>();
        ASSERT_EQ(ui->activePopup(), settings);
        EXPECT_FALSE(settings->m_restorePurchase->sceneObject().IsSelfActive()) << "hidden at creation";

        // Raising the event reaches the handler although the button is hidden.
        settings->m_restorePurchase->onClick.Raise();
        // With the sandbox the overlay is up until the answer comes; without a store the answer is
        // already in, so the overlay must be down by now.
        EXPECT_EQ(Processing(), c.sandbox);
        if (c.sandbox)
        {
            EXPECT_FALSE(settings->CanClick()) << "one restore at a time";
        }
        WaitForTheStore();
        EXPECT_FALSE(Processing());
        // The settings popup must leave its waiting state in both kinds of case, or it would go on
        // refusing clicks.
        EXPECT_FALSE(settings->waitingForStore());
        auto* result = ui->GetPopup<RestorePurchasePopup>();
        ASSERT_EQ(ui->activePopup(), result) << "the report shows at once";
        EXPECT_EQ(result->m_containers[0]->IsSelfActive(), c.restored);
        EXPECT_EQ(result->m_containers[1]->IsSelfActive(), !c.restored);
        EXPECT_FALSE(settings->sceneObject().IsSelfActive());
        EXPECT_EQ(Datas().noAds(), c.restored);
    }
}

} // namespace
