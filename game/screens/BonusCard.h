#pragma once
// One of the three bonus cards on the table after a won level: face down and bobbing until the player
// taps it, then turned over (its scale x goes through 0 and the faces swap) to show what it holds, a
// skin or an amount of coins. The chosen card flies to the middle of the screen; the others can be
// taken afterwards through the button under them. The card only says what happened through its static
// events; the panel (BonusCardsPanel.h) decides.
//
//   card.rewardType = BonusCard::ECardRewardType::SMALL_SOFT;
//   card.gemValue = 60;
//   card.SimpleFlipCard();        // "+60" on both amount texts, the coin face up
//
// The card's animator (content/ui/animations/bonusCards.json) plays the bool "loopBounce" and the
// triggers "Bounce", "Flip" and "Zoom"; the zoom clip calls OnZoomFinishedAE at its end.

#include "engine/event/Subscriptions.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/screens/ItemIcons.h"
#include "game/ui/PushButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

class ScreenLayout;
struct UnlockableContent;

class BonusCard : public Engine::Component
{
public:
    /// Puts card `index` on the element `card` of the bonus cards' layout and binds its parts below it.
    static BonusCard* Build(const ScreenLayout& layout, const std::string& card, int index);

    /// What a card holds; also the index of its front face and of the panel's reveal burst.
    enum class ECardRewardType : std::int32_t
    {
        ITEM = 0,
        SMALL_SOFT = 1,
        BIG_SOFT = 2,
    };

    // The events every card of the current runtime raises.
    /// A face-down card was tapped, with its index.
    static Engine::Event<int>& onClickAndRevealAction();
    /// A card's extra-card button was tapped.
    static Engine::Event<BonusCard*>& onTryGetFreeRVAction();
    /// A card finished its zoom animation.
    static Engine::Event<>& onCardZoomFinishedAction();

    // Designer-set fields. The main button, the card body, its place, its animator, the extra-card
    // button and the item's icon are required; the item's name text is optional.
    std::int32_t m_btnIndex = 0;
    Engine::Ref<PushButton> m_mainCardPushBtn;
    /// Front faces for ITEM, SMALL_SOFT, BIG_SOFT.
    std::vector<Engine::Ref<Engine::SceneObject>> m_frontFaceGOArray;
    /// The item face's disc, and the item's icon on it.
    Engine::Ref<Engine::Image> m_itemImg;
    Engine::Ref<ItemIconView> m_itemIcon;
    Engine::Ref<Engine::Text> m_itemNameTxt;
    /// The first two show the amount.
    std::vector<Engine::Ref<Engine::Text>> m_gemValueTxtArray;
    Engine::Ref<Engine::RectTransform> m_cardTfm;
    Engine::Ref<Engine::Animator> m_cardAnimator;
    Engine::Ref<Engine::RectTransform> m_cardParentRect;
    Engine::Ref<PushButton> m_AnotherCardFreeRVBtn;
    Engine::Ref<Engine::RectTransform> m_AnotherCardFreeRVBtnRect;

    // Run-time fields.
    ECardRewardType rewardType = ECardRewardType::SMALL_SOFT;
    /// Coins the card gives (0 for ITEM).
    std::int32_t gemValue = 0;
    bool isClaimed = false;

    /// Starts or stops the idle bobbing.
    void SetLoopBounce(bool loop);
    /// The main button's handler: announces the tap unless the card is taken.
    void OnClickToReveal();
    /// A short squash.
    void QuickBounce();
    /// Dresses the item face for `content`: its icon on the disc and its name.
    void SetItemIcon(const UnlockableContent& content);
    /// Shows the amount and the face of the reward type, then turns over while zooming.
    void FlipAndGetCard();
    /// Shows the amount and the face of the reward type, then turns over where it lies.
    void SimpleFlipCard();
    /// Zooms a card that is already face up.
    void ZoomAlreadyFlippedCard();
    /// Called by the end of the zoom animation.
    void OnZoomFinishedAE();
    /// Offers the card through its extra-card button, which slides down into place.
    void ShowRVBtn();
    /// The extra-card button's handler: announces the card unless it is taken.
    void OnClickGetFreeRV();

    /// The button's authored place (captured at creation).
    Engine::Vector2 rvBtnPos() const { return m_RVBtnPos; }
    /// "+" followed by the amount, as the amount texts show it.
    static std::string AmountText(std::int32_t amount);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void PrepareFace();
    void OnZoomFinishedEvent(const Engine::AnimationEventArgs& args);

    Engine::Vector2 m_RVBtnPos = Engine::Vector2::Zero();
    Engine::TweenHandle m_rvBtnTween;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
