/*
 * Drives the chest room through a hand-built UI, from dealing the rewards to spending keys,
 * claiming the skin and returning to the menu. Build boots the game with the wanted settings and
 * wires the screens, and OpenRoom plays the intro, after which taps count. Closed picks a chest by
 * what it holds, since the best chest's place is random, and Tap presses its button. Time moves
 * only through Frames, at 0.125 s a frame by default, so the checks just before and just after a
 * frame count pin down each delay. Saved results are confirmed by quitting and booting again.
 */
#include "game/screens/ChestRoomPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Random.h"
#include "game/app/ApplicationManager.h"
#include "game/fx/FXManager.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace Orvane;

namespace
{
/// A booted game whose UI manager holds the menu and a chest room with nine chests, the key display,
/// the intro keys and the two end buttons; the skin catalogue has four hulls (0 owned from the start,
/// 1 and 3 drawable, 2 not drawable), and the coin list is 10, 20, ... 80.
class ChestRoomTest : public Testing::AppFixture
{
public:
    // What a test may vary. The defaults mean ads off, no configured first skin (-1 for both type
    // and index), skins left to draw and a half second fade.
    struct Settings
    {
        bool ads = false;
        std::int32_t firstType = -1;
        std::int32_t firstIndex = -1;
        bool noSkinLeft = false;
        float fadeSeconds = 0.5f;
    };

protected:
    // Boots the game, then creates by hand the objects that the room and the popup refer to. A new
    // reference that the room needs has to be wired here too. It may be called again within a
    // test, which replaces all the screen pointers below.
    void Build(const Settings& settings)
    {
        BootAndLoad(
            [&settings](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = settings.ads;
                app.m_gameConfig.ui.defaultCounterGainTimer = 1.5f;
                app.m_gameConfig.ui.fadeTransitionDuration = settings.fadeSeconds;
                app.m_gameConfig.ui.firstChestItemTypeIndex = settings.firstType;
                app.m_gameConfig.ui.firstChestItemIndex = settings.firstIndex;
                // Eight distinct amounts for the eight ordinary chests, so a repeated or forgotten
                // entry shows up in the sorted list. The largest, 80, is also the best reward when
                // no skin can be drawn.
                app.m_gameConfig.ui.chestSmallCoinsGainArray = {10, 20, 30, 40, 50, 60, 70, 80};
                auto& hulls = app.m_gameAssets.unlockableContentInfoArray[0].unlockableContentArray;
                const ClaimType claims[] = {ClaimType::Shop, ClaimType::Shop, ClaimType::VIP,
                                            ClaimType::Shop};
                for (int i = 0; i < 4; ++i)
                {
                    UnlockableContent item;
                    // The condition groups as (noSkinLeft && i > 0). Hulls 1 to 3 then become RV,
                    // which is not drawn, and hull 0 keeps its Shop claim but is owned already, so
                    // nothing is left for the best chest.
                    item.claimType = settings.noSkinLeft && i > 0 ? ClaimType::RV : claims[i];
                    item.name = "hull " + std::to_string(i);
                    item.icon = "hull_" + std::to_string(i);
                    hulls.push_back(item);
                }
            });
        // The same seed on each build makes a run repeatable, so the random deals below either
        // pass every time or fail every time.
        Engine::Random::Seed(7u);
        auto* fxObject = Engine::SceneObject::Create("FXManager", nullptr, false);
        fx = fxObject->Add<FXManager>();
        fxObject->SetActive(true);
        // The root stays inactive until everything below it is wired and the manager has its
        // lists, so no screen starts with empty references.
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        manager = root->Add<MainSceneUIManager>();
        menu = Screen<MainPanel>("MainPanel", root);
        room = Screen<ChestRoomPanel>("ChestRoomPanel", root);
        Engine::SceneObject* panel = &room->sceneObject();

        auto* intro = Element("Intro", panel);
        room->m_introKeyCanvasGroup = intro->Add<Engine::CanvasGroup>();
        for (int i = 0; i < 3; ++i)
        {
            auto* keyObject = Element("IntroKey", intro);
            auto* key = keyObject->Add<ChestIntroKey>();
            // Element has already added the RectTransform, so it is looked up here and not added a
            // second time.
            key->m_keyImg = Element("Key", keyObject)->Find<Engine::RectTransform>();
            key->m_backKeyImg = Element("Back", keyObject)->Find<Engine::RectTransform>();
            room->m_introKeyArray.emplace_back(key);
        }
        auto* best = Element("BestReward", panel);
        // Gives the reward display a resting position of its own, as is done for the key display
        // and the buttons further down.
        best->Find<Engine::RectTransform>()->anchorOffset = {0.0f, 600.0f};
        room->m_bestRewardRectTfm = best->Find<Engine::RectTransform>();
        room->m_bestRewardCanvasGroup = best->Add<Engine::CanvasGroup>();
        room->m_bestRewardCheck = Element("Check", best)->Add<Engine::Image>();
        room->m_coinsRewardHolder = Element("Coins", best);
        room->m_coinsRewardText = Element("Amount", room->m_coinsRewardHolder.Get())->Add<Engine::Text>();
        room->m_skinRewardHolder = Element("Skin", best);
        room->m_skinRewardImage = ItemIconView::AddTo(*Element("Icon", room->m_skinRewardHolder.Get()));
        auto* banner = Element("Banner", panel);
        banner->Find<Engine::RectTransform>()->size = {940.0f, 230.0f};
        room->m_chestBannerRctTfm = banner->Find<Engine::RectTransform>();
        for (int i = 0; i < 9; ++i)
        {
            auto* chestObject = Element(("Chest" + std::to_string(i)).c_str(), panel);
            auto* chest = chestObject->Add<ChestBehaviour>();
            // The button sits on the chest's own object, and Tap goes through it, so a tap in
            // these tests is subject to whatever the button itself refuses.
            chest->m_button = chestObject->Add<PushButton>();
            chest->m_coinsHolder = Element("Coins", chestObject);
            chest->m_coinsText = Element("Amount", chest->m_coinsHolder.Get())->Add<Engine::Text>();
            chest->m_skinHolder = Element("Skin", chestObject);
            chest->m_skinImage = ItemIconView::AddTo(*Element("Icon", chest->m_skinHolder.Get()));
            room->m_chestBehaviours.emplace_back(chest);
        }
        auto* keys = Element("Keys", panel);
        keys->Find<Engine::RectTransform>()->anchorOffset = {0.0f, 150.0f};
        room->m_keyContainerRectTfm = keys->Find<Engine::RectTransform>();
        room->m_keyContainerCanvasGroup = keys->Add<Engine::CanvasGroup>();
        for (int i = 0; i < 3; ++i)
        {
            room->m_keyRectTfmArray.emplace_back(Element("Key", keys)->Find<Engine::RectTransform>());
        }
        auto* buttons = Element("Buttons", panel);
        buttons->Find<Engine::RectTransform>()->anchorOffset = {0.0f, 30.0f};
        room->m_btnContainerRectTfm = buttons->Find<Engine::RectTransform>();
        room->m_btnContainerCanvasGroup = buttons->Add<Engine::CanvasGroup>();
        room->m_rewardedKeysButton = Element("m_rewardedKeysButton", buttons)->Add<PushButton>();
        room->m_noThanksBtn = Element("m_noThanksBtn", buttons)->Add<PushButton>();

        popup = Screen<ItemUnlockPopup>("ItemUnlockPopup", root);
        Engine::SceneObject* popupObject = &popup->sceneObject();
        popup->m_icon = ItemIconView::AddTo(*Element("Icon", popupObject));
        popup->m_simpleClaimBtn = Element("m_simpleClaimBtn", popupObject)->Add<PushButton>();
        popup->m_autoEquipBtn = Element("m_autoEquipBtn", popupObject)->Add<PushButton>();
        popup->m_tickAutoEquipGO = Element("Tick", popupObject);

        // The manager finds screens through these lists, and the menu must be among them because
        // it is where the room goes when it leaves.
        manager->m_panels = {menu, room};
        manager->m_popups = {popup};
        root->SetActive(true);
        // One frame lets the freshly activated components start before a test opens a panel.
        Frames(1);
    }

