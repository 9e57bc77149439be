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
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Orvane;

namespace
{
const std::string kNoAds = ApplicationManager::kNoAdsProductId;
const std::string kVip = ApplicationManager::kVipProductId;

/// The game booted with purchasing on and the shipped menu and store popups built from their layouts,
/// over the store chosen by `store` (inert unless a test says otherwise).
class StorePopupsTest : public Testing::AppFixture
{
protected:
    void PrepareRuntime() override { Engine::Store::Configure(store); }

    void Start()
    {
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enablePurchasing = true;
                app.m_gameConfig.application.enableVIPSub = true;
                app.m_gameConfig.application.enableNoAdsPurchase = true;
                app.m_gameConfig.meta.vipSoftReward = 5000;
                app.m_gameConfig.application.enableDailyGift = false; // no offer over the menu
            });
        RegisterGameArt(); // the sprites the shipped layouts name
        static const ScreenLayouts screens = ScreenLayouts::LoadFromContent();
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        canvas->Add<Engine::CanvasScaling>();
        ui = BuildMainSceneScreens(screens, *canvas);
        canvas->SetActive(true);
        ui->OpenPanel<MainPanel>(0.0f, true);
        Frames(8);
        menu = ui->GetPanel<MainPanel>();
        vip = ui->GetPopup<VIPTiersPopup>();
    }
    void StartSandbox(std::vector<std::string> failing = {})
    {
        store = {Engine::StoreMode::Sandbox, std::move(failing)};
        Start();
    }
    /// Opens the offer from the menu's button, as a player would, and lets it show.
    void OpenOffer(PushButton* menuButton)
    {
        menuButton->onClick.Raise();
        Frames(6);
        ASSERT_EQ(ui->activePopup(), vip);
    }
    /// Long enough for the sandbox's answer, the popups' changes and the save a second after a change.
    void WaitForTheStore() { Frames(30); }

    bool Processing() const { return ui->processingPopup()->sceneObject().IsSelfActive(); }
    static bool Shown(const Engine::Ref<PushButton>& button) { return button->sceneObject().IsSelfActive(); }
    void WriteSandboxRecord(const std::string& json) const
    {
        std::ofstream(m_folder + "/" + Engine::Store::kSandboxFileName) << json;
    }

    Engine::StoreSettings store;
    MainSceneUIManager* ui = nullptr;
    MainPanel* menu = nullptr;
    VIPTiersPopup* vip = nullptr;
};

TEST_F(StorePopupsTest, BuyingNoAdsSavesItThanksThePlayerAndHidesTheMenusButton)
{
    StartSandbox();
    ASSERT_TRUE(Shown(menu->m_noAdsBtn));
    OpenOffer(menu->m_noAdsBtn.Get());
    EXPECT_EQ(vip->m_noAdsBtn->Text(), "$2.99");
    EXPECT_EQ(vip->m_vipBtn->Text(), "$4.99/week");
    EXPECT_EQ(vip->m_vipSoftTxt->text, "+5000");
    EXPECT_FALSE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible()) << "the offer hides the coin bar";

    vip->m_noAdsBtn->onClick.Raise();
    EXPECT_TRUE(Processing());
    EXPECT_EQ(ui->processingPopup()->m_message->text, "Opening Store");
    EXPECT_FALSE(vip->CanClick());

    WaitForTheStore();
    EXPECT_FALSE(Processing());
    EXPECT_TRUE(Datas().noAds());
    EXPECT_TRUE(ReadSave().noAds);
    EXPECT_FALSE(ReadSave().subscribed);
    auto* thanks = ui->GetPopup<NoAdsPurchasedPopup>();
    EXPECT_EQ(ui->activePopup(), thanks);
    EXPECT_GT(thanks->m_modalImg->color.a, 0.5f) << "the thank-you dims the screen behind it";
    EXPECT_FALSE(Shown(menu->m_noAdsBtn));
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
    EXPECT_EQ(Datas().softCurrency(), 5000u);
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<NoAdsPurchasedPopup>());
    EXPECT_TRUE(Shown(vip->m_noAdsBtn)) << "a VIP purchase buys no no-ads";
    EXPECT_FALSE(Shown(menu->m_vipBtn));

    // A restore of the subscription already known pays nothing more.
    ui->GetPopup<NoAdsPurchasedPopup>()->m_closeButton->onClick.Raise();
    Frames(6);
    OpenOffer(menu->m_noAdsBtn.Get());
    vip->m_restoreBtn->onClick.Raise();
    WaitForTheStore();
    EXPECT_EQ(Datas().softCurrency(), 5000u);
}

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
        EXPECT_EQ(result->m_containers[0]->IsSelfActive(), c.restored);
        EXPECT_EQ(result->m_containers[1]->IsSelfActive(), !c.restored);
        EXPECT_EQ(Datas().noAds(), c.restored);
        EXPECT_EQ(Shown(menu->m_noAdsBtn), !c.restored);
    }
}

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
    EXPECT_TRUE(ui->succesivePopups().empty()) << "no thank-you waits";
    EXPECT_FALSE(Datas().noAds());
    EXPECT_TRUE(Shown(vip->m_noAdsBtn));
    EXPECT_TRUE(Shown(menu->m_noAdsBtn));
}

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
        Frames(4);
        EXPECT_EQ(ui->activePopup(), vip);
    }
    vip->m_restoreBtn->onClick.Raise();
    Frames(8);
    EXPECT_FALSE(Processing());
    auto* result = ui->GetPopup<RestorePurchasePopup>();
    ASSERT_EQ(ui->activePopup(), result);
    EXPECT_TRUE(result->m_containers[1]->IsSelfActive());
    Frames(10);
    EXPECT_FALSE(Datas().noAds());
    EXPECT_FALSE(Datas().subscribed());
    EXPECT_EQ(Datas().softCurrency(), 0u);
}

TEST_F(StorePopupsTest, AnUnrecognisedProductIsLoggedAndIgnored)
{
    Start();
    ApplicationManager::OnProductBought("com.example.other");
    EXPECT_TRUE(LogContains("ApplicationManager - Unrecognized product id"));
    EXPECT_FALSE(Datas().noAds());
    EXPECT_FALSE(Datas().subscribed());
}

} // namespace
