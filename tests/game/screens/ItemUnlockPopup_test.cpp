/*
 * Opens the item popup on a chosen item and checks which buttons, title and pictures it shows, and
 * what a claim or a loss leaves in the data and the save. Most tests go through Open, which opens
 * the popup and calls Init with the offer's terms; Init decides the look, so settings and the
 * subscription must be in place before it. Buttons then gives the visible buttons as a set of
 * short names, and Closed tells when the popup is really gone. The coin gift is reached through
 * the menu's own daily offer instead.
 */
#include "game/screens/ItemUnlockPopup.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Orvane;

namespace
{
class ItemUnlockPopupTest : public Testing::WinScreensFixture
{
protected:
    /// The second item of the first type: locked at the start.
    static const UnlockableContent& Offered()
    {
        // The tests also address this item as TYPE1 with index 1, so the two indices here and
        // those calls have to change together.
        return ApplicationManager::assets().unlockableContentInfoArray[0].unlockableContentArray[1];
    }
    void Open(const UnlockableContent* content, bool oneTimeOffer = true, bool noRVClaim = false)
    {
        ui->OpenPopup<ItemUnlockPopup>(0.0f, false)
            ->Init(ClaimType::Shop, content, ui, oneTimeOffer, noRVClaim);
        Frames(2);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_EQ(ui->activePopup(), popup);
    }
    std::set<std::string> Buttons() const
    {
        std::set<std::string> names;
        // The entries must all deduce to the same pair type for the braced list to compile.
        // Collecting into a set makes the comparison independent of the order here.
        for (auto [name, button] : {std::pair{"simple", popup->m_simpleClaimBtn},
                                    {"rv", popup->m_claimRVBtn},
                                    {"vip", popup->m_claimVIPBtn},
                                    {"loseIt", popup->m_loseItBtn},
                                    {"autoEquip", popup->m_autoEquipBtn}})
        {
            if (Shown(button))
            {
                names.insert(name);
            }
        }
        return names;
    }
    // Both halves are needed: a popup the manager no longer counts as active, but whose object is
    // still on, is not closed yet.
    bool Closed() const { return ui->activePopup() == nullptr && !popup->sceneObject().IsActive(); }
};
} // namespace

TEST_F(ItemUnlockPopupTest, OneClaimButtonByTheSituationAndTheLoseItButtonOnlyBesideTheVideoClaim)
{
    struct Case
    {
        const char* what;
        bool ads, subscribed, noRVClaim;
        std::set<std::string> now, later; ///< at once, and past the lose-it delay
    };
    // The rows fix which term wins. A claim without video gives the simple button even to a
    // subscriber, a subscription beats the video claim, and the video claim is the only one that
    // later gains the lose-it button.
    const Case cases[] = {
        {"ads off: simple", false, false, false, {"simple", "autoEquip"}, {"simple", "autoEquip"}},
        {"ads on: the video claim, then lose it",
         true,
         false,
         false,
         {"rv", "autoEquip"},
         {"rv", "autoEquip", "loseIt"}},
        {"subscriber: VIP, never lose it", true, true, false, {"vip", "autoEquip"}, {"vip", "autoEquip"}},
        {"a chest's skin: simple", true, false, true, {"simple", "autoEquip"}, {"simple", "autoEquip"}},
        {"a subscriber's chest skin: simple",
         true,
         true,
         true,
         {"simple", "autoEquip"},
         {"simple", "autoEquip"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wipe();
        Build(
            [&c](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = c.ads;
                app.m_gameConfig.ui.noThankBtnApparitionDelay = 3.5f;
            });
        // Set between Build and Open, since Init chooses between the video and the VIP claim.
        Datas().SetSubscribed(c.subscribed);
        Open(&Offered(), true, c.noRVClaim);
        EXPECT_EQ(Buttons(), c.now);
        EXPECT_TRUE(popup->AutoEquip()) << "the tick starts on";
        Frames(12, 0.25); // 3.1 s since Init
        EXPECT_EQ(Buttons(), c.now) << "not before the delay";
        // Three more quarter seconds bring the twelve steps from 3 s to 3.75 s, past the 3.5 s
        // delay even without counting the frames Open has run.
        Frames(3, 0.25);
        EXPECT_EQ(Buttons(), c.later);
        EXPECT_TRUE(popup->m_oneTimeOfferTitleGO->IsSelfActive());
        EXPECT_FALSE(popup->m_classicTitleGO->IsSelfActive());
    }
}

TEST_F(ItemUnlockPopupTest, ClaimingUnlocksTheItemAndEquipsItOnlyWithTheTick)
{
    for (bool tick : {true, false})
    {
        SCOPED_TRACE(tick);
        Wipe();
        Build([](ApplicationManager& app) { app.m_gameConfig.application.enableAds = true; });
        // Copied as a string, so it can still be compared after the game has been quit and built
        // again.
        const std::string wornBefore =
            Datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)->name;
        Open(&Offered());
        const UnlockableContent* shown = popup->m_icon->content();
        EXPECT_TRUE(shown && shown->name == Offered().name) << "the offered item's own icon";
        if (!tick)
        {
            // The tick starts on, so a single press turns it off.
            popup->m_autoEquipBtn->InvokeOnClick();
        }
        EXPECT_EQ(popup->AutoEquip(), tick);
        popup->m_claimRVBtn->InvokeOnClick();
        popup->m_claimRVBtn->InvokeOnClick(); // a second press while closing grants nothing more
        EXPECT_TRUE(RunUntil([this] { return Closed(); }, 5.0));
        EXPECT_TRUE(Datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1));
        EXPECT_EQ(Datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)->name,
                  tick ? Offered().name : wornBefore);
        // Kept across a restart.
        Quit();
        // Built again without Wipe, so the new game loads the save the first one left. Both the
        // unlocked item and the worn one must come back from it.
        Build();
        EXPECT_TRUE(Datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1));
        EXPECT_EQ(Datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1)->name,
                  tick ? Offered().name : wornBefore);
    }
}

