#pragma once
// The skin shop: one tab per content type and a VIP tab, the current tab's items as skin buttons on
// pages (a row of up to two video items, a row of up to two VIP items, a grid of coin items) that a
// swipe or the arrows turn, the random unlock for coins, free coins when the player cannot pay, and a
// live preview of the tab's look above: the boat on its turning stand in the equipped hull and outfit,
// or the equipped trail spawning on the sea, which a finger drag spins and which turns by itself again
// after a pause. The menu opens it additively over itself; its home button returns to the menu.
//
//   ui.OpenPanel<ShopPanel>({.additive = true});   // from the menu's shop button

#include "engine/event/Subscriptions.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagedView.h"
#include "game/screens/ShopParts.h"
#include "game/screens/SkinBtn.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvane
{

class ScreenLayout;
namespace InputControllers
{
class SlideArea;
}

/// One page of a tab as built from the page template: where its rows and its grid go.
struct ShopPage
{
    /// Binds the page to a built ShopPage layout.
    static ShopPage Build(const ScreenLayout& layout);

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::SceneObject> m_bigSkinBtnLineContainer;
    Engine::Ref<Engine::Transform> m_RVSkinBtnParent;
    Engine::Ref<Engine::Transform> m_VIPSkinBtnParent;
    Engine::Ref<Engine::Transform> m_gridSkinBtnParent;
};

class ShopPanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. Its templates build the tabs, pages and skin buttons
    /// from their own layouts; the count of items a page and the preview's speeds are the tuning.
    static ShopPanel* Build(const ScreenLayout& layout);

    // Designer-set fields.
    Engine::Ref<ShopPreviewContainer> m_shopPreviewContainer;
    Engine::Ref<InputControllers::SlideArea> m_slideAreaPreview;
    Engine::Ref<Engine::RectTransform> m_rawImgTfm;
    /// Automatic turning, degrees per second about each axis.
    Engine::Vector3 m_previewRotationSpeed{0.0f, 0.0f, 0.0f};
    /// Degrees of turn per unit of finger movement.
    float m_previewRotSensitivity = 1.0f;
    /// Seconds after the last finger movement before the automatic turning resumes.
    float m_autoRotDelay = 2.5f;
    /// Seconds between two spawns of an effect item in the preview.
    float m_previewFxSpawnFrq = 2.0f;
    Engine::Ref<Engine::Transform> m_tabBtnParent;
    bool m_showComingSoonTab = false;
    Engine::Ref<Engine::Transform> m_comingSoonTab;
    /// Makes a type tab, a VIP tab, a skin button, a page (the builder gives the layouts).
    std::function<ShopTabBtn*(Engine::Transform*)> m_tabBtnTemplate;
    std::function<ShopTabBtn*(Engine::Transform*)> m_vipTabBtnTemplate;
    std::function<SkinBtn*(Engine::Transform*)> m_skinBtnTemplate;
    /// Makes the VIP row's buttons, authored with their VIP cover on; the skin button template when unset.
    std::function<SkinBtn*(Engine::Transform*)> m_vipSkinBtnTemplate;
    std::function<ShopPage(Engine::Transform*)> m_pageTemplate;
    /// The pages and their dots.
    Engine::Ref<Engine::PagedView> m_pagedView;
    Engine::Ref<PushButton> m_randomBuyBtn;
    Engine::Ref<PushButton> m_freeMoneyRVBtn;
    Engine::Ref<PushButton> m_leftArrowBtn;
    Engine::Ref<PushButton> m_rightArrowBtn;
    Engine::Ref<PushButton> m_homeBtn;
    /// Coin items per page.
    int m_btnCountPerPage = 10;

    void SetCanClick(bool canClick) { AUIScreen::SetCanClick(canClick); }
    void RestartFxPreview() { m_fxTimer = 0.0f; }
    void OnClickOnVIPItemOpenVIPPopup();

    void OnClickTabBtn(int tabIndex);
    void CreateAndShowPage(int tabIndex);
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock();
    /// The free coins, unless clicks are blocked (an unlock playing, the shop closing).
    void OnClickFreeMoneyRV()
    {
        if (CanClick())
        {
            GainMoney();
        }
    }
    void GainMoney();
    void OnClickHomeBtn();
    /// Home is taken at once while an unlock plays; the other buttons follow the usual rule.
    BlockedTap OnBlockedTap(PushButton& button) override;
    /// Ends every unlock animation on the page at once (the item worn, the glow off).
    void FinishUnlocks();
    void UpdateRndBtnStatus();
    /// Puts the tabs in bar order (types, VIP, then the coming-soon tab when it is on) and lays them out.
    void RefreshTabBar();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void CreateSkinButtons();
    void DestroyBtns();
    void ReplaceCam(bool instant);
    void ResetPreviewRotAndActiveGOs();
    void UpdateInstantiatedPreviewItem(const UnlockableContent& content, bool playEquipFX);
    void ResetToHiddenValue() override;

    /// Optional: covers the tabs, the pages and the buttons below them (never the home button) while
    /// a random draw hops over the page.
    Engine::Ref<Engine::SceneObject> m_drawBlocker;
    /// True while a random draw's highlight hops over the page before it lands on the drawn item.
    bool IsDrawing() const { return m_drawTarget.Get() != nullptr; }

    // Read by tests and the state dump.
    int currentTabIndex() const { return m_currentTabIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int currentTabPageCount() const { return m_currentTabPageCount; }
    std::int32_t currentPrice() const { return m_currentPrice; }
    const std::vector<Engine::Ref<SkinBtn>>& skinBtns() const { return m_skinBtns; }
    const std::vector<Engine::Ref<ShopTabBtn>>& tabBtns() const { return m_tabBtns; }
    const std::vector<ShopTabContent>& shopTabContentArray() const { return m_shopTabContentArray; }
    /// The turntable being turned now, or null.
    Engine::Transform* currentRotTfm() const { return m_currentRotTfm.Get(); }
    float currentBlocRotTimer() const { return m_currentBlocRotTimer; }
    const UnlockableContent& currentSelectedFx() const { return m_currentSelectedFx; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;
    void OnHideFinished() override;

private:
    UnlockableContentInstantiationType InstantiationType(int tabIndex) const;
    const UnlockableContentInfo* Catalogue(int tabIndex) const;
    void ShowVipTab();
    void UpdatePageOnVIPPurchased();
    void OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& content);
    void OnPageChanged(int page);
    void TurnPreview();
    void BuildPages();
    Engine::Routine EffectPreviewCR();
    /// Hops a highlight over `candidates` (the page's locked items and the drawn one), slowing down,
    /// then lands on `target` and plays its unlock.
    Engine::Routine DrawHopCR(std::vector<Engine::Ref<SkinBtn>> candidates, Engine::Ref<SkinBtn> target);
    /// Ends a draw at once: the drawn item is equipped as its unlock would have done.
    void FinishDrawNow();
    void SetDrawBlocked(bool blocked);

    std::vector<Engine::Ref<ShopTabBtn>> m_tabBtns;
    std::vector<Engine::Ref<SkinBtn>> m_skinBtns;
    std::vector<ShopPage> m_pages;
    int m_currentTabIndex = 0;
    int m_currentPageIndex = 0;
    int m_currentTabPageCount = 0;
    std::int32_t m_currentPrice = 0;
    std::vector<ShopTabContent> m_shopTabContentArray;
    Engine::Ref<Engine::Transform> m_currentRotTfm;
    float m_currentBlocRotTimer = 0.0f;
    Engine::TweenHandle m_camPosTween;
    Engine::TweenHandle m_camRotTween;
    std::vector<Engine::Ref<Engine::SceneObject>> m_notOnCharacterItemPreviewGOArray;
    UnlockableContent m_currentSelectedFx;
    float m_fxTimer = 0.0f;
    bool m_fxRoutineRunning = false;
    /// The button of the item being drawn while the highlight hops; empty otherwise.
    Engine::Ref<SkinBtn> m_drawTarget;
    /// The drawn item, equipped by FinishDrawNow when the shop closes mid-draw.
    UnlockableContent m_drawnItem;
    Engine::RoutineHandle m_drawRoutine;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