    static Engine::SceneObject* Element(const char* name, Engine::SceneObject* parent)
    {
        auto* object = Engine::SceneObject::Create(name, &parent->transform());
        object->Add<Engine::RectTransform>();
        return object;
    }
    // Puts a screen component on a new element and gives it an inactive click blocker, which the
    // screens expect to have as a child.
    template <typename T> static T* Screen(const char* name, Engine::SceneObject* root)
    {
        auto* object = Element(name, root);
        auto* screen = object->Add<T>();
        screen->m_blockClickGO = Engine::SceneObject::Create("Blocker", &object->transform(), false);
        return screen;
    }

    /// Opens the room as the win panel does and plays its intro through.
    void OpenRoom()
    {
        // Twenty frames are 2.5 s, enough for the whole intro. The ASSERT below ends only this
        // helper when it fails, so the calling test would still run on.
        manager->OpenPanel<ChestRoomPanel>({.closeAndOpenSimultaneous = false})->Init();
        Frames(20);
        ASSERT_TRUE(room->CanClick());
    }
    ChestBehaviour& Chest(int index) { return *room->m_chestBehaviours[static_cast<std::size_t>(index)]; }
    /// The first closed chest holding coins (or the skin, when `skin`).
    ChestBehaviour& Closed(bool skin = false)
    {
        for (const auto& chest : room->m_chestBehaviours)
        {
            // A chest matches when holding the skin agrees with what was asked: coins for false,
            // the skin for true. A best chest that holds coins therefore counts as a coin chest.
            if (!chest->isRevealed() && (chest->rewardType() == ChestRewardType::ITEM) == skin)
            {
                return *chest;
            }
        }
        // The failure is recorded without stopping the test, and chest 0 is returned only because
        // a reference has to refer to something.
        ADD_FAILURE() << "no such closed chest";
        return Chest(0);
    }
    /// Taps a chest through its button, as the player does.
    void Tap(ChestBehaviour& chest) { chest.m_button->InvokeOnClick(); }
    /// True once the fade to the menu has begun to cover the screen.
    bool Fading() const { return fx->fadeImage() && fx->fadeImage()->color.a > 0.0f; }
    bool InMenu() const { return manager->currentPanel() == menu; }
    std::uint64_t Coins() const { return Datas().softCurrency(); }
    // Counts across the whole room, so a check can show that a refused tap opened no chest at all,
    // not just that one stayed shut.
    int Opened() const
    {
        return static_cast<int>(std::count_if(room->m_chestBehaviours.begin(), room->m_chestBehaviours.end(),
                                              [](const auto& chest) { return chest->isRevealed(); }));
    }

