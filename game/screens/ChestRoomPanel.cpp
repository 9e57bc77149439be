/*
 * Runs one visit to a room of chests opened with three keys, and possibly three more. OnEnable
 * restores the saved deal or draws and saves a new one, and ShowPanelCR slides the parts in and
 * lets taps through. A tap then goes from ChestBehaviourClicked through ChestRewardRoutine to
 * OnKeyUsed, which waits for the next tap, offers more keys or leaves. Two records run side by
 * side: the live key counters change at the tap, while the saved room marks a chest opened when
 * its reward step ends. EndVisit drops the saved room.
 */
#include "game/screens/ChestRoomPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Orvane
{
namespace
{
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideOffset = 150.0f;
constexpr float kSkinPopupDelaySeconds = 1.2f;
constexpr float kCoinCreditDelaySeconds = 0.5f;
// Given on entry and again by the rewarded button, so at most six keys are spent in a visit. After
// the first three, m_usedKeys is 3, which is not above the limit of 5, and the offer appears;
// after six it does not.
constexpr int kKeysPerVisit = 3;
/// Keys spent beyond which no more keys are offered: the second set of three.
constexpr int kMaxUsedKeysBeforeLeaving = 5;

// Both lambdas go through a Ref and test it, so a tween that outlives its group writes nothing.
// Callers chain Delay and Ease on the returned handle and keep it, so that a later slide or a
// reset can cancel this one.
Engine::TweenHandle FadeTo(Engine::CanvasGroup& group, float alpha, float seconds)
{
    Engine::Ref<Engine::CanvasGroup> ref = &group;
    return Engine::Tween::To([ref] { return ref ? ref->alpha : 0.0f; },
                             [ref](float value)
                             {
                                 if (ref)
                                 {
                                     ref->alpha = value;
                                 }
                             },
                             alpha, seconds)
        .BindTo(group);
}

// Animates the anchored offset, the same field OnCreate records as the resting place, so a slide
// can end exactly on the recorded value.
Engine::TweenHandle MoveTo(Engine::RectTransform& rect, const Engine::Vector2& place, float seconds)
{
    Engine::Ref<Engine::RectTransform> ref = &rect;
    return Engine::Tween::To([ref] { return ref ? ref->anchorOffset : Engine::Vector2::Zero(); },
                             [ref](const Engine::Vector2& value)
                             {
                                 if (ref)
                                 {
                                     ref->anchorOffset = value;
                                 }
                             },
                             place, seconds)
        .BindTo(rect);
}

// Used for the banner, which grows from height 0 back to its recorded size; the width is the same
// at both ends.
Engine::TweenHandle SizeTo(Engine::RectTransform& rect, const Engine::Vector2& size, float seconds)
{
    Engine::Ref<Engine::RectTransform> ref = &rect;
    return Engine::Tween::To([ref] { return ref ? ref->size : Engine::Vector2::Zero(); },
                             [ref](const Engine::Vector2& value)
                             {
                                 if (ref)
                                 {
                                     ref->size = value;
                                 }
                             },
                             size, seconds)
        .BindTo(rect);
}
} // namespace

void ChestRoomPanel::OnCreate()
{
    AUIPanel::OnCreate();
    for (const Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
    {
        if (chest)
        {
            m_subscriptions.Listen<&ChestRoomPanel::ChestBehaviourClicked>(chest->onClick, this);
        }
    }
    if (PushButton* more = m_rewardedKeysButton.Get())
    {
        m_subscriptions.Listen<&ChestRoomPanel::OnRewardedKeysButtonClicked>(more->onClick, this);
    }
    if (PushButton* leave = m_noThanksBtn.Get())
    {
        // The button's event takes no arguments; QuitPanel() is the no-delay leave.
        m_subscriptions.Listen<static_cast<void (ChestRoomPanel::*)()>(&ChestRoomPanel::QuitPanel)>(
            leave->onClick, this);
    }
    // The sizes and offsets set in the layout are recorded here, before the first
    // ResetRoomToHiddenValue moves the elements. Later resets and slides are computed from these
    // records, so repeated visits do not drift.
    if (Engine::RectTransform* banner = m_chestBannerRctTfm.Get())
    {
        m_bannerSizeDelta = banner->size;
    }
    if (Engine::RectTransform* best = m_bestRewardRectTfm.Get())
    {
        m_bestRewardAnchorPos = best->anchorOffset;
    }
    if (Engine::RectTransform* buttons = m_btnContainerRectTfm.Get())
    {
        m_btnContainerPos = buttons->anchorOffset;
    }
    if (Engine::RectTransform* keys = m_keyContainerRectTfm.Get())
    {
        m_KeyContainerPos = keys->anchorOffset;
    }
    m_keyTweenerArray = {};
    // The coin prize used when no skin can be won is the largest entry of the ordinary chests'
    // list: {50, 150, 100} gives 150, and an empty list gives 0.
    m_chestBiggestGemReward = 0;
    for (std::int32_t coins : gameConfig().ui.chestSmallCoinsGainArray)
    {
        m_chestBiggestGemReward = std::max(m_chestBiggestGemReward, coins);
    }
}

// More than a query: a room with neither keys nor an offer left is removed from the data and saved
// before the answer is false. With ads enabled, 0 keys left after 3 used still gives true because
// the offer is open, while 0 left after 6 used gives false. With ads disabled, the remaining keys
// alone decide.
bool ChestRoomPanel::HasRoomToResume(GameDatas& datas, const GameConfig& config)
{
    const std::optional<ChestRoomSave>& room = datas.chestRoom();
    if (!room)
    {
        return false;
    }
    const bool offerLeft = room->usedKeys <= kMaxUsedKeysBeforeLeaving && config.application.enableAds;
    if (room->remainingKeys > 0 || offerLeft)
    {
        return true;
    }
    datas.SetChestRoom(std::nullopt);
    ApplicationManager::SaveGameDatas();
    return false;
}

void ChestRoomPanel::OnEnable()
{
    m_remainingKeys = kKeysPerVisit;
    m_usedKeys = 0;
    m_canQuit = false;
    m_pendingCoins = 0;
    m_pendingCoinChests.clear();
    m_waitingForItemPopup = false;
    if (Engine::Image* check = m_bestRewardCheck.Get())
    {
        check->SetEnabled(false);
    }
    GameDatas& datas = gameData();
    const std::optional<ChestRoomSave> saved = datas.chestRoom();
    // Has to run before RestoreDeal: it puts every key icon back to scale 1, and RestoreDeal then
    // hides the spent ones.
    ResetRoomToHiddenValue();
    // A refused restore returns before it changes a chest or a counter, so a new deal starts from
    // the full set of keys assigned above. The new deal is stored at once, so a later start finds
    // it instead of drawing another.
    if (!saved || !RestoreDeal(*saved))
    {
        InitChests();
        datas.SetChestRoom(SaveDeal());
        ApplicationManager::SaveGameDatas();
    }
    // The chests' own buttons already take clicks after Init, so this is what holds taps back
    // until ShowPanelCR has brought the room in.
    SetCanClick(false);
}

// Compares addresses. A chest that is not in the list gives the list's size, which SpendSavedKeyOn
// rejects as out of range, so callers need no check of their own.
std::size_t ChestRoomPanel::ChestIndex(const ChestBehaviour& chest) const
{
    for (std::size_t i = 0; i < m_chestBehaviours.size(); ++i)
    {
        if (m_chestBehaviours[i].Get() == &chest)
        {
            return i;
        }
    }
    return m_chestBehaviours.size();
}

ChestRoomSave ChestRoomPanel::SaveDeal() const
{
    ChestRoomSave room;
    room.remainingKeys = m_remainingKeys;
    room.usedKeys = m_usedKeys;
    const GameDatas& datas = gameData();
    for (const Engine::Ref<ChestBehaviour>& ref : m_chestBehaviours)
    {
        // An entry is added even for an unset reference, so that saved index i stands for chest i
        // of the room. RestoreDeal and SpendSavedKeyOn rely on this.
        SavedChest& saved = room.chests.emplace_back();
        const ChestBehaviour* chest = ref.Get();
        if (!chest)
        {
            continue;
        }
        saved.best = chest->isBestReward();
        saved.rewardType = static_cast<std::int32_t>(chest->rewardType());
        // A skin is stored as its type and its content index, because a pointer would mean nothing
        // after a restart. Everything else is stored as a coin amount.
        if (const UnlockableContent* skin = chest->skin(); skin && chest->rewardType() == RewardType::ITEM)
        {
            saved.skinType = static_cast<std::int32_t>(skin->unlockableContentType);
            saved.skinIndex = datas.GetContentIndex(*skin);
        }
        else
        {
            saved.coins = chest->coins();
        }
    }
    return room;
}

bool ChestRoomPanel::RestoreDeal(const ChestRoomSave& room)
{
    const GameDatas& datas = gameData();
    // Chests are matched by position, so a save with another number of chests cannot be mapped
    // onto this room.
    if (room.chests.size() != m_chestBehaviours.size())
    {
        Engine::Log::Warning("ChestRoomPanel - the saved room has " + std::to_string(room.chests.size()) +
                             " chests, this room " + std::to_string(m_chestBehaviours.size()) +
                             "; a new room is dealt");
        return false;
    }
    // Every skin is looked up before any chest changes, so that a refused save leaves the room as it was.
    std::vector<const UnlockableContent*> skins(room.chests.size(), nullptr);
    for (std::size_t i = 0; i < room.chests.size(); ++i)
    {
        const SavedChest& saved = room.chests[i];
        if (saved.rewardType == static_cast<std::int32_t>(RewardType::ITEM))
        {
            skins[i] = datas.GetUnlockableContent(static_cast<UnlockableContentType>(saved.skinType),
                                                  saved.skinIndex);
            if (!skins[i])
            {
                Engine::Log::Warning(
                    "ChestRoomPanel - the saved room names a skin that does not exist; a new room is dealt");
                return false;
            }
        }
    }
    m_remainingKeys = room.remainingKeys;
    m_usedKeys = room.usedKeys;
    m_winnable = nullptr;
    // The main prize is not saved by itself; it is found again from the chest marked best. If that
    // chest holds coins, m_winnable stays null and the coin prize is shown instead.
    for (std::size_t i = 0; i < room.chests.size(); ++i)
    {
        if (room.chests[i].best && skins[i])
        {
            m_winnable = skins[i];
        }
    }
    m_bestRewardType = m_winnable ? RewardType::ITEM : RewardType::SOFTCURRENCY;
    ShowBestReward();
    std::vector<std::size_t> claimedElsewhere;
    for (std::size_t i = 0; i < room.chests.size(); ++i)
    {
        ChestBehaviour* chest = m_chestBehaviours[i].Get();
        if (!chest)
        {
            continue;
        }
        const SavedChest& saved = room.chests[i];
        if (skins[i])
        {
            chest->Init(saved.best, *skins[i]);
        }
        else
        {
            chest->Init(saved.best, saved.coins);
        }
        // A skin claimed just before the game stopped is owned although its chest was not marked.
        const bool claimed = !saved.opened && skins[i] && datas.IsContentUnlocked(*skins[i]);
        // The key for such a chest is still unspent in the save. With 2 keys left and 1 used, one
        // chest found this way makes it 1 left and 2 used.
        if (claimed)
        {
            claimedElsewhere.push_back(i);
        }
        if (saved.opened || claimed)
        {
            // Init has just closed the chest and made it clickable, so an opened one must be
            // revealed again after it, which also triggers its opening clip.
            chest->Reveal();
            if (saved.best)
            {
                if (Engine::Image* check = m_bestRewardCheck.Get())
                {
                    check->SetEnabled(true);
                }
            }
        }
    }
    // The saved record and the live counters started equal and are corrected by the same step, so
    // they still agree afterwards; neither goes below 0 keys left.
    for (const std::size_t i : claimedElsewhere)
    {
        SpendSavedKeyOn(i);
        m_remainingKeys = std::max(0, m_remainingKeys - 1);
        ++m_usedKeys;
    }
    for (std::size_t i = 0; i < m_keyRectTfmArray.size(); ++i)
    {
        if (Engine::RectTransform* key = m_keyRectTfmArray[i].Get())
        {
            // Set without a tween, as the key row is still at alpha 0 here. With 2 keys left,
            // icons 0 and 1 are at full size and icon 2 is at zero.
            key->transform().SetLocalScale(static_cast<int>(i) < m_remainingKeys ? Engine::Vector3::One()
                                                                                 : Engine::Vector3::Zero());
        }
    }
    Engine::Log::Info("ChestRoomPanel - the room left last time is open again with " +
                      std::to_string(m_remainingKeys) + " keys");
    return true;
}

// Marks a chest as opened in the saved room and moves one key from left to used. It works on a
// copy and puts that back whole. A chest already marked is skipped, so a repeated call does not
// cost a second key. Nothing is written to disk here: CreditPendingCoins and OnCloseItemPopUp save
// after calling it.
void ChestRoomPanel::SpendSavedKeyOn(std::size_t index)
{
    GameDatas& datas = gameData();
    std::optional<ChestRoomSave> room = datas.chestRoom();
    if (!room || index >= room->chests.size() || room->chests[index].opened)
    {
        return;
    }
    room->chests[index].opened = true;
    room->remainingKeys = std::max(0, room->remainingKeys - 1);
    ++room->usedKeys;
    datas.SetChestRoom(std::move(room));
}

void ChestRoomPanel::OnDisable()
{
    // The routine that credits an opened chest stops with the room; its coins must not go with it.
    CreditPendingCoins();
}

void ChestRoomPanel::InitChests()
{
    const GameConfig& config = gameConfig();
    std::vector<std::int32_t> coins = config.ui.chestSmallCoinsGainArray;
    GameDatas& datas = gameData();

    m_winnable = nullptr;
    // With nothing left to unlock, m_winnable stays null and the best chest gets coins. Otherwise
    // the configured first skin is taken if both of its indices are set (-1 in either turns it
    // off) and haveGotFirstChestSkin() is false; in the other cases the skin is drawn at random.
    if (datas.HasRandomUnlockableContentRemaining())
    {
        const std::int32_t typeIndex = config.ui.firstChestItemTypeIndex;
        const std::int32_t itemIndex = config.ui.firstChestItemIndex;
        const UnlockableContent* first =
            typeIndex == -1 || itemIndex == -1 || datas.haveGotFirstChestSkin()
                ? nullptr
                : datas.GetUnlockableContent(static_cast<UnlockableContentType>(typeIndex), itemIndex);
        // A configured first skin outside the catalogue falls back to a random one.
        m_winnable = first ? first : datas.SelectRandomUnlockableContent();
    }

    m_bestRewardType = m_winnable ? RewardType::ITEM : RewardType::SOFTCURRENCY;
    ShowBestReward();

    const int chestCount = static_cast<int>(m_chestBehaviours.size());
    // One position is drawn for the best reward before the chests are filled. That chest takes
    // nothing out of the coin list, so an ordinary chest can hold the same biggest amount.
    const int best = Engine::Random::Between(0, chestCount);
    for (int i = 0; i < chestCount; ++i)
    {
        ChestBehaviour* chest = m_chestBehaviours[static_cast<std::size_t>(i)].Get();
        if (!chest)
        {
            continue;
        }
        if (i == best)
        {
            if (m_winnable)
            {
                chest->Init(true, *m_winnable);
            }
            else
            {
                chest->Init(true, m_chestBiggestGemReward);
            }
            continue;
        }
        // The configuration holds at least one entry per ordinary chest; should it run out all the
        // same, the list is dealt again rather than leaving a chest empty.
        if (coins.empty())
        {
            coins = config.ui.chestSmallCoinsGainArray;
        }
        // Amounts are drawn without being put back: taking index 1 from {50, 100, 150} deals 100
        // and leaves {50, 150} for the next chest. The list is a local copy, so the configuration
        // keeps its entries. If the configured list is itself empty, the refill above changes
        // nothing and the chest gets 0.
        const int k = Engine::Random::Between(0, static_cast<int>(coins.size()));
        chest->Init(false, coins.empty() ? 0 : coins[static_cast<std::size_t>(k)]);
        if (!coins.empty())
        {
            coins.erase(coins.begin() + k);
        }
    }
}

// Needs m_winnable and m_bestRewardType to be set first, as both InitChests and RestoreDeal do.
// For a skin the coin text keeps its old value, which does not show because its holder is switched
// off.
void ChestRoomPanel::ShowBestReward()
{
    if (ItemIconView* icon = m_skinRewardImage.Get())
    {
        icon->Show(m_winnable);
    }
    Engine::Text* text = m_coinsRewardText.Get();
    if (!m_winnable && text != nullptr)
    {
        text->text = std::to_string(m_chestBiggestGemReward);
    }
    if (Engine::SceneObject* holder = m_coinsRewardHolder.Get())
    {
        holder->SetActive(m_bestRewardType == RewardType::SOFTCURRENCY);
    }
    if (Engine::SceneObject* holder = m_skinRewardHolder.Get())
    {
        holder->SetActive(m_bestRewardType == RewardType::ITEM);
    }
}

void ChestRoomPanel::ResetRoomToHiddenValue()
{
    for (const Engine::Ref<ChestIntroKey>& key : m_introKeyArray)
    {
        if (key)
        {
            key->ResetAll();
        }
    }
    // Running tweens are stopped before the values below are set, or one left from the last visit
    // would overwrite them on its next step.
    m_introFadeTween.Cancel();
    m_bannerTween.Cancel();
    for (auto* tweens : {&m_bestRewardTweens, &m_keysTweens, &m_btnTweens})
    {
        for (Engine::TweenHandle& tween : *tweens)
        {
            tween.Cancel();
        }
    }
    if (Engine::CanvasGroup* group = m_introKeyCanvasGroup.Get())
    {
        group->alpha = 1.0f;
    }
    if (Engine::RectTransform* banner = m_chestBannerRctTfm.Get())
    {
        banner->size = {m_bannerSizeDelta.x, 0.0f};
    }
    if (Engine::CanvasGroup* group = m_bestRewardCanvasGroup.Get())
    {
        group->alpha = 0.0f;
    }
    if (Engine::RectTransform* best = m_bestRewardRectTfm.Get())
    {
        // Computed from the recorded resting place and not from the current one: a resting y of 40
        // gives 190 here, and the slide brings it back to 40. The key row and the buttons start
        // 150 to the other side.
        best->anchorOffset = m_bestRewardAnchorPos + Engine::Vector2{0.0f, kSlideOffset};
    }
    if (Engine::CanvasGroup* group = m_keyContainerCanvasGroup.Get())
    {
        group->alpha = 0.0f;
    }
    if (Engine::RectTransform* keys = m_keyContainerRectTfm.Get())
    {
        keys->anchorOffset = m_KeyContainerPos - Engine::Vector2{0.0f, kSlideOffset};
    }
    for (std::size_t i = 0; i < m_keyRectTfmArray.size(); ++i)
    {
        if (i < m_keyTweenerArray.size())
        {
            m_keyTweenerArray[i].Cancel();
        }
        if (Engine::RectTransform* key = m_keyRectTfmArray[i].Get())
        {
            key->transform().SetLocalScale(Engine::Vector3::One());
        }
    }
    if (Engine::CanvasGroup* group = m_btnContainerCanvasGroup.Get())
    {
        group->alpha = 0.0f;
        group->interactable = false;
    }
    if (Engine::RectTransform* buttons = m_btnContainerRectTfm.Get())
    {
        buttons->anchorOffset = m_btnContainerPos - Engine::Vector2{0.0f, kSlideOffset};
    }
}

Engine::Routine ChestRoomPanel::ShowPanelCR(float delay, bool /*instant*/)
{
    // The coins of the chests count up on the currency bar.
    if (AUIManager* ui = UIManager())
    {
        // The list is searched by type first, so a setup without a money bar skips the call.
        const auto& bars = ui->topCanvasList();
        if (std::any_of(bars.begin(), bars.end(),
                        [](const Engine::Ref<AUITopCanvas>& bar)
                        { return dynamic_cast<MoneyTopCanvas*>(bar.Get()); }))
        {
            ui->ShowTopCanvas<MoneyTopCanvas>();
        }
    }
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    co_await Engine::NextFrame{};
    for (std::size_t i = 0; i < m_introKeyArray.size(); ++i)
    {
        if (ChestIntroKey* key = m_introKeyArray[i].Get())
        {
            key->Show();
        }
        // There is no pause after the last key. With three keys they pop at 0, 0.3 and 0.6 s, and
        // the one-second wait that follows is as long as the last key needs to grow.
        if (i + 1 < m_introKeyArray.size())
        {
            co_await Engine::Seconds{0.3f};
        }
    }
    co_await Engine::Seconds{1.0f};
    if (Engine::CanvasGroup* group = m_introKeyCanvasGroup.Get())
    {
        m_introFadeTween = FadeTo(*group, 0.0f, 1.0f).Delay(0.5f).Ease(Engine::Easing::OutQuad);
    }
    if (Engine::RectTransform* banner = m_chestBannerRctTfm.Get())
    {
        m_bannerTween = SizeTo(*banner, m_bannerSizeDelta, 1.0f).Ease(Engine::Easing::OutQuad);
    }
    // A tap has to pass two gates: the chest's own button, opened here, and the CanClick() test in
    // ChestBehaviourClicked, opened by SetCanClick below.
    SetChestInteractable(true);
    SetBestRewardVisible(true, 0.0f);
    SetKeysVisible(true, 0.0f);
    SetCanClick(true);
    if (m_remainingKeys <= 0)
    {
        // A room opened again with its keys spent: it goes on as after the last key (the offer of
        // three more, or leaving).
        OnKeyUsed(false);
    }
}

// The room has no closing animation of its own, since QuitPanel leaves through a fade. An instant
// hide skips the wait, but OnHideFinished is reached either way.
Engine::Routine ChestRoomPanel::HidePanelCR(float delay, bool instant)
{
    if (!instant && delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    OnHideFinished();
}

// Shared by the best reward, the key row and the buttons. The old pair of tweens is cancelled
// first, so that a slide reversed halfway does not fight the earlier one. The offset leads to the
// hidden side: with a place at y 100 and an offset of -150, the part ends at 100 when visible and
// at -50 when hidden. A null group or rect just drops its half of the motion.
void ChestRoomPanel::Slide(Engine::CanvasGroup* group, Engine::RectTransform* rect,
                           const Engine::Vector2& place, const Engine::Vector2& offset, bool visible,
                           float delay, std::array<Engine::TweenHandle, 2>& tweens)
{
    for (Engine::TweenHandle& tween : tweens)
    {
        tween.Cancel();
    }
    if (group)
    {
        tweens[0] =
            FadeTo(*group, visible ? 1.0f : 0.0f, kSlideSeconds).Delay(delay).Ease(Engine::Easing::OutQuad);
    }
    if (rect)
    {
        tweens[1] = MoveTo(*rect, visible ? place : place + offset, kSlideSeconds)
                        .Delay(delay)
                        .Ease(Engine::Easing::OutBack);
    }
}

void ChestRoomPanel::SetBestRewardVisible(bool visible, float delay)
{
    Slide(m_bestRewardCanvasGroup.Get(), m_bestRewardRectTfm.Get(), m_bestRewardAnchorPos,
          {0.0f, kSlideOffset}, visible, delay, m_bestRewardTweens);
}

void ChestRoomPanel::SetKeysVisible(bool visible, float delay)
{
    Slide(m_keyContainerCanvasGroup.Get(), m_keyContainerRectTfm.Get(), m_KeyContainerPos,
          {0.0f, -kSlideOffset}, visible, delay, m_keysTweens);
}

// Clicks are switched at once although the fade takes half a second, so buttons on their way out
// no longer react.
void ChestRoomPanel::SetBtnVisible(bool visible, float delay)
{
    if (Engine::CanvasGroup* group = m_btnContainerCanvasGroup.Get())
    {
        group->interactable = visible;
    }
    Slide(m_btnContainerCanvasGroup.Get(), m_btnContainerRectTfm.Get(), m_btnContainerPos,
          {0.0f, -kSlideOffset}, visible, delay, m_btnTweens);
}

// Icon i is shown while i is below m_remainingKeys, so keys vanish from the highest index down:
// after the first of three taps, 2 remain and icon 2 shrinks. The same call grows the icons back
// when a new set is granted.
void ChestRoomPanel::UpdateKeysDisplay()
{
    for (std::size_t i = 0; i < m_keyRectTfmArray.size() && i < m_keyTweenerArray.size(); ++i)
    {
        m_keyTweenerArray[i].Cancel();
        if (Engine::RectTransform* key = m_keyRectTfmArray[i].Get())
        {
            const float scale = static_cast<int>(i) < m_remainingKeys ? 1.0f : 0.0f;
            m_keyTweenerArray[i] =
                Engine::Tween::Scale(key->transform(), scale, 0.5f).Ease(Engine::Easing::Linear);
        }
    }
}

// Passing true does not reopen a chest that was already revealed, so the same call serves the
// entrance and the second set of keys.
void ChestRoomPanel::SetChestInteractable(bool interactable)
{
    for (const Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
    {
        if (chest)
        {
            chest->SetInteractable(interactable && !chest->isRevealed());
        }
    }
}

void ChestRoomPanel::ChestBehaviourClicked(ChestBehaviour& chest)
{
    // The other chests' buttons stay active during a reward step, so CanClick() is what keeps a
    // second tap from spending a key before OnKeyUsed allows it.
    if (!CanClick() || m_remainingKeys <= 0 || chest.isRevealed())
    {
        return;
    }
    // These are the live counters. In the saved room the chest stays closed and its key unspent
    // until SpendSavedKeyOn runs, so a room reopened after a stop in between still has both.
    --m_remainingKeys;
    ++m_usedKeys;
    // The keys are gone as soon as a chest opens, even if the game stops before its reward step ends.
    gameData().SetKeyCount(0);
    UpdateKeysDisplay();
    chest.Reveal();
    if (chest.isBestReward())
    {
        if (Engine::Image* check = m_bestRewardCheck.Get())
        {
            check->SetEnabled(true);
        }
    }
    // Has to come before the routine starts: its coin path reaches OnKeyUsed without waiting, and
    // that lets taps through again. Blocking afterwards could leave the room locked.
    SetCanClick(false);
    StartRoutine(ChestRewardRoutine(&chest));
}

// The two rewards free the next tap at different times. For a skin, OnKeyUsed waits until the
// popup closes; for coins it runs at once, and the money follows half a second later.
Engine::Routine ChestRoomPanel::ChestRewardRoutine(Engine::Ref<ChestBehaviour> chest)
{
    if (!chest)
    {
        OnKeyUsed(false);
        co_return;
    }
    if (chest->rewardType() == RewardType::ITEM)
    {
        co_await Engine::Seconds{kSkinPopupDelaySeconds};
        // The chest may be gone after the wait, so it is tested again. Without a skin the routine
        // still calls OnKeyUsed, because taps would otherwise stay blocked.
        const UnlockableContent* skin = chest ? chest->skin() : nullptr;
        if (skin)
        {
            m_itemChestIndex = ChestIndex(*chest);
            ClaimSkin(*skin);
        }
        else
        {
            OnKeyUsed(true);
        }
        co_return;
    }
    // Amounts from quick taps are pooled: chests of 50 and 100 opened within half a second are
    // credited as 150 when the first wait ends, and the second wait finds 0 and does nothing. The
    // clamp to 0 matters because a negative amount would turn into a huge unsigned one.
    m_pendingCoins += static_cast<std::uint64_t>(std::max(chest->coins(), 0));
    m_pendingCoinChests.push_back(ChestIndex(*chest));
    OnKeyUsed(false);
    co_await Engine::Seconds{kCoinCreditDelaySeconds};
    CreditPendingCoins();
}

// Called from the reward routine, OnDisable and EndVisit, whichever comes first; the later calls
// find 0 and return.
void ChestRoomPanel::CreditPendingCoins()
{
    if (m_pendingCoins == 0)
    {
        return;
    }
    const std::uint64_t coins = m_pendingCoins;
    // Emptied before the currency is added, so a call that came back here meanwhile could not
    // credit the same coins twice.
    m_pendingCoins = 0;
    // The coins and the chests they came from reach the file in one write.
    for (const std::size_t index : m_pendingCoinChests)
    {
        SpendSavedKeyOn(index);
    }
    m_pendingCoinChests.clear();
    ApplicationManager::AddSoftCurrency(coins);
    ApplicationManager::SaveGameDatasNow();
}

void ChestRoomPanel::ClaimSkin(const UnlockableContent& skin)
{
    // Set before the popup is opened, because without a popup OnCloseItemPopUp is called directly
    // and ignores any call made while this flag is false.
    m_waitingForItemPopup = true;
    AUIManager* ui = UIManager();
    ItemUnlockPopup* popup = ui ? ui->OpenPopup<ItemUnlockPopup>(0.0f, false) : nullptr;
    if (!popup)
    {
        OnCloseItemPopUp();
        return;
    }
    // A simple claim with the auto-equip tick on; the next key waits for the popup to close.
    popup->Init(ClaimType::Shop, &skin, ui, false, true);
    m_itemPopup = popup;
    popup->onClosed.Add<&ChestRoomPanel::OnCloseItemPopUp>(this);
}

// Reached when the popup closes, or straight from ClaimSkin when none opened. Removing the
// listener and clearing the flag make one claim count once. The chest is marked opened here and
// not at the tap; if the game stops after the skin is owned but before this point, RestoreDeal
// finds an owned skin in an unmarked chest and spends the key then.
void ChestRoomPanel::OnCloseItemPopUp()
{
    if (ItemUnlockPopup* popup = m_itemPopup.Get())
    {
        popup->onClosed.Remove<&ChestRoomPanel::OnCloseItemPopUp>(this);
    }
    m_itemPopup = nullptr;
    if (!m_waitingForItemPopup)
    {
        return;
    }
    m_waitingForItemPopup = false;
    SpendSavedKeyOn(m_itemChestIndex);
    ApplicationManager::SaveGameDatasNow();
    OnKeyUsed(true);
}

// Decides what follows a reward. With keys left, taps are let through again. With none left, 3
// used and ads enabled, the buttons slide in. With 6 used, or ads disabled, the room leaves by
// itself: after 1 s for a skin, or after the counter time plus 0.7 s for coins, so a counter time
// of 2 s gives 2.7 s.
void ChestRoomPanel::OnKeyUsed(bool lastChestIsItem)
{
    gameData().SetKeyCount(0);
    m_canQuit = m_remainingKeys <= 0;
    const Engine::CanvasGroup* keys = m_keyContainerCanvasGroup.Get();
    if (m_remainingKeys > 0)
    {
        if (keys && keys->alpha == 0.0f)
        {
            SetKeysVisible(true, 0.0f);
        }
        SetCanClick(true);
        return;
    }
    SetChestInteractable(false);
    const GameConfig& config = gameConfig();
    if (m_usedKeys > kMaxUsedKeysBeforeLeaving || !config.application.enableAds)
    {
        // After coins, long enough for the currency bar to finish counting them.
        QuitPanel(lastChestIsItem ? 1.0f : config.ui.defaultCounterGainTimer + 0.7f);
        return;
    }
    SetBtnVisible(true, 0.0f);
    if (keys && keys->alpha == 1.0f)
    {
        SetKeysVisible(false, 0.0f);
    }
    SetCanClick(true);
}

void ChestRoomPanel::OnRewardedKeysButtonClicked()
{
    // Offered once, with every key spent; the button's group stops taking clicks as it slides out.
    if (!CanClick() || m_remainingKeys > 0 || m_usedKeys > kMaxUsedKeysBeforeLeaving)
    {
        return;
    }
    // m_usedKeys is left as it is, and that is what limits the offer to one time: three more keys
    // raise it from 3 to 6, past the limit of 5.
    m_remainingKeys = kKeysPerVisit;
    m_canQuit = false;
    GameDatas& datas = gameData();
    if (std::optional<ChestRoomSave> room = datas.chestRoom())
    {
        room->remainingKeys = kKeysPerVisit;
        datas.SetChestRoom(std::move(room));
        ApplicationManager::SaveGameDatasNow();
    }
    UpdateKeysDisplay();
    SetChestInteractable(true);
    SetBtnVisible(false, 0.0f);
    SetKeysVisible(true, 0.0f);
}

// The test matters for repeated clicks: QuitPanel(float) blocks taps first, so a second click
// while the room is leaving does not start another fade.
void ChestRoomPanel::QuitPanel()
{
    if (!CanClick())
    {
        return;
    }
    QuitPanel(0.0f);
}

// Can run twice in one leave, from QuitPanel and again from OnFadeInComplete. The second run has
// no pending coins left and clears a room that is already empty.
void ChestRoomPanel::EndVisit()
{
    CreditPendingCoins();
    gameData().SetChestRoom(std::nullopt);
    ApplicationManager::SaveGameDatasNow();
}

void ChestRoomPanel::QuitPanel(float delay)
{
    SetCanClick(false);
    // The player said no to more keys: the room is not offered again. Leaving by itself ends the visit
    // once the fade covers the room, after the last coins have counted up.
    if (delay == 0.0f)
    {
        EndVisit();
    }
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    // The callback runs later, when the room may no longer exist, so it holds a Ref and tests it
    // instead of capturing this.
    Engine::Ref<ChestRoomPanel> self = this;
    ui->OpenPanelWithFade<MainPanel>(
        [self]
        {
            if (ChestRoomPanel* room = self.Get())
            {
                room->OnFadeInComplete();
            }
        },
        {.showDelay = delay});
}

// For a delayed leave this is the first EndVisit, so the saved room stays in place until the fade
// is complete. For a leave by the button it was already cleared.
void ChestRoomPanel::OnFadeInComplete()
{
    EndVisit();
    if (GameManager* game = GameManager::Instance())
    {
        game->SetTargetLevelAndLoadLevel();
    }
}

ChestRoomPanel* ChestRoomPanel::Build(const ScreenLayout& layout)
{
    auto* room = layout.root()->Add<ChestRoomPanel>();
    room->BindBlocker(layout);
    layout.Bind("m_introKeyCanvasGroup", room->m_introKeyCanvasGroup);
    layout.BindList("m_introKeyArray", room->m_introKeyArray);
    // The same element is bound twice, once as a canvas group for the fade and once as a rect for
    // the slide. The key row and the button container below are bound in the same way.
    layout.Bind("m_bestRewardRectTfm", room->m_bestRewardCanvasGroup);
    layout.Bind("m_bestRewardRectTfm", room->m_bestRewardRectTfm);
    layout.Bind("m_bestRewardCheck", room->m_bestRewardCheck);
    layout.Bind("m_coinsRewardHolder", room->m_coinsRewardHolder);
    layout.Bind("m_coinsRewardText", room->m_coinsRewardText);
    layout.Bind("m_skinRewardHolder", room->m_skinRewardHolder);
    layout.Bind("m_skinRewardImage", room->m_skinRewardImage);
    layout.Bind("m_chestBannerRctTfm", room->m_chestBannerRctTfm);
    // The order of this list gives the chest index used in the saved room, so a changed order
    // would put saved rewards and opened marks on other chests.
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

} // namespace Orvane
