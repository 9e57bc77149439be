#pragma once
// One item button of the shop: the item's icon and its state (owned, equipped, locked and how it is
// obtained: coins, a video, VIP), equips an owned item on a tap, unlocks a video item at once (no video
// is played), sends a VIP item to the VIP offer (a subscriber claims it with a tap instead), and plays
// the unlock animation that also ends the shop's random unlock. The shop makes the buttons of the pages
// on show from a template and destroys them with their page. All live buttons of a runtime share four
// events, through which they refresh together and talk to the shop.
//
//   SkinBtn* btn = makeSkinBtn(&row->transform());
//   btn->SetButtonInfo(content, uiManager);   // once, right after creating it
//   btn->StartRoutine(btn->UnlockCR());       // the shop's random unlock, once it owns the item

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/data/UnlockableContent.h"
#include "game/screens/ItemIcons.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/ui/PushButton.h"

namespace Orvane
{

class ScreenLayout;
class MainSceneUIManager;

class SkinBtn : public Engine::Component
{
public:
    /// Puts a button on the root of a built SkinBtn layout and binds its parts.
    static SkinBtn* Build(const ScreenLayout& layout);

    // Designer-set fields.
    Engine::Ref<PushButton> m_pushBtn;
    Engine::Ref<Engine::RectTransform> rectTransform;
    /// The item's picture.
    Engine::Ref<ItemIconView> m_icon;
    Engine::Ref<Engine::SceneObject> m_selector;
    Engine::Ref<Engine::SceneObject> m_infoContainer;
    Engine::Ref<Engine::SceneObject> m_lockContainer;
    Engine::Ref<Engine::SceneObject> m_rvCache;
    Engine::Ref<Engine::SceneObject> m_trophyCache;
    Engine::Ref<Engine::SceneObject> m_missionContainer;
    Engine::Ref<Engine::SceneObject> m_premiumContainer;
    Engine::Ref<Engine::SceneObject> m_VIPContainer;
    Engine::Ref<Engine::SceneObject> m_unlockFx;
    Engine::Ref<Engine::ParticleSystem> m_unlockPS;

    /// Raised with false while an unlock animation runs, true when it ends: the shop's input.
    static Engine::Event<bool>& SetCanClickAction();
    /// Raised after every equip: every live button refreshes.
    static Engine::Event<>& UpdateAllBtnAction();
    /// Raised on a click on an effect item: the shop spawns its preview again at once.
    static Engine::Event<>& OnClickFxSkinBtn();
    /// Raised on a click on a locked VIP item by a player who is not subscribed.
    static Engine::Event<>& OnClickVIPSkinBtn();

    /// Binds the button to `content` (called once by the shop right after creating the button).
    void SetButtonInfo(const UnlockableContent& content, MainSceneUIManager* uiManager);
    /// True when the button shows `otherItem`.
    bool CompareItem(const UnlockableContent& otherItem) const { return m_content == otherItem; }
    /// True when the item is the one its type wears.
    bool IsEquiped() const;
    /// True when the player owns the item.
    bool IsUnlocked() const;
    /// The item's position in its type's catalogue, 0 when it is not there.
    int GetItemIndex() const;
    const UnlockableContent& content() const { return m_content; }
    UnlockableContentType type() const { return m_type; }
    int itemIndex() const { return m_itemIndex; }
    ClaimType claimType() const { return m_claimType; }

    void UpdateBtnStatus();
    void EquipItem(bool equip);
    void OnClickBtn();
    void OnClickRV();
    /// A subscriber's tap on a locked premium or VIP item: owns it at once and plays the unlock
    /// animation, which equips it.
    void OnClickSubscriberItem();
    /// The unlock animation: blocks the shop's input, glows, bursts, equips the item, punches the button.
    Engine::Routine UnlockCR();
    /// Starts the unlock animation.
    void StartUnlock() { StartRoutine(UnlockCR()); }
    /// Ends a running unlock animation at once as it would have ended: the item equipped, the glow off,
    /// the shop's input back. Nothing when none runs.
    void FinishUnlock();
    /// True while the unlock animation runs.
    bool isUnlocking() const { return m_unlocking; }
    /// Lights the button's glow frame, or puts it out (the shop's draw hopping over the page).
    void SetHighlighted(bool highlighted) { Show(m_unlockFx, highlighted); }
    /// Shows the item as still locked, whatever it is now (a drawn item until the draw lands on it);
    /// UpdateBtnStatus shows the truth again.
    void ShowLocked()
    {
        Show(m_infoContainer, false);
        Show(m_lockContainer, true);
        Show(m_selector, false);
    }

protected:
    void OnCreate() override;

private:
    static void Show(const Engine::Ref<Engine::SceneObject>& object, bool visible);
    bool ShowsOwnedOrCover() const;

    UnlockableContent m_content;
    UnlockableContentType m_type = UnlockableContentType::TYPE1;
    int m_itemIndex = 0;
    ClaimType m_claimType = ClaimType::Shop;
    UnlockableContentInstantiationType m_instantiateType = UnlockableContentInstantiationType::ON_CHARACTER;
    Engine::Ref<MainSceneUIManager> m_UIManager;
    bool m_subscribedToClick = false;
    bool m_unlocking = false;
    bool m_unlockEquipped = false;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
