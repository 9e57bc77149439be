#pragma once
// The chest room, opened by the win panel when the player holds three keys: nine closed chests, one
// of them holding the best reward (a skin when one can still be won, else the largest coin amount),
// announced above the grid. Each tap on a closed chest spends a key and opens it; coins are credited
// and a skin is claimed through the item unlock popup. With the keys spent the player may take three
// more keys once (the rewarded-keys button grants them at once: there is no advertisement network) or
// leave; leaving fades to the menu and loads the next level. The saved key count drops to 0 with the
// first chest opened. The deal, the chests whose rewards were given and the keys left are saved while
// the room is open, so a game stopped in the room opens the same room at its next launch.
//
//   auto* room = ui.OpenPanel<ChestRoomPanel>({.closeAndOpenSimultaneous = false});
//   room->Init();   // the room deals itself each time it is enabled

#include "engine/event/Subscriptions.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/data/SavedDatas.h"
#include "game/screens/ChestBehaviour.h"
#include "game/screens/ChestIntroKey.h"
#include "game/screens/ItemIcons.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane
{

class ScreenLayout;
struct UnlockableContent;
class ItemUnlockPopup;
class GameConfig;
class GameDatas;

class ChestRoomPanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError.
    static ChestRoomPanel* Build(const ScreenLayout& layout);

    using RewardType = ChestRewardType;

    // Designer-set fields, all required.
    Engine::Ref<Engine::CanvasGroup> m_introKeyCanvasGroup;
    std::vector<Engine::Ref<ChestIntroKey>> m_introKeyArray;
    Engine::Ref<Engine::CanvasGroup> m_bestRewardCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_bestRewardRectTfm;
    /// Shown on the announcement once the best chest is opened.
    Engine::Ref<Engine::Image> m_bestRewardCheck;
    Engine::Ref<Engine::SceneObject> m_coinsRewardHolder;
    Engine::Ref<Engine::Text> m_coinsRewardText;
    Engine::Ref<Engine::SceneObject> m_skinRewardHolder;
    Engine::Ref<ItemIconView> m_skinRewardImage;
    /// Grows from no height to its authored height during the intro.
    Engine::Ref<Engine::RectTransform> m_chestBannerRctTfm;
    /// The chests in grid order (9).
    std::vector<Engine::Ref<ChestBehaviour>> m_chestBehaviours;
    Engine::Ref<Engine::CanvasGroup> m_keyContainerCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_keyContainerRectTfm;
    /// The three key icons of the key display.
    std::vector<Engine::Ref<Engine::RectTransform>> m_keyRectTfmArray;
    Engine::Ref<Engine::CanvasGroup> m_btnContainerCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_btnContainerRectTfm;
    Engine::Ref<PushButton> m_rewardedKeysButton;
    Engine::Ref<PushButton> m_noThanksBtn;

    /// Nothing to do: the room prepares itself each time its object is enabled.
    void Init() {}
    /// True when the saved data holds a room left with something still to take (keys, or the offer of
    /// three more); a saved room with nothing left is forgotten here.
    static bool HasRoomToResume(GameDatas& datas, const GameConfig& config);
    /// The back key does nothing in the room.
    bool OnBackAction() override { return false; }

    /// A chest's click: spends a key and opens it, unless clicks are blocked, no key is left or the
    /// chest is already open.
    void ChestBehaviourClicked(ChestBehaviour& chest);
    /// Three more keys, once per visit, when the keys are spent.
    void OnRewardedKeysButtonClicked();
    /// Leaves at once (the no-thanks button).
    void QuitPanel();
    /// Fades to the menu after `delay` seconds and loads the next level behind the cover.
    void QuitPanel(float delay);

    /// Deals the chests: the best reward placed at random, the coin list drawn without replacement.
    void InitChests();
    /// false: no chest takes clicks; true: every closed chest does.
    void SetChestInteractable(bool interactable);
    /// Each key icon grows to full size when it stands for a key left, else shrinks away.
    void UpdateKeysDisplay();
    /// The room's hidden state before its intro (not the base's container reset).
    void ResetRoomToHiddenValue();
    void SetBtnVisible(bool visible, float delay);
    void SetKeysVisible(bool visible, float delay);
    void SetBestRewardVisible(bool visible, float delay);

    // Run-time state, read by tests and the state dump.
    RewardType bestRewardType() const { return m_bestRewardType; }
    /// The skin of the best chest, or nullptr for a coin best reward.
    const UnlockableContent* winnable() const { return m_winnable; }
    std::int32_t remainingKeys() const { return m_remainingKeys; }
    std::int32_t usedKeys() const { return m_usedKeys; }
    bool canQuit() const { return m_canQuit; }
    std::int32_t chestBiggestGemReward() const { return m_chestBiggestGemReward; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;

private:
    void OnKeyUsed(bool lastChestIsItem);
    /// Shows the best reward above the grid, from m_winnable.
    void ShowBestReward();
    /// Deals the chests as the saved room has them; false (nothing changed for good) when the save
    /// does not fit this room.
    bool RestoreDeal(const ChestRoomSave& room);
    /// The deal as it is now, every chest closed, with the keys of a fresh visit.
    ChestRoomSave SaveDeal() const;
    /// Marks chest `index` of the saved room as given and spends one of its saved keys.
    void SpendSavedKeyOn(std::size_t index);
    std::size_t ChestIndex(const ChestBehaviour& chest) const;
    /// Pays what is still pending and forgets the saved room, written at once.
    void EndVisit();
    void OnCloseItemPopUp();
    /// Hands the skin of an opened chest to the player; OnCloseItemPopUp follows once it is claimed.
    void ClaimSkin(const UnlockableContent& skin);
    void OnFadeInComplete();
    Engine::Routine ChestRewardRoutine(Engine::Ref<ChestBehaviour> chest);
    void CreditPendingCoins();
    /// Fades `group` and moves `rect` between `place` and `place + offset` over 0.5 s after `delay`.
    void Slide(Engine::CanvasGroup* group, Engine::RectTransform* rect, const Engine::Vector2& place,
               const Engine::Vector2& offset, bool visible, float delay,
               std::array<Engine::TweenHandle, 2>& tweens);

    RewardType m_bestRewardType = RewardType::NONE;
    const UnlockableContent* m_winnable = nullptr;
    std::int32_t m_remainingKeys = 3;
    std::int32_t m_usedKeys = 0;
    bool m_canQuit = false;
    std::int32_t m_chestBiggestGemReward = 0;
    /// Coins of an opened chest not yet credited (credited at once if the room closes first), and the
    /// chests they come from.
    std::uint64_t m_pendingCoins = 0;
    std::vector<std::size_t> m_pendingCoinChests;
    /// The skin chest whose popup is open.
    std::size_t m_itemChestIndex = 0;
    bool m_waitingForItemPopup = false;
    /// The popup claiming the last skin chest, while it is open.
    Engine::Ref<ItemUnlockPopup> m_itemPopup;

    Engine::Vector2 m_bannerSizeDelta = Engine::Vector2::Zero();
    Engine::Vector2 m_bestRewardAnchorPos = Engine::Vector2::Zero();
    Engine::Vector2 m_btnContainerPos = Engine::Vector2::Zero();
    Engine::Vector2 m_KeyContainerPos = Engine::Vector2::Zero();
    std::array<Engine::TweenHandle, 3> m_keyTweenerArray;
    std::array<Engine::TweenHandle, 2> m_bestRewardTweens;
    std::array<Engine::TweenHandle, 2> m_keysTweens;
    std::array<Engine::TweenHandle, 2> m_btnTweens;
    Engine::TweenHandle m_introFadeTween;
    Engine::TweenHandle m_bannerTween;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