    FXManager* fx = nullptr;
    MainSceneUIManager* manager = nullptr;
    MainPanel* menu = nullptr;
    ChestRoomPanel* room = nullptr;
    ItemUnlockPopup* popup = nullptr;
};

// ---- the deal ------------------------------------------------------------------------------------

namespace
{
/// The icon name of the item an icon view shows, "" when it shows none.
std::string ShownIcon(const Engine::Ref<ItemIconView>& view)
{
    // Copes with an unset view and with a view that has no content, returning an empty string for
    // both, so callers can compare without checking first.
    const UnlockableContent* content = view ? view->content() : nullptr;
    return content ? content->icon : std::string();
}
} // namespace

// One setup for the best chest. The skin set is both a limit and a demand: no other hull may turn
// up, and each listed one has to.
struct DealCase
{
    const char* what;
    ChestRoomTest::Settings settings;
    bool haveGotFirstChestSkin;
    ChestRewardType best;
    std::set<int> possibleSkins; ///< hull indices the best chest may hold (ITEM only)
};

// Each case opens the room once and then deals twelve times in place. Every deal is checked for
// one best chest and eight ordinary ones, and the skins seen are collected to be judged after the
// last deal.
TEST_F(ChestRoomTest, TheBestChestHoldsTheFirstSkinOrADrawnOneOrTheLargestAmountAndTheOthersTheCoinList)
{
    const DealCase cases[] = {
        {"no skin left: the largest amount", {.noSkinLeft = true}, false, ChestRewardType::SOFTCURRENCY, {}},
        {"no first skin configured: a drawn one", {}, false, ChestRewardType::ITEM, {1, 3}},
        {"the configured first skin", {.firstType = 0, .firstIndex = 3}, false, ChestRewardType::ITEM, {3}},
        {"first skin already had: a drawn one",
         {.firstType = 0, .firstIndex = 3},
         true,
         ChestRewardType::ITEM,
         {1, 3}},
        {"first skin outside the catalogue: a drawn one",
         {.firstType = 0, .firstIndex = 40},
         false,
         ChestRewardType::ITEM,
         {1, 3}},
    };
    for (const DealCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(c.settings);
        // Set before the room opens, so the deal made on opening and the repeated ones below all
        // see the same flag.
        Datas().SetHaveGotFirstChestSkin(c.haveGotFirstChestSkin);
        OpenRoom();
        const auto& hulls = ApplicationManager::assets().unlockableContentInfoArray[0].unlockableContentArray;
        std::set<int> skinsSeen;
        for (int deal = 0; deal < 12; ++deal)
        {
            // Deals again over the previous round, which also shows that nothing of the last deal
            // stays behind on a chest that now holds something else.
            room->InitChests();
            ASSERT_EQ(room->bestRewardType(), c.best);
            EXPECT_EQ(room->m_coinsRewardHolder->IsSelfActive(), c.best == ChestRewardType::SOFTCURRENCY);
            EXPECT_EQ(room->m_skinRewardHolder->IsSelfActive(), c.best == ChestRewardType::ITEM);
            // The announcement shows the skin itself; a coin best reward leaves it showing nothing.
            EXPECT_EQ(ShownIcon(room->m_skinRewardImage), room->winnable() ? room->winnable()->icon : "");
            std::vector<int> ordinary;
            int bestChests = 0;
            for (const auto& chest : room->m_chestBehaviours)
            {
                EXPECT_FALSE(chest->isRevealed());
                EXPECT_TRUE(chest->isInteractable());
                if (!chest->isBestReward())
                {
                    ASSERT_EQ(chest->rewardType(), ChestRewardType::SOFTCURRENCY);
                    ordinary.push_back(chest->coins());
                    // A chest that held the skin in an earlier deal keeps no picture of it.
                    EXPECT_EQ(ShownIcon(chest->m_skinImage), "");
                    EXPECT_EQ(chest->m_coinsText->text, std::to_string(chest->coins()));
                    continue;
                }
                ++bestChests;
                ASSERT_EQ(chest->rewardType(), c.best);
                if (c.best == ChestRewardType::ITEM)
                {
                    ASSERT_EQ(chest->skin(), room->winnable());
                    EXPECT_EQ(ShownIcon(chest->m_skinImage), chest->skin()->icon);
                    // The skin pointer points into the catalogue's own array, so subtracting the
                    // start of the array gives the hull's index; a pointer to element 3 gives 3.
                    skinsSeen.insert(static_cast<int>(chest->skin() - hulls.data()));
                    EXPECT_FALSE(chest->m_coinsHolder->IsSelfActive());
                }
                else
                {
                    // The best chest's 80 comes on top of the ordinary ones, which use each entry
                    // once, so two chests hold 80 in this case.
                    EXPECT_EQ(chest->coins(), 80);
                    EXPECT_EQ(room->m_coinsRewardText->text, "80");
                }
            }
            EXPECT_EQ(bestChests, 1);
            // Sorted first because the amounts are spread over the chests in random order and only
            // the set of them matters.
            std::sort(ordinary.begin(), ordinary.end());
            EXPECT_EQ(ordinary, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80})) << "each entry once";
        }
        for (int skin : skinsSeen)
        {
            EXPECT_TRUE(c.possibleSkins.count(skin)) << "hull " << skin;
        }
        if (c.best == ChestRewardType::ITEM)
        {
            // Catches a skin that never appears, which the loop above cannot. If two skins are
            // equally likely, twelve deals miss one of them about once in 2048 tries, and the
            // fixed seed keeps the outcome the same on each run.
            EXPECT_EQ(skinsSeen, c.possibleSkins) << "every possible skin turns up over twelve deals";
        }
    }
}

