#pragma once
// The bonus cards after some won levels: three face-down cards bob on the table; the player taps one,
// the other two turn over, and the chosen card flies to the middle and opens. Its reward (a small or a
// big amount of coins, or a skin that can be worn at once) is taken with the get button; then the other
// two are offered through their own buttons, one after the other, until all three are taken or the
// player continues. Those buttons are dressed as rewarded videos and grant at once: there is no
// advertisement network. Continuing fades to the menu and loads the next level.
//
//   auto* cards = ui.OpenPanel<BonusCardsPanel>({.closeAndOpenSimultaneous = false});
//   cards->Init();                 // nothing to do: the panel prepares itself each time it is enabled
//
// Nothing of a deal is saved; every visit deals anew (DealBonusCards).

#include "engine/event/Subscriptions.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/app/GameConfig.h"
#include "game/screens/BonusCard.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane
{

class ScreenLayout;
class GameDatas;
struct UnlockableContent;

/// What one card of a deal holds.
struct BonusCardValue
{
    BonusCard::ECardRewardType rewardType = BonusCard::ECardRewardType::SMALL_SOFT;
    /// Coins; 0 for the item.
    std::int32_t gemValue = 0;

    friend bool operator==(const BonusCardValue&, const BonusCardValue&) = default;
};

/// The three cards of one visit, by card index, and the skin placed on one of them (nullptr when no
/// skin can be drawn: that card then holds a second big amount).
struct BonusCardDeal
{
    std::array<BonusCardValue, 3> cards;
    const UnlockableContent* item = nullptr;
};

/// Deals the cards for a tap on card `tapped` (0..2), drawing from Engine::Random in this order: the
/// kind of the tapped card, the skin, the big or small choice, which other card gets the second kind,
/// then the amounts as each card is filled. The three cards always hold one skin (or a second big
/// amount when nothing is left to unlock), one big and one small amount. An empty amount list (the
/// configuration file refuses one) takes its amounts from the other list, and gives 0 when both are.
BonusCardDeal DealBonusCards(int tapped, const GameConfig::UISettings& ui, const GameDatas& datas);

class BonusCardsPanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. Makes the three cards.
    static BonusCardsPanel* Build(const ScreenLayout& layout);

    // Designer-set fields; the particles and the continue text are optional.
    Engine::Ref<Engine::RectTransform> m_bannerMaskRectTfm;
    std::array<Engine::Ref<BonusCard>, 3> m_bonusCardArray;
    Engine::Ref<Engine::RectTransform> m_zoomedCardParent;
    Engine::Ref<Engine::Image> m_zoomModal;
    /// Played when a card of that reward type opens.
    std::array<Engine::Ref<Engine::CanvasParticles>, 3> m_revealPSArray;
    Engine::Ref<Engine::CanvasParticles> m_claimPS;
    Engine::Ref<Engine::CanvasGroup> m_zoomBtnCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_zoomBtnContainerRect;
    Engine::Ref<PushButton> m_autoEquipBtn;
    Engine::Ref<Engine::SceneObject> m_autoEquipTickGO;
    Engine::Ref<PushButton> m_getBtn;
    Engine::Ref<PushButton> m_continueBtn;
    Engine::Ref<Engine::Text> m_continueBtnText;

    /// Nothing: the panel prepares itself when enabled. Called by the win screen after opening.
    void Init() {}
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    void OnShowFinished() override {}

    // Handlers.
    void OnFirstChoiceRevealed(int index);
    void OnClickGetFreeRV(BonusCard* card);
    void onCardZoomFinishedAction();
    void OnClickGetBtn();
    void OnClickContinueBtn();
    void OnClickAutoEquip();

    /// Deals the cards for a tap on card `r` and dresses them.
    void SetCardsValue(int r);

    /// The card being taken, or nullptr.
    BonusCard* currentCardSelected() const { return m_currentCardSelected.Get(); }
    /// The skin placed on one of the cards, or nullptr.
    const UnlockableContent* currentItemReward() const { return m_currentItemReward; }
    /// True once the panel is leaving for the menu.
    bool isLeaving() const { return m_leaving; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;

private:
    Engine::Routine BobbingCR();
    Engine::Routine RevealCR(BonusCard* chosen);
    Engine::Routine TakeAwayCR(Engine::Ref<BonusCard> card);
    /// Dims the table and brings `card` to the middle; `flip` turns it over on the way.
    void ZoomOnCard(BonusCard& card, bool flip);
    void ZoomOnOtherCard();
    void PlayRevealPS();
    void PlayGetPS();
    void DisableZoomBtns();
    void DisableZoomModal();
    void Continue();
    void OnFadeInComplete();
    bool AutoEquipTicked() const;
    void SetBannerHeight(float height, float seconds);

    Engine::Vector2 m_maskSizeDelta = Engine::Vector2::Zero();
    Engine::Color m_zoomModalColor;
    Engine::Color m_zoomModalClearColor;
    Engine::Vector2 m_btnGroupPos = Engine::Vector2::Zero();
    bool m_captured = false;
    Engine::Ref<BonusCard> m_currentCardSelected;
    const UnlockableContent* m_currentItemReward = nullptr;
    /// White with alpha 0: the continue text's start colour.
    Engine::Color m_tempTextColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_leaving = false;
    Engine::TweenHandle m_bannerTween;
    Engine::TweenHandle m_zoomBtnMoveTween;
    Engine::TweenHandle m_zoomBtnFadeTween;
    Engine::TweenHandle m_zoomModalFadeTween;
    Engine::TweenHandle m_cardMoveTween;
    Engine::TweenHandle m_textColorTween;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
