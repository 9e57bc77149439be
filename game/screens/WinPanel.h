#pragma once
// The screen after every won level: the level number, the level's coins counted up, the item unlock
// gauge, then the ways to collect: plain, multiplied by the needle of the multiplier gauge (a free
// multiplied collect is offered once per player), five-fold for subscribers, and a no-thanks button
// that shows up late. Collecting credits the coins (the currency bar counts them in) while the pressed
// button counts its amount down; then the chest room when three keys are held, else the menu behind a
// fade that loads the next level. Video buttons grant at once: there is no advertisement network.
// Above the coins, the win's stars fill their slots one after another (the level's time against its
// par beneath, "NEW BEST!" when they beat the level's best), and the payout's lines count up: the
// level's earning, the coins picked up and the star bonus, whose sum every collect pays.
//
//   auto* win = ui.OpenPanel<WinPanel>();
//   win->Init();   // the level just won: its coins, the gauge, which buttons show

#include "engine/event/Subscriptions.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/data/UnlockableContent.h"
#include "game/gameplay/LevelScore.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvane
{

class ScreenLayout;
class CurrencyCounter;
class ItemUnlockGauge;
class RewardGaugeMultiplier;

class WinPanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. Its timings are the layout's tuning.
    static WinPanel* Build(const ScreenLayout& layout);

    /// The subscriber's collect is worth this many times the level's coins.
    static constexpr std::int64_t kVIPMultiplier = 5;

    // Designer-set fields.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::CanvasParticles> m_burstPS;
    Engine::Ref<Engine::Text> m_levelText;
    std::vector<Engine::Ref<MoveAndFadeRectTransform>> m_otherContainerDisplayArray;
    float m_otherContainerDisplayShowDelay = 0.5f;
    float m_otherContainerDisplayFrq = 0.15f;
    std::vector<Engine::Ref<CurrencyCounter>> m_counterDisplayArray;
    float m_counterDisplayShowDelay = 0.5f;
    float m_counterDisplayFrq = 0.15f;
    bool m_currencyGainCounterUseTweenInAdditionToAnimatorShow = false;
    Engine::Ref<CurrencyCounter> m_currencyGainCounterDisplay;
    float m_currencyGainCounterShowDelay = 0.5f;
    bool m_itemGaugeUseTweenInAdditionToAnimatorShow = true;
    Engine::Ref<MoveAndFadeRectTransform> m_itemUnlockGaugeMoveAndFade;
    /// The gauge; its object's active state says whether it takes part in this win.
    Engine::Ref<ItemUnlockGauge> m_itemUnlockManager;
    /// The previewed skin's name on the gauge (optional).
    Engine::Ref<Engine::Text> m_itemUnlockNameTxt;
    float m_itemGaugeShowDelay = 2.0f;
    float m_itemGaugeUpdateDelay = 2.0f;
    bool m_itemGaugeHideOnFinish = true;
    float m_btnContainerShowDelay = 1.5f;
    Engine::Ref<MoveAndFadeRectTransform> m_btnContainerMove;
    bool m_showSimpleCollectOnly = false;
    Engine::Ref<PushButton> m_normalCollectBtn;
    Engine::Ref<PushButton> m_RVMultiplyCollectBtn;
    Engine::Ref<PushButton> m_FakeRVMultiplyCollectBtn;
    Engine::Ref<PushButton> m_VIPCollectBtn;
    Engine::Ref<PushButton> m_noThanksBtn;
    Engine::Ref<RewardGaugeMultiplier> m_RVMultiplierManager;
    std::vector<Engine::Ref<Engine::CanvasGroup>> m_RVMultiplierInnerBlackVeilArray;

    // --- Stars, time and payout lines ---
    /// The filled star of each slot, shown as it is earned; the slot's grey star lies under it.
    std::array<Engine::Ref<Engine::RectTransform>, kMaxLevelStars> m_starFills;
    /// The level's time and par, "0:42 / PAR 0:50" (optional).
    Engine::Ref<Engine::Text> m_timeText;
    /// "NEW BEST!", popped in after the stars when they beat the level's best (optional).
    Engine::Ref<Engine::RectTransform> m_newBestBadge;
    /// The payout's lines in order: the level's earning, the coins picked up, the star bonus; each a row
    /// slid in and its amount counted up (optional).
    std::array<Engine::Ref<MoveAndFadeRectTransform>, 3> m_payoutRows;
    std::array<Engine::Ref<CurrencyCounter>, 3> m_payoutCounters;
    /// Seconds between two stars, and between two payout lines.
    float m_starPopInterval = 0.3f;
    float m_payoutLineInterval = 0.25f;

    /// Prepares the panel for the level just won; called right after opening it.
    void Init();

    void OnClickCollect();
    void OnClickRVMultiplyCollect();
    void OnClickFakeRVMultiplyCollect();
    void OnClickVIPCollect();
    void OnClickNoThanks();

    void OnUnlockGaugeFinished(bool completed);
    void OnRVMultiplyIndexUpdate();
    void OnRVMultiplyInteractableChange(bool interactable);

    /// The chest room with three keys, else the menu behind a fade that loads the next level.
    void OpenNextPanel();
    void OnFadeInComplete();

    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;

    /// What the win pays before any multiplier (the payout's total), as Init read it.
    std::int32_t collectedCurrency() const { return m_collectedCurrency; }
    /// The win's score as Init read it from the level; empty for a level won without one.
    const std::optional<LevelResult>& levelResult() const { return m_levelResult; }
    /// Stars filled so far in this show.
    int starsShown() const { return m_starsShown; }
    /// "0:42 / PAR 0:50"; the time alone without a par.
    static std::string TimeLine(float playSeconds, float parSeconds);
    /// The skin the gauge previews (null when nothing is left to unlock); kept from win to win.
    const UnlockableContent* currentGaugeUnlockableReward() const { return m_currentGaugeUnlockableReward; }
    bool hasCollectedRVReward() const { return m_hasCollectedRVReward; }
    bool showChestRoomPanelOnHide() const { return m_showChestRoomPanelOnHide; }
    bool showBonusCardPanelOnHide() const { return m_showBonusCardPanelOnHide; }

    /// Adds `amount` coins to the saved total and to the lifetime collect, each stopping at its
    /// largest value.
    static void CreditCollect(std::uint64_t amount);

protected:
    void OnCreate() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;

    /// Opens the chest room; false while the game has none, so the menu follows instead.
    virtual bool OpenChestRoomPanel();
    /// Opens the bonus cards; false when there is no UI manager, so the menu follows instead.
    virtual bool OpenBonusCardsPanel();

private:
    /// True once a win: the first press of a collect or no thanks takes the win's coins, every later
    /// one finds clicks blocked or the collect taken.
    bool TakeCollect();
    void ChooseButtons();
    void StartButtonReveal();
    /// With the switch on, a full gauge offers its previewed skin in the item unlock popup; the
    /// buttons come in once it has closed. False when there is nothing to offer.
    bool OfferGaugeReward();
    /// The gauge's prize is settled (claimed or declined): the gauge starts again from 0.
    static void SettleGaugeReward();
    Engine::Routine ButtonReveal();
    /// Fills the earned stars one after another, then pops the new best badge.
    Engine::Routine ShowStars();
    /// Slides the payout's lines in one after another, each counting up its amount.
    Engine::Routine ShowPayoutLines();
    void ResetStarsAndPayout();
    /// A pop: from nothing to full size with an overshoot.
    static void PopIn(Engine::RectTransform& rect);
    Engine::Routine ShowLater(Engine::Ref<Engine::SceneObject> object, float delaySeconds);
    Engine::Routine CollectRoutine(std::uint64_t amount, Engine::Ref<PushButton> button);
    Engine::Routine NoThanksRoutine();
    void StartMultipliedCollect(const Engine::Ref<PushButton>& button);
    std::uint64_t MultipliedAmount() const;
    void SetVeilsAlpha(float alpha);
    static void Show(const Engine::Ref<PushButton>& button, bool visible);
    static bool IsShown(const Engine::Ref<PushButton>& button);

    const UnlockableContent* m_currentGaugeUnlockableReward = nullptr;
    std::int32_t m_collectedCurrency = 0;
    bool m_hasCollectedRVReward = false;
    bool m_showChestRoomPanelOnHide = false;
    bool m_showBonusCardPanelOnHide = false;
    float m_collectDuration = 1.5f;
    /// A collect (or no thanks) of this win has started; Init clears it.
    bool m_collectStarted = false;
    Engine::RoutineHandle m_revealRoutine;
    std::optional<LevelResult> m_levelResult;
    int m_starsShown = 0;
    /// Plays the star's chime (group "Sfx").
    Engine::Ref<Engine::AudioSource> m_starSound;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