TEST_F(ChestRoomTest, TheBestChestIsPlacedUniformlyOverTheNinePlaces)
{
    Build({});
    OpenRoom();
    std::array<int, 9> counts{};
    // 2700 deals over nine places give the 300 expected for each, with a standard deviation of
    // about 16.
    const int deals = 2700;
    for (int deal = 0; deal < deals; ++deal)
    {
        room->InitChests();
        for (int i = 0; i < 9; ++i)
        {
            counts[static_cast<std::size_t>(i)] += Chest(i).isBestReward() ? 1 : 0;
        }
    }
    for (int i = 0; i < 9; ++i)
    {
        // 300 expected; the bounds are about five standard deviations out.
        EXPECT_GT(counts[static_cast<std::size_t>(i)], 220) << "place " << i;
        EXPECT_LT(counts[static_cast<std::size_t>(i)], 380) << "place " << i;
    }
}

// ---- spending keys -------------------------------------------------------------------------------

TEST_F(ChestRoomTest, ACoinChestSpendsAKeyClearsTheSavedKeysAtOnceAndCreditsItsCoinsHalfASecondLater)
{
    Build({});
    // Gives the saved count something to lose, so the drop to 0 after the first tap can be seen.
    Datas().SetKeyCount(3);
    OpenRoom();
    ChestBehaviour& chest = Closed();
    const std::uint64_t before = Coins();
    Tap(chest);
    EXPECT_TRUE(chest.isRevealed());
    EXPECT_FALSE(chest.isInteractable());
    EXPECT_EQ(room->remainingKeys(), 2);
    EXPECT_EQ(room->usedKeys(), 1);
    // The saved count is 0 although the room still has two keys to spend: from the first tap on,
    // the keys live in the room only.
    EXPECT_EQ(Datas().keyCount(), 0);
    Frames(3); // 0.375 s
    EXPECT_EQ(Coins(), before);
    Frames(2); // 0.625 s
    // Copied while the chest still exists, because it is needed again after Quit has destroyed the
    // room.
    const auto reward = static_cast<std::uint64_t>(chest.coins());
    EXPECT_EQ(Coins(), before + reward);
    Quit(); // the room and its chests are gone from here on
    // Booting again reads both values back from the save, which shows that the spent keys and the
    // credited coins were written.
    BootAndLoad();
    EXPECT_EQ(Datas().keyCount(), 0);
    EXPECT_EQ(Datas().softCurrency(), before + reward);
}