TEST_F(ItemUnlockPopupTest, LosingItClosesAndLeavesTheItemLocked)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.application.enableAds = true; });
    Open(&Offered());
    ASSERT_TRUE(RunUntil([this] { return Shown(popup->m_loseItBtn); }, 5.0));
    // Taken before the loss, to show that giving up the item pays no coins in its place.
    const std::uint64_t coinsBefore = Datas().softCurrency();
    popup->m_loseItBtn->InvokeOnClick();
    popup->m_claimRVBtn->InvokeOnClick(); // too late: the popup is closing
    EXPECT_TRUE(RunUntil([this] { return Closed(); }, 5.0));
    EXPECT_FALSE(Datas().IsContentUnlocked(UnlockableContentType::TYPE1, 1));
    EXPECT_EQ(Datas().softCurrency(), coinsBefore);
}

TEST_F(ItemUnlockPopupTest, WithNothingLeftToDrawTheDailyOfferGivesTheCoinGift)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.meta.dailySoftCurrencyGiftValue = 500; });
    for (std::size_t t = 0; t < ApplicationManager::assets().unlockableContentInfoArray.size(); ++t)
    {
        // Unlocking index 1 of each type must leave nothing to draw. The assert after the loop
        // guards that: if the assets gained another locked item, the test would stop there rather
        // than be offered a skin.
        Datas().UnlockContent(static_cast<UnlockableContentType>(t), 1);
    }
    ASSERT_FALSE(Datas().HasRandomUnlockableContentRemaining());
    // The menu's daily offer, as it makes it.
    ui->GetPanel<MainPanel>()->LaunchOneTimeOffer();
    Frames(2);
    ASSERT_EQ(ui->activePopup(), popup);
    EXPECT_TRUE(popup->m_softCurrencyContainer->IsSelfActive());
    EXPECT_FALSE(popup->m_icon->sceneObject().IsSelfActive());
    EXPECT_EQ(Buttons(), (std::set<std::string>{"simple"})) << "ads are off by default; nothing to equip";
    const std::uint64_t before = Datas().softCurrency();
    popup->m_simpleClaimBtn->InvokeOnClick();
    // The coins are in the data at the press itself, before the popup has closed; the file is
    // checked once it has.
    EXPECT_EQ(Datas().softCurrency(), before + 500u);
    EXPECT_TRUE(RunUntil([this] { return Closed(); }, 5.0));
    EXPECT_EQ(ReadSave().softCurrency, before + 500u);
}

// The daily gift comes with no video: its claim shows the gift picture, while a skin won elsewhere and
// claimed "with a video" keeps the camera.
TEST_F(ItemUnlockPopupTest, TheDailyGiftsClaimShowsAGiftNotACamera)
{
    Wipe();
    Build([](ApplicationManager& app) { app.m_gameConfig.application.enableAds = true; });
    ASSERT_NE(popup->m_claimRVIcon.Get(), nullptr);
    ASSERT_NE(popup->m_simpleClaimIcon.Get(), nullptr);
    // Both pictures are read before Init can change them, as the reference for the comparisons
    // below. They must differ, or those comparisons would prove nothing.
    const std::string camera = popup->m_claimRVIcon->text;
    const std::string gift = popup->m_simpleClaimIcon->text;
    ASSERT_NE(camera, gift);
    Open(&Offered(), true);
    ASSERT_TRUE(Shown(popup->m_claimRVBtn));
    EXPECT_EQ(popup->m_claimRVIcon->text, gift);
    // A second Init on the same open popup, now not a one-time offer. The camera must come back,
    // so Init has to set the picture for both kinds of offer and not only replace it for the gift.
    popup->Init(ClaimType::Shop, &Offered(), ui, false, false);
    EXPECT_EQ(popup->m_claimRVIcon->text, camera) << "an offer that is not the gift keeps the camera";
}
