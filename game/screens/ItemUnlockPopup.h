#pragma once
// The popup that offers one skin, or a coin gift when no skin is given: a claim button chosen by the
// situation (simple, video, VIP), an auto-equip tick, and a lose-it button that shows up late beside
// the video claim. Claiming unlocks (and with the tick equips) the skin or credits the gift, then
// closes. The menu opens it as the daily one-time offer; the chest room for a chest's skin.
//
//   auto* offer = ui.OpenPopup<ItemUnlockPopup>(0.0f, false);
//   offer->Init(ClaimType::Shop, datas.SelectRandomUnlockableContent(), &ui, true, false);

#include "engine/event/Subscriptions.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/data/UnlockableContent.h"
#include "game/screens/ItemIcons.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orvane
{

class ScreenLayout;
class AUIManager;
class CurrencyCounter;

class ItemUnlockPopup : public AUIPopup
{
public:
    /// Puts the popup on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError.
    static ItemUnlockPopup* Build(const ScreenLayout& layout);

    static constexpr std::size_t kClaimTypeCount = static_cast<std::size_t>(ClaimType::COUNT);
    using ButtonNames = std::array<std::string, kClaimTypeCount>;

    // Designer-set fields; the simple claim button is required, the rest optional.
    /// Dimming image behind the dialog; its authored colour is captured at creation.
    Engine::Ref<Engine::Image> m_modalImg;
    /// The dialog body, scaled 0 -> 1 on show.
    Engine::Ref<Engine::RectTransform> m_mainContainerRectTfm;
    Engine::Easing m_showCurve = Engine::Easing::OutBack;
    Engine::Ref<Engine::CanvasParticles> m_openPS;
    /// The normal title and the one-time-offer title; exactly one is active.
    Engine::Ref<Engine::SceneObject> m_classicTitleGO;
    Engine::Ref<Engine::SceneObject> m_oneTimeOfferTitleGO;
    /// The skin's icon; its object is active only when a skin is offered.
    Engine::Ref<ItemIconView> m_icon;
    /// The skin's name (optional), shown with the picture.
    Engine::Ref<Engine::Text> m_itemNameTxt;
    /// The coin gift; active only when no skin is offered.
    Engine::Ref<Engine::SceneObject> m_softCurrencyContainer;
    Engine::Ref<CurrencyCounter> m_softCounter;
    Engine::Ref<Engine::CanvasParticles> m_claimPS;
    Engine::Ref<PushButton> m_autoEquipBtn;
    /// The tick: active means the claimed skin is equipped too.
    Engine::Ref<Engine::SceneObject> m_tickAutoEquipGO;
    Engine::Ref<PushButton> m_claimRVBtn;
    Engine::Ref<PushButton> m_simpleClaimBtn;
    Engine::Ref<PushButton> m_claimVIPBtn;
    Engine::Ref<PushButton> m_loseItBtn;
    /// The pictures on the video claim and on the plain claim (optional): a daily gift claimed with the
    /// video button shows the plain claim's gift picture, since no video comes with a gift.
    Engine::Ref<Engine::Text> m_claimRVIcon;
    Engine::Ref<Engine::Text> m_simpleClaimIcon;

    /// Raised once when the player claims an offered skin, after it is unlocked and before the claim is
    /// written: what a listener changes in the saved data goes into the same write. Cleared on close.
    Engine::Event<> onClaim;
    /// Raised once when the player declines the offer. Cleared on close.
    Engine::Event<> onLose;

    /// Prepares the offer; called right after OpenPopup. `content` null offers the coin gift.
    virtual void Init(ClaimType popupType, const UnlockableContent* content, AUIManager* uiManager,
                      bool isOneTimeOffer, bool noRVClaim);
    /// Grants the offer (unlock and maybe equip, or the coins) and closes after a short delay.
    virtual void GetRewards();
    /// Declines: closes at once, nothing granted.
    virtual void OnClickLoseBtn();
    void OnClickEquipBtn();
    /// The video claim: grants at once (there is no advertisement network).
    void OnClickClaimBtn();
    void OnClickSimpleOrVIPClaimBtn();

    bool AutoEquip() const;
    void SetAutoEquip(bool autoEquip);

    void ResetToHiddenValue() override;

    ClaimType claimType() const { return m_claimType; }
    std::int32_t unlockableContentId() const { return m_unlockableContentId; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }
    /// The object names of the buttons, one per claim type.
    const ButtonNames& autoEquipBtnNames() const { return m_autoEquipBtnNames; }
    const ButtonNames& claimBtnNames() const { return m_claimBtnNames; }
    const ButtonNames& claimRVBtnNames() const { return m_claimRVBtnNames; }
    const ButtonNames& claimVIPBtnNames() const { return m_claimVIPBtnNames; }
    const ButtonNames& loseItBtnNames() const { return m_loseItBtnNames; }

    /// "Shop", "RV", "Tournament", "Mission", "Premium", "VIP".
    static const char* ClaimTypeName(ClaimType type);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void BuildButtonNames();
    /// The lose-it button's delayed appearance, started at once or, for a popup still in the queue,
    /// when it comes up.
    void StartLoseItLater();
    Engine::Routine ShowLoseItLater();
    void PunchScale(Engine::Transform& target);
    void OnClickLoseBtnSlot() { OnClickLoseBtn(); }

    ClaimType m_claimType = ClaimType::Shop;
    std::int32_t m_unlockableContentId = -1;
    UnlockableContentType m_unlockItemType = UnlockableContentType::TYPE1;
    Engine::Color m_modalColor{0.0f, 0.0f, 0.0f, 0.6f};
    Engine::TweenHandle m_itemScaleTween;
    Engine::TweenHandle m_modalTween;
    Engine::TweenHandle m_containerTween;
    ModalDialogParts Dialog();
    ButtonNames m_autoEquipBtnNames;
    ButtonNames m_claimBtnNames;
    ButtonNames m_claimRVBtnNames;
    ButtonNames m_claimVIPBtnNames;
    ButtonNames m_loseItBtnNames;
    /// The video claim's authored picture, put back when the popup offers something other than a gift.
    std::string m_claimRVGlyph;
    Engine::Ref<AUIManager> m_uiManager;
    Engine::RoutineHandle m_loseItRoutine;
    bool m_loseItPending = false;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