TEST_F(ChestRoomTest, TapsDuringTheIntroOnAnOpenChestOrWithoutKeysAreIgnored)
{
    Build({.ads = true});
    // Opened by hand because OpenRoom would play the intro to its end, and the first tap has to
    // fall inside it.
    manager->OpenPanel<ChestRoomPanel>({.closeAndOpenSimultaneous = false})->Init();
    Frames(4); // the intro keys are still coming
    Tap(Chest(0));
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_FALSE(Chest(0).isRevealed());
    // Together with the four frames above this makes twenty, the same wait as in OpenRoom, so the
    // intro is over.
    Frames(16);

    ChestBehaviour& first = Closed();
    Tap(first);
    Frames(6);
    room->ChestBehaviourClicked(first); // even past the button: an open chest costs nothing
    EXPECT_EQ(room->remainingKeys(), 2);
    Tap(Closed());
    Frames(6);
    Tap(Closed());
    Frames(6);
    EXPECT_EQ(room->remainingKeys(), 0);
    const int opened = Opened();
    // Also goes past the button, so it is the room's own key check that has to refuse. Ads are on,
    // which keeps the room open after the third key.
    room->ChestBehaviourClicked(Closed());
    EXPECT_EQ(Opened(), opened) << "no key left";
}

TEST_F(ChestRoomTest, TheSkinChestOpensTheUnlockPopupAfterItsDelayAndTheNextKeyWaitsForTheClaim)
{
    // The configured first skin makes the best chest hold hull 3 for certain, so the checks after
    // the claim can name it.
    Build({.ads = true, .firstType = 0, .firstIndex = 3});
    OpenRoom();
    Tap(Closed(true));
    // The room stops taking taps at the moment the skin chest opens, well before the popup
    // appears, so no chest can be opened in between.
    EXPECT_FALSE(room->CanClick());
    EXPECT_TRUE(room->m_bestRewardCheck->enabled());
    Frames(9); // 1.125 s
    EXPECT_EQ(manager->activePopup(), nullptr);
    Frames(1); // 1.25 s
    ASSERT_EQ(manager->activePopup(), popup);
    EXPECT_TRUE(popup->m_simpleClaimBtn->sceneObject().IsSelfActive()) << "a simple claim, ads or not";
    EXPECT_TRUE(popup->AutoEquip());
    ChestBehaviour& next = Closed();
    // Half a second for the popup to settle, so the refused tap is put down to the popup being up
    // and not to its opening.
    Frames(4);
    Tap(next);
    EXPECT_FALSE(next.isRevealed()) << "not while the popup is up";

    popup->m_simpleClaimBtn->InvokeOnClick();
    // Checked without stepping a frame: the unlock, the first skin flag and the equipping all
    // happen within the click itself.
    EXPECT_TRUE(Datas().IsContentUnlocked(UnlockableContentType::TYPE1, 3));
    EXPECT_TRUE(Datas().haveGotFirstChestSkin());
    EXPECT_EQ(Datas().GetCurrentUnlockableContent(UnlockableContentType::TYPE1),
              Datas().GetUnlockableContent(UnlockableContentType::TYPE1, 3));
    Frames(16); // the popup closes a second after the claim
    ASSERT_EQ(manager->activePopup(), nullptr);
    ASSERT_TRUE(room->CanClick());
    Tap(next);
    EXPECT_TRUE(next.isRevealed());
    // Three keys less the skin chest and this one. The tap refused under the popup cost nothing.
    EXPECT_EQ(room->remainingKeys(), 1);
    // A later room draws at random: the first skin is had.
    room->InitChests();
    // Hull 1 is the only one left to draw: 0 was owned from the start, 3 has just been claimed and
    // 2 is not drawable. The random draw therefore has a single possible result.
    EXPECT_EQ(room->winnable(), Datas().GetUnlockableContent(UnlockableContentType::TYPE1, 1));
}

// ---- leaving -------------------------------------------------------------------------------------

TEST_F(ChestRoomTest, WithAdsOffTheRoomLeavesByItselfAfterTheThirdKey)
{
    for (const bool skinLast : {false, true})
    {
        SCOPED_TRACE(skinLast ? "the skin last: 1 s after its claim" : "coins last: 2.2 s after the tap");
        Build({.firstType = 0, .firstIndex = 3});
        OpenRoom();
        // Three taps without a frame between them: opening a coin chest does not block the next
        // tap. The skin has to come last, because opening it stops further taps until it is
        // claimed.
        Tap(Closed());
        Tap(Closed());
        Tap(Closed(skinLast));
        if (skinLast)
        {
            Frames(10); // the popup is up 1.2 s after the tap
            ASSERT_EQ(manager->activePopup(), popup);
            popup->m_simpleClaimBtn->InvokeOnClick();
            // Steps one frame at a time so the count after the loop starts from the frame in which
            // the popup closed. The limit of 40 frames, 5 s, ends the loop if it never closes.
            for (int frame = 0; frame < 40 && manager->activePopup(); ++frame)
            {
                Frames(1);
            }
            ASSERT_EQ(manager->activePopup(), nullptr);
        }
        // 1 s after the skin's popup has closed; 2.2 s after the last coin chest was opened.
        Frames(skinLast ? 7 : 17);
        // 7 frames are 0.875 s and 17 are 2.125 s, each just short of its delay of 1 s or 2.2 s.
        EXPECT_FALSE(Fading()) << "not before the delay";
        EXPECT_TRUE(room->canQuit());
        EXPECT_FALSE(room->m_btnContainerCanvasGroup->interactable) << "no offer with ads off";
        // Brings the waits to 1.25 s and 2.5 s, just past both delays, so the fade must have
        // begun.
        Frames(3);
        EXPECT_TRUE(Fading());
        // 0.75 s more covers the half second fade, after which the menu is the current panel.
        Frames(6);
        EXPECT_TRUE(InMenu());
        EXPECT_EQ(Opened(), 3);
    }
}

TEST_F(ChestRoomTest, WithAdsOnThreeMoreKeysAreOfferedOnceAndTheRoomLeavesAfterSixChests)
{
    Build({.ads = true});
    OpenRoom();
    // Closed picks coin chests only, and there are eight of them, so the six taps in this test
    // never open the skin's popup.
    for (int i = 0; i < 3; ++i)
    {
        Tap(Closed());
    }
    Frames(8);
    EXPECT_FALSE(InMenu());
    // The buttons have taken the place of the key display: one group is fully visible and usable,
    // the other fully transparent.
    EXPECT_TRUE(room->m_btnContainerCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(room->m_btnContainerCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(room->m_keyContainerCanvasGroup->alpha, 0.0f);
    room->m_rewardedKeysButton->InvokeOnClick();
    // The keys arrive within the click, and the buttons are switched off in the same step, before
    // they have had time to fade out.
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_FALSE(room->m_btnContainerCanvasGroup->interactable);
    // Called directly, because the group no longer takes clicks. The count must stay at 3 and not
    // rise to 6.
    room->OnRewardedKeysButtonClicked(); // a second tap before the buttons are gone
    EXPECT_EQ(room->remainingKeys(), 3);
    Frames(6);
    for (int i = 0; i < 3; ++i)
    {
        Tap(Closed());
    }
    EXPECT_EQ(Opened(), 6);
    Frames(10);
    EXPECT_FALSE(room->m_btnContainerCanvasGroup->interactable) << "no second offer";
    // Even a direct call after the sixth chest must give nothing, as the extra keys come once per
    // visit.
    room->OnRewardedKeysButtonClicked();
    EXPECT_EQ(room->remainingKeys(), 0);
    // 24 frames, 3 s, have now passed since the last tap, which leaves time for the room's closing
    // delay and the half second fade.
    Frames(14);
    EXPECT_TRUE(InMenu());
}

TEST_F(ChestRoomTest, NoThanksLeavesAtOnceAndCoinsOfTheLastChestStillReachTheSave)
{
    // A quick fade: the room is gone before the last chest's credit was due.
    Build({.ads = true, .fadeSeconds = 0.1f});
    OpenRoom();
    Tap(Closed());
    Tap(Closed());
    // 0.75 s lets the first two chests credit their coins, so the balance set next can be raised
    // only by the third.
    Frames(6);
    // Leaves room for 5 coins, and the smallest chest holds 10, so whichever chest comes last goes
    // past the top.
    Datas().SetSoftCurrency(std::numeric_limits<std::uint64_t>::max() - 5);
    Tap(Closed());
    Frames(1); // the offer is up and the last chest's coins not yet credited
    EXPECT_LT(Coins(), std::numeric_limits<std::uint64_t>::max());
    room->m_noThanksBtn->InvokeOnClick();
    // Only 0.375 s have passed since the last tap, less than the half second a credit normally
    // takes, so the coins must have been paid out because the room was left.
    Frames(2);
    EXPECT_TRUE(InMenu());
    EXPECT_FALSE(room->sceneObject().IsActive());
    EXPECT_EQ(Coins(), std::numeric_limits<std::uint64_t>::max()) << "credited, and stopped at the top";
    Quit();
    BootAndLoad();
    // The balance from the early credit must be in the save as well, not only in the game that was
    // just quit.
    EXPECT_EQ(Datas().softCurrency(), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(ChestRoomTest, TheBackKeyDoesNothingAndAReturnDealsANewRoom)
{
    Build({.ads = true});
    OpenRoom();
    Tap(Closed());
    manager->Back();
    Frames(2);
    EXPECT_EQ(manager->currentPanel(), room);
    EXPECT_EQ(room->remainingKeys(), 2);
    // Leaves through the room's own method, since the back key has just been shown to do nothing.
    // The 8 frames that follow, 1 s, cover the fade.
    room->QuitPanel(0.0f);
    Frames(8);
    ASSERT_TRUE(InMenu());
    manager->OpenPanel<ChestRoomPanel>()->Init();
    // Two frames are enough here: the keys, chests and check mark are reset on opening, so the
    // intro need not be played through.
    Frames(2);
    ASSERT_EQ(manager->currentPanel(), room);
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_EQ(room->usedKeys(), 0);
    EXPECT_EQ(Opened(), 0);
    EXPECT_FALSE(room->m_bestRewardCheck->enabled());
}

} // namespace
