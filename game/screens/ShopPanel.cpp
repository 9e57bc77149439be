/*
 * Runs the shop screen: tabs, swipeable pages of item buttons, the random draw paid with coins,
 * and a 3D preview with its own camera and turntable. CreateAndShowPage is the hub: a tab click,
 * an opening, a VIP purchase and a draw all pass through it, and it rebuilds the buttons, prices,
 * tabs and arrows from the current tab and page index. A draw charges and saves first, then a
 * routine plays the hopping highlight, so leaving early only has to equip the item. Build must
 * have filled the fields and templates before OnCreate uses them.
 */
#include "game/screens/ShopPanel.h"
#include "game/ui/ClickBlocker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/input/SlideArea.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/SkinModels.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>
#include <variant>

namespace Orvane
{
namespace
{
// These names go into scene object names only; nothing here reads them back to find a type.
constexpr const char* kTypeNames[] = {"TYPE1", "TYPE2", "TYPE3"};

std::string TypeName(int type)
{
    // An index outside the table falls back to its number, so type 1 gives "TYPE2" while type 3
    // gives "3".
    return type >= 0 && type < 3 ? kTypeNames[type] : std::to_string(type);
}

// Accepts null so that callers can pass optional layout fields without checking each one first.
void SetActive(Engine::SceneObject* object, bool active)
{
    if (object != nullptr)
    {
        object->SetActive(active);
    }
}

void Detach(Engine::SceneObject* object)
{
    // Destruction waits for the end of the frame; out of its parent at once, it is no longer counted as
    // a page or laid out in a row.
    if (object != nullptr)
    {
        object->SetActive(false);
        object->transform().SetParent(nullptr, false);
        Engine::Destroy(object);
    }
}
} // namespace

// --- Lifecycle -----------------------------------------------------------------------------------------

void ShopPanel::OnCreate()
{
    // The base class goes first. The listeners follow, then the tabs, and last the page contents
    // and the starting state.
    AUIPanel::OnCreate();
    if (Engine::RectTransform* raw = m_rawImgTfm.Get())
    {
        // The preview image is made square by giving its width the value of its height.
        raw->size.x = raw->size.y;
    }
    // These events do not come from the panel's own buttons and may fire while the shop is closed,
    // so the handlers that rebuild the page or the preview check that the panel is active.
    m_subscriptions.Listen<&ShopPanel::UpdatePageOnVIPPurchased>(ApplicationManager::onVipBought(), this);
    m_subscriptions.Listen<&ShopPanel::SetCanClick>(SkinBtn::SetCanClickAction(), this);
    m_subscriptions.Listen<&ShopPanel::RestartFxPreview>(SkinBtn::OnClickFxSkinBtn(), this);
    m_subscriptions.Listen<&ShopPanel::OnClickOnVIPItemOpenVIPPopup>(SkinBtn::OnClickVIPSkinBtn(), this);
    m_subscriptions.Listen<&ShopPanel::OnEquipUpdateInstantiatedPreviewItem>(
        GameDatas::onEquipUnlockableContent(), this);

    // One count sizes both the type tabs and the preview slots. Without an initialized application
    // it is zero, and the shop comes up with no type tabs and no contents.
    const std::size_t types = ApplicationManager::isInitialized()
                                  ? ApplicationManager::assets().unlockableContentInfoArray.size()
                                  : 0;
    if (m_tabBtnTemplate && m_tabBtnParent)
    {
        // The loop index becomes the tab's type index, which elsewhere selects the catalogue, the
        // page contents and the camera target and is cast to UnlockableContentType. The catalogue
        // array must therefore stay in the order of that enum.
        for (std::size_t i = 0; i < types; ++i)
        {
            ShopTabBtn* tab = m_tabBtnTemplate(m_tabBtnParent.Get());
            tab->sceneObject().SetName("Tab_" + TypeName(static_cast<int>(i)));
            tab->Init(static_cast<int>(i));
            m_subscriptions.Listen<&ShopPanel::OnClickTabBtn>(tab->onClick, this);
            m_tabBtns.emplace_back(tab);
        }
    }
    if (m_vipTabBtnTemplate && m_tabBtnParent)
    {
        ShopTabBtn* vip = m_vipTabBtnTemplate(m_tabBtnParent.Get());
        vip->sceneObject().SetName("Tab_VIP");
        // Type index -1 marks the VIP tab: OnClickTabBtn opens the VIP popup for it instead of a
        // page. It has to be appended after the type tabs, because ShowVipTab takes the last entry
        // of m_tabBtns as the VIP tab.
        vip->Init(-1);
        m_subscriptions.Listen<&ShopPanel::OnClickTabBtn>(vip->onClick, this);
        m_tabBtns.emplace_back(vip);
    }

    if (PushButton* right = m_rightArrowBtn.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnClickRightArrow>(right->onClick, this);
    }
    if (PushButton* left = m_leftArrowBtn.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnClickLeftArrow>(left->onClick, this);
    }
    if (PushButton* random = m_randomBuyBtn.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnClickRandomUnlock>(random->onClick, this);
    }
    if (PushButton* freeMoney = m_freeMoneyRVBtn.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnClickFreeMoneyRV>(freeMoney->onClick, this);
        if (ApplicationManager::isInitialized())
        {
            // The caption is the same configured amount that GainMoney adds.
            freeMoney->SetText(std::to_string(gameConfig().ui.softGainWithFreeRV));
        }
    }
    if (PushButton* home = m_homeBtn.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnClickHomeBtn>(home->onClick, this);
    }
    if (Engine::PagedView* pages = m_pagedView.Get())
    {
        m_subscriptions.Listen<&ShopPanel::OnPageChanged>(pages->onPageChanged, this);
    }

    if (ApplicationManager::isInitialized())
    {
        for (const UnlockableContentInfo& info : ApplicationManager::assets().unlockableContentInfoArray)
        {
            // The page count is worked out here from m_btnCountPerPage, and CreateSkinButtons cuts
            // the lists with the same number. Changing that field after this point would make
            // pages and contents disagree.
            m_shopTabContentArray.push_back(ShopTabContent::Build(info, m_btnCountPerPage));
        }
    }
    // One slot per type holds the preview object made for it, so the old one can be removed when
    // another item is equipped.
    m_notOnCharacterItemPreviewGOArray.resize(types);
    m_currentTabIndex = 0;
    m_currentTabPageCount = m_shopTabContentArray.empty() ? 0 : m_shopTabContentArray.front().pageCount;
    ResetToHiddenValue();
}

void ShopPanel::OnEnable()
{
    // The VIP tab is switched on or off before the bar is refreshed, because the layout of the bar
    // counts and places just the tabs that are on.
    ShowVipTab();
    RefreshTabBar();
    SetActive(m_shopPreviewContainer ? &m_shopPreviewContainer->sceneObject() : nullptr, true);
}

void ShopPanel::ResetToHiddenValue()
{
    AUIPanel::ResetToHiddenValue();
}

Engine::Routine ShopPanel::ShowPanelCR(float delay, bool instant)
{
    // Clicks are refused during the delay, and the camera is already in place when the containers
    // begin to appear.
    SetCanClick(false);
    ReplaceCam(true);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    SetContainerVisible(true, instant);
    // Hiding resets neither the tab nor the page index, so the shop reopens where the player left
    // it, with the buttons that were destroyed on hiding built afresh.
    CreateAndShowPage(m_currentTabIndex);
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    SetCanClick(true);
}

Engine::Routine ShopPanel::HidePanelCR(float delay, bool instant)
{
    // Clicks stop before the delay, so no purchase can start from the panel while it is on its way
    // out.
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    SetContainerVisible(false, instant);
    if (!instant)
    {
        co_await m_hideDurationWFS;
    }
    OnHideFinished();
}

void ShopPanel::OnHideFinished()
{
    // A draw still hopping is settled first, while its routine and its drawn item are still known;
    // the lines below remove the buttons and stop every routine of the panel.
    FinishDrawNow();
    AUIPanel::OnHideFinished();
    SetActive(m_shopPreviewContainer ? &m_shopPreviewContainer->sceneObject() : nullptr, false);
    DestroyBtns();
    StopAllRoutines();
    // EffectPreviewCR clears this flag itself when it ends normally, but not when it is stopped
    // from outside. Left true, the flag would make the next trail preview only reset a timer that
    // no routine reads, and no puffs would appear.
    m_fxRoutineRunning = false;
}

// --- Tabs and pages ------------------------------------------------------------------------------------

const UnlockableContentInfo* ShopPanel::Catalogue(int tabIndex) const
{
    // Gives null for the VIP tab's -1, for an index past the catalogues and before the application
    // is initialized, so callers need a single null check for all three.
    if (!ApplicationManager::isInitialized() || tabIndex < 0)
    {
        return nullptr;
    }
    const auto& catalogues = ApplicationManager::assets().unlockableContentInfoArray;
    return static_cast<std::size_t>(tabIndex) < catalogues.size()
               ? &catalogues[static_cast<std::size_t>(tabIndex)]
               : nullptr;
}

UnlockableContentInstantiationType ShopPanel::InstantiationType(int tabIndex) const
{
    const UnlockableContentInfo* info = Catalogue(tabIndex);
    // An index without a catalogue counts as ON_CHARACTER, which leads the preview to the
    // character's turntable and needs no object of its own.
    return info ? info->unlockableContentInstantiationType : UnlockableContentInstantiationType::ON_CHARACTER;
}

void ShopPanel::ShowVipTab()
{
    if (m_tabBtns.empty() || !ApplicationManager::isInitialized())
    {
        return;
    }
    // The tab is an offer: it shows while subscriptions are enabled in the configuration and the
    // player does not have one yet.
    const bool show = !gameData().subscribed() && gameConfig().application.enableVIPSub;
    SetActive(&m_tabBtns.back()->sceneObject(), show);
}

void ShopPanel::UpdatePageOnVIPPurchased()
{
    ShowVipTab();
    UpdateTabBtn();
    // A closed shop needs no rebuild here, since ShowPanelCR builds the page again on the next
    // opening.
    if (sceneObject().IsActive())
    {
        CreateAndShowPage(m_currentTabIndex);
    }
}

void ShopPanel::OnClickTabBtn(int tabIndex)
{
    if (IsDrawing())
    {
        return; // the page stays until the draw has landed
    }
    if (tabIndex == -1)
    {
        OnClickOnVIPItemOpenVIPPopup();
        return;
    }
    // Computed before m_currentTabIndex changes, because it compares the old tab with the new one.
    // Between two tabs that both show the character the camera jumps; if either shows something
    // else, such as a trail, it glides.
    const bool instant =
        InstantiationType(tabIndex) == UnlockableContentInstantiationType::ON_CHARACTER &&
        InstantiationType(m_currentTabIndex) == UnlockableContentInstantiationType::ON_CHARACTER;
    // The new tab starts on its first page; CreateAndShowPage alone would keep the old index and
    // merely clamp it.
    m_currentPageIndex = 0;
    m_currentTabIndex = tabIndex;
    CreateAndShowPage(tabIndex);
    // ReplaceCam reads m_currentTabIndex, so it has to come after the new tab is stored.
    ReplaceCam(instant);
}

void ShopPanel::OnClickOnVIPItemOpenVIPPopup()
{
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPopup<VIPTiersPopup>(0.0f, false);
    }
}

void ShopPanel::CreateAndShowPage(int tabIndex)
{
    // The tab, its page count and the clamped page index are settled first, because each of the
    // calls below reads at least one of them.
    m_currentTabIndex = tabIndex;
    const auto tab = static_cast<std::size_t>(tabIndex);
    m_currentTabPageCount = tab < m_shopTabContentArray.size() ? m_shopTabContentArray[tab].pageCount : 0;
    // After a change of tab or content the index may be too high: with 3 pages, 5 becomes 2. The
    // inner max keeps the upper bound at 0 for a tab with no pages, since std::clamp requires that
    // the upper bound is not below the lower one.
    m_currentPageIndex = std::clamp(m_currentPageIndex, 0, std::max(0, m_currentTabPageCount - 1));
    // Drops any pause left from a drag, so the new preview starts turning by itself at once.
    m_currentBlocRotTimer = 0.0f;
    ResetPreviewRotAndActiveGOs();
    SetCanClick(true);
    CreateSkinButtons();
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

void ShopPanel::OnClickRightArrow()
{
    if (m_currentTabPageCount <= 0 || IsDrawing())
    {
        return;
    }
    // Wraps around: with 3 pages, index 2 goes to 0. The left arrow does the reverse, from 0 to 2.
    m_currentPageIndex = m_currentPageIndex + 1 >= m_currentTabPageCount ? 0 : m_currentPageIndex + 1;
    UpdatePagePoints();
}

void ShopPanel::OnClickLeftArrow()
{
    if (m_currentTabPageCount <= 0 || IsDrawing())
    {
        return;
    }
    m_currentPageIndex = m_currentPageIndex <= 0 ? m_currentTabPageCount - 1 : m_currentPageIndex - 1;
    UpdatePagePoints();
}

void ShopPanel::OnPageChanged(int page)
{
    // A swipe turned the page: the arrows follow.
    if (page == m_currentPageIndex)
    {
        return;
    }
    // The early return above also stops a loop: UpdatePagePoints sends the view to the index
    // stored here, so a change event raised by that move would carry a page that is already
    // current.
    m_currentPageIndex = page;
    UpdatePagePoints();
}

void ShopPanel::UpdatePagePoints()
{
    // With one page or none this is true at index 0, and the left arrow is off there too, so a tab
    // with nothing to turn shows no arrows.
    const bool last = m_currentPageIndex >= m_currentTabPageCount - 1;
    SetActive(m_leftArrowBtn ? &m_leftArrowBtn->sceneObject() : nullptr, m_currentPageIndex != 0);
    SetActive(m_rightArrowBtn ? &m_rightArrowBtn->sceneObject() : nullptr, !last);
    // After a swipe the view is already on the stored page, so it is moved only when the arrows or
    // a rebuild changed the index.
    if (Engine::PagedView* pages = m_pagedView.Get();
        pages != nullptr && pages->CurrentPage() != m_currentPageIndex)
    {
        pages->GoTo(m_currentPageIndex, sceneObject().IsActive());
    }
    // A lone dot tells nothing: the page dots show only when there are pages to turn.
    if (Engine::PagedView* pages = m_pagedView.Get(); pages != nullptr && pages->indicator.Get() != nullptr)
    {
        pages->indicator->sceneObject().SetActive(m_currentTabPageCount > 1);
    }
}

void ShopPanel::RefreshTabBar()
{
    // The bar shows the type tabs in type order, then the VIP tab, then the coming-soon tab when it is on.
    if (Engine::Transform* soon = m_comingSoonTab.Get())
    {
        soon->sceneObject().SetActive(m_showComingSoonTab);
    }
    // Moving each tab to the end in turn leaves them in list order, whatever order UpdateTabBtn
    // gave them earlier to control which is drawn on top.
    for (const Engine::Ref<ShopTabBtn>& tab : m_tabBtns)
    {
        if (tab)
        {
            tab->transform().MoveToEnd();
        }
    }
    if (Engine::Transform* soon = m_comingSoonTab.Get(); soon != nullptr && m_showComingSoonTab)
    {
        soon->MoveToEnd();
    }
    UpdateTabBtn();
}

void ShopPanel::UpdateTabBtn()
{
    // Tabs sit side by side, centred; the current one is drawn last so it stands above its neighbours.
    constexpr float kTabWidth = 170.0f;
    constexpr float kTabGap = 22.0f;
    // First pass: count what will be shown, since the start position depends on the total. Tabs
    // that are switched off are left out, so a hidden VIP tab leaves no gap.
    int shown = 0;
    for (const Engine::Ref<ShopTabBtn>& tab : m_tabBtns)
    {
        shown += tab && tab->sceneObject().IsSelfActive() ? 1 : 0;
    }
    Engine::Transform* soon = m_showComingSoonTab ? m_comingSoonTab.Get() : nullptr;
    shown += soon != nullptr ? 1 : 0;
    // Centre of the first tab, measured from the middle of the bar. With 4 tabs the row is 4 * 170
    // + 3 * 22 = 746 wide, so x starts at -373 + 85 = -288 and the others follow at -96, 96 and
    // 288.
    float x = -0.5f * (static_cast<float>(shown) * kTabWidth +
                       static_cast<float>(std::max(0, shown - 1)) * kTabGap) +
              0.5f * kTabWidth;
    for (const Engine::Ref<ShopTabBtn>& tab : m_tabBtns)
    {
        if (!tab || !tab->sceneObject().IsSelfActive())
        {
            continue;
        }
        if (auto* rect = tab->sceneObject().Find<Engine::RectTransform>())
        {
            rect->anchorOffset.x = x;
        }
        x += kTabWidth + kTabGap;
        // The current tab is marked as selected and takes no clicks, so its page is not rebuilt by
        // tapping it again. The VIP tab does not match, as OnClickTabBtn returns before it would
        // store -1.
        const bool current = tab->m_typeIndex == m_currentTabIndex;
        tab->SetIsInteractable(!current);
        if (PushButton* button = tab->m_pushBtn.Get())
        {
            button->SetSelected(current);
        }
    }
    // By now x has moved one step past the last visible tab, which is the place counted for the
    // coming-soon tab.
    if (auto* rect = soon != nullptr ? soon->sceneObject().Find<Engine::RectTransform>() : nullptr)
    {
        rect->anchorOffset.x = x;
    }
    // A pass of its own after the placing: reordering changes just the drawing order, because the
    // positions were set from the list and not from the order of the children.
    for (const Engine::Ref<ShopTabBtn>& tab : m_tabBtns)
    {
        if (tab && tab->m_typeIndex == m_currentTabIndex)
        {
            tab->transform().MoveToEnd();
        }
    }
    // The last tab of the list, the VIP one when it was made, is moved after the current tab and
    // so ends up as the bar's last child.
    if (!m_tabBtns.empty() && m_tabBtns.back())
    {
        m_tabBtns.back()->transform().MoveToEnd();
    }
}

void ShopPanel::DestroyBtns()
{
    for (const Engine::Ref<SkinBtn>& button : m_skinBtns)
    {
        if (button)
        {
            // The buttons leave their rows at once, not at the end of the frame, because
            // CreateSkinButtons fills the same rows right afterwards.
            Detach(&button->sceneObject());
        }
    }
    m_skinBtns.clear();
}

void ShopPanel::BuildPages()
{
    // The pages stay from one tab to the next and only their count changes: the paged view places its
    // pages again only when their count or its width changes.
    Engine::PagedView* view = m_pagedView.Get();
    Engine::RectTransform* content = view ? view->content.Get() : nullptr;
    if (!m_pageTemplate || content == nullptr)
    {
        return;
    }
    // An empty tab still keeps one page, so the paged view is not left without any.
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, m_currentTabPageCount));
    // Pages are removed from the back and added at the back, so a page's place in m_pages keeps
    // matching the number in its name.
    while (m_pages.size() > wanted)
    {
        Detach(m_pages.back().root.Get());
        m_pages.pop_back();
    }
    while (m_pages.size() < wanted)
    {
        ShopPage built = m_pageTemplate(&content->transform());
        if (Engine::SceneObject* root = built.root.Get())
        {
            // The name is given before the page is appended, so the current size is its index: the
            // first page is "Page0".
            root->SetName("Page" + std::to_string(m_pages.size()));
        }
        m_pages.push_back(built);
    }
}

void ShopPanel::CreateSkinButtons()
{
    // The old buttons go before the early return below, so a tab without contents shows an empty
    // page and not the previous tab's items.
    DestroyBtns();
    BuildPages();
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    if (tab >= m_shopTabContentArray.size() || !m_skinBtnTemplate || !ApplicationManager::isInitialized())
    {
        return;
    }
    const ShopTabContent& content = m_shopTabContentArray[tab];
    const std::string prefix = "Shop_" + TypeName(m_currentTabIndex);
    auto* ui = dynamic_cast<MainSceneUIManager*>(UIManager());
    const GameConfig& config = gameConfig();
    auto make = [&](Engine::Transform* parent, const UnlockableContent& item, std::size_t index,
                    const char* suffix, const std::function<SkinBtn*(Engine::Transform*)>& from)
    {
        SkinBtn* button = from(parent);
        button->SetButtonInfo(item, ui);
        // The index counts through the whole list of the tab, not the page, which keeps names
        // distinct across pages: type 0 with item 3 of the video row gives "Shop_TYPE13Btn_RV".
        button->sceneObject().SetName(prefix + std::to_string(index) + suffix);
        m_skinBtns.emplace_back(button);
    };
    // Without a VIP template of its own the VIP row uses the ordinary buttons.
    const auto& vipTemplate = m_vipSkinBtnTemplate ? m_vipSkinBtnTemplate : m_skinBtnTemplate;
    // Every page of the tab is built, so that a swipe slides the next page's buttons in.
    for (std::size_t p = 0; p < m_pages.size(); ++p)
    {
        const ShopPage& page = m_pages[p];
        // Each page takes two items of the video list and two of the VIP list, page p starting at
        // item 2 * p. With 3 items page 0 shows items 0 and 1, page 1 shows item 2, and page 2
        // fails the test 3 > 4 and hides the row.
        const bool rvShown = config.application.enableAds && content.m_RV_Assets.size() > 2 * p;
        const bool vipShown = config.application.enableVIPSub && content.m_VIP_Assets.size() > 2 * p;
        SetActive(page.m_RVSkinBtnParent ? &page.m_RVSkinBtnParent->sceneObject() : nullptr, rvShown);
        SetActive(page.m_VIPSkinBtnParent ? &page.m_VIPSkinBtnParent->sceneObject() : nullptr, vipShown);
        // The line that holds both rows goes away only when neither has anything to show.
        SetActive(page.m_bigSkinBtnLineContainer.Get(), rvShown || vipShown);
        for (std::size_t i = 2 * p; rvShown && i < 2 * p + 2 && i < content.m_RV_Assets.size(); ++i)
        {
            make(page.m_RVSkinBtnParent.Get(), content.m_RV_Assets[i], i, "Btn_RV", m_skinBtnTemplate);
        }
        for (std::size_t i = 2 * p; vipShown && i < 2 * p + 2 && i < content.m_VIP_Assets.size(); ++i)
        {
            make(page.m_VIPSkinBtnParent.Get(), content.m_VIP_Assets[i], i, "Btn_VIP", vipTemplate);
        }
        // At least 1, as in OnClickRandomUnlock, which divides by the same value; the two must
        // agree or a drawn item would be looked for on the wrong page.
        const std::size_t perPage = static_cast<std::size_t>(std::max(1, m_btnCountPerPage));
        const bool gridShown = content.m_classic_Assets.size() > perPage * p;
        SetActive(page.m_gridSkinBtnParent ? &page.m_gridSkinBtnParent->sceneObject() : nullptr, gridShown);
        // Page p covers perPage items from perPage * p. With 6 per page and 8 items, page 0 holds
        // items 0 to 5 and page 1 holds items 6 and 7.
        for (std::size_t i = perPage * p;
             gridShown && i < perPage * (p + 1) && i < content.m_classic_Assets.size(); ++i)
        {
            make(page.m_gridSkinBtnParent.Get(), content.m_classic_Assets[i], i, "Btn", m_skinBtnTemplate);
        }
    }
    if (Engine::PagedView* view = m_pagedView.Get())
    {
        // Done after the pages are filled, since their number may have changed and the view may
        // still stand on the previous tab's page.
        view->GoTo(m_currentPageIndex, false);
    }
}

// --- Buying ----------------------------------------------------------------------------------------------

void ShopPanel::UpdateRndBtnStatus()
{
    PushButton* random = m_randomBuyBtn.Get();
    PushButton* freeMoney = m_freeMoneyRVBtn.Get();
    const UnlockableContentInfo* info = Catalogue(m_currentTabIndex);
    const auto type = static_cast<UnlockableContentType>(m_currentTabIndex);
    // With nothing left to draw, both buttons disappear: coins would buy nothing here. The null
    // test comes first and also covers an application that is not initialized, so gameData() is
    // not asked in that case.
    if (info == nullptr || gameData().RandomUnlockableContentRemainingCount(type) <= 0)
    {
        SetActive(random ? &random->sceneObject() : nullptr, false);
        SetActive(freeMoney ? &freeMoney->sceneObject() : nullptr, false);
        return;
    }
    // The first-buy price applies while the save lists fewer than two items of this type; from two
    // on it is the classic price.
    const bool first = gameData().GetUnlockableContentSaveArray(type).size() < 2;
    m_currentPrice = first ? info->firstBuyPrice : info->classicBuyPrice;
    // The whole unsigned balance against the price: a balance past 2^31 still affords it.
    const std::uint64_t balance = gameData().softCurrency();
    // A price of zero or less is tested before the cast, because a negative number turned into an
    // unsigned one becomes huge and nothing would look affordable.
    const bool affordable = m_currentPrice <= 0 || balance >= static_cast<std::uint64_t>(m_currentPrice);
    if (random != nullptr)
    {
        random->sceneObject().SetName("Shop_UnlockRndBtn_" + TypeName(m_currentTabIndex));
        random->SetText(std::to_string(m_currentPrice));
        random->sceneObject().SetActive(true);
        random->SetIsInteractable(affordable);
    }
    // The free coins are offered exactly when the balance falls short of the price.
    SetActive(freeMoney ? &freeMoney->sceneObject() : nullptr, !affordable);
}

void ShopPanel::OnClickRandomUnlock()
{
    // Not while a drawn item's unlock plays (the skin button blocks the panel) or the shop closes.
    if (!CanClick() || IsDrawing())
    {
        return;
    }
    const auto type = static_cast<UnlockableContentType>(m_currentTabIndex);
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    // The button is not interactable then; a click that still arrives charges nothing and draws nothing.
    if (tab >= m_shopTabContentArray.size() || gameData().RandomUnlockableContentRemainingCount(type) <= 0 ||
        gameData().softCurrency() < static_cast<std::uint64_t>(std::max(0, m_currentPrice)))
    {
        // The click came from a button whose state was out of date, so the price and both buttons
        // are brought up to date.
        UpdateRndBtnStatus();
        return;
    }
    // The charge and the unlock both happen before the save, so the stored data holds the two
    // together, and all of it before any animation starts.
    ApplicationManager::RemoveSoftCurrency(static_cast<std::uint64_t>(std::max(0, m_currentPrice)));
    const UnlockableContent* unlocked = gameData().UnlockRandomUnlockableContent(type, 0);
    ApplicationManager::SaveGameDatas();
    const std::vector<UnlockableContent>& coinList = m_shopTabContentArray[tab].m_classic_Assets;
    // A null result is treated like an item missing from the coin list, so the pointer is not
    // read.
    const auto found = unlocked ? std::find(coinList.begin(), coinList.end(), *unlocked) : coinList.end();
    if (found == coinList.end())
    {
        Engine::Log::Error("unlockedItem not found in shop's custom lists");
        return;
    }
    const int position = static_cast<int>(found - coinList.begin());
    // Integer division finds the page: with 6 items a page, position 8 gives page 1, the second
    // one.
    m_currentPageIndex = position / std::max(1, m_btnCountPerPage);
    // This destroys the old buttons and makes new ones, so the target has to be searched for after
    // it.
    CreateAndShowPage(m_currentTabIndex);
    SkinBtn* target = nullptr;
    for (const Engine::Ref<SkinBtn>& button : m_skinBtns)
    {
        if (button && button->CompareItem(*unlocked))
        {
            target = button.Get();
            break;
        }
    }
    if (target == nullptr)
    {
        Engine::Log::Error("item not found in page");
        return;
    }
    // The paged view switches pages outside the view off until its next arrangement; the drawn item's
    // page is in view from now on, and its button must be live to play the animation.
    const auto page = static_cast<std::size_t>(m_currentPageIndex);
    if (page < m_pages.size())
    {
        SetActive(m_pages[page].root.Get(), true);
    }
    // A highlight hops over the page's items still locked before it lands on the drawn one.
    std::vector<Engine::Ref<SkinBtn>> candidates;
    for (const Engine::Ref<SkinBtn>& button : m_skinBtns)
    {
        SkinBtn* live = button.Get();
        // m_skinBtns holds the buttons of every page and row; sharing the target's parent limits
        // the choice to the same grid. Owned items are skipped. The target is owned by now as
        // well, and DrawHopCR adds it separately as the last stop.
        if (live && live != target && live->sceneObject().IsActive() &&
            live->transform().parent() == target->transform().parent() &&
            !gameData().IsContentUnlocked(live->type(), live->itemIndex()))
        {
            candidates.push_back(button);
        }
    }
    // Kept as the panel's own value so that FinishDrawNow can equip the item without needing its
    // button.
    m_drawnItem = *unlocked;
    m_drawTarget = target;
    target->ShowLocked(); // the draw is not told before it lands
    SetDrawBlocked(true);
    m_drawRoutine = StartRoutine(DrawHopCR(std::move(candidates), target));
    UpdateRndBtnStatus();
}

Engine::Routine ShopPanel::DrawHopCR(std::vector<Engine::Ref<SkinBtn>> candidates,
                                     Engine::Ref<SkinBtn> target)
{
    // The target goes in last, which the choice of the starting index below relies on. It also
    // means there is at least one candidate, so the remainders by count are defined.
    candidates.push_back(target);
    const std::size_t count = candidates.size();
    // At least a couple of rounds over a small page, never a long wait over a big one; the last hop is
    // the drawn item.
    const std::size_t hops = count <= 1 ? 1 : std::clamp<std::size_t>(2 * count, 8, 14);
    // Started so that the last hop falls on the drawn item, the last candidate.
    std::size_t at = (2 * count - 1 - (hops - 1) % count) % count;
    SkinBtn* lit = nullptr;
    for (std::size_t hop = 0; hop < hops; ++hop, at = (at + 1) % count)
    {
        if (lit != nullptr)
        {
            lit->SetHighlighted(false);
        }
        // A button may be destroyed while the routine waits, so each reference is checked for null
        // when its turn comes.
        lit = candidates[at].Get();
        if (lit != nullptr)
        {
            lit->SetHighlighted(true);
        }
        // Quick at first, slowing down towards the landing.
        const float t = hops <= 1 ? 1.0f : static_cast<float>(hop) / static_cast<float>(hops - 1);
        // The wait grows with the square of t, from 0.05 seconds at the first hop to 0.27 at the
        // last. All together that is about 1 second for 8 hops and about 1.8 for 14.
        co_await Engine::Seconds{0.05f + 0.22f * t * t};
    }
    if (lit != nullptr && lit != target.Get())
    {
        lit->SetHighlighted(false);
    }
    // The draw's own state and the blocker are cleared before the unlock starts. From here on the
    // button plays the unlock, and OnClickHomeBtn ends it through FinishUnlocks.
    m_drawTarget = {};
    SetDrawBlocked(false);
    if (SkinBtn* landed = target.Get())
    {
        // OnClickRandomUnlock made the button look locked; its real state is brought back before
        // the unlock plays.
        landed->UpdateBtnStatus();
        landed->StartUnlock();
    }
}

void ShopPanel::FinishDrawNow()
{
    if (!IsDrawing())
    {
        return;
    }
    // The routine is stopped first so that it cannot land later and start an unlock on a button
    // that is about to go.
    StopRoutine(m_drawRoutine);
    m_drawRoutine = {};
    m_drawTarget = {};
    SetDrawBlocked(false);
    const int index = gameData().GetContentIndex(m_drawnItem);
    // The item was paid for and saved when the draw began, so all that remains is to equip it. An
    // index below zero means the item was not found, and the equipped one stays.
    if (index >= 0)
    {
        gameData().SetCurrentUnlockableContent(m_drawnItem.unlockableContentType, index);
    }
}

void ShopPanel::SetDrawBlocked(bool blocked)
{
    if (Engine::SceneObject* blocker = m_drawBlocker.Get())
    {
        blocker->SetActive(blocked);
    }
}

void ShopPanel::GainMoney()
{
    // The rewarded video grants at once: there is no advertisement to watch.
    ApplicationManager::AddSoftCurrency(gameConfig().ui.softGainWithFreeRV);
    // The new balance may reach the price, which enables the draw button and hides the free coins.
    UpdateRndBtnStatus();
}

BlockedTap ShopPanel::OnBlockedTap(PushButton& button)
{
    // Home goes home at once, an unlock on screen or not: what it unlocked is paid for and owned
    // already, and the unlock ends as it would have (the item worn). Not while the shop is on its way
    // out: it is going home already.
    AUIManager* ui = UIManager();
    if (&button == m_homeBtn.Get() && ui && ui->currentPanel() == this)
    {
        return BlockedTap::TakeNow;
    }
    return AUIPanel::OnBlockedTap(button);
}

void ShopPanel::FinishUnlocks()
{
    for (const Engine::Ref<SkinBtn>& button : m_skinBtns)
    {
        if (SkinBtn* skin = button.Get())
        {
            // The unlock belongs to the button and not to the panel, so the request goes to every
            // button still alive.
            skin->FinishUnlock();
        }
    }
}

void ShopPanel::OnClickHomeBtn()
{
    // Leaving mid-draw keeps what was paid for: the drawn item is equipped at once.
    FinishDrawNow();
    // Comes after the draw is settled: FinishDrawNow handles an item still being hopped to, this
    // handles one whose unlock is already playing.
    FinishUnlocks();
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPanel<MainPanel>();
        // The menu stayed open under the shop, so it is not enabled again and does not empty the
        // history itself: without this every visit to the shop would leave two entries behind.
        ui->SetCurrentPanelAsRoot();
        if (MainPanel* menu = ui->GetPanel<MainPanel>())
        {
            menu->UpdateNotifications(); // what the shop bought changes what can still be bought
        }
    }
}

// --- Preview ---------------------------------------------------------------------------------------------

void ShopPanel::ReplaceCam(bool instant)
{
    // A glide still running would go on pulling the camera away from the new place, above all
    // after an instant jump.
    m_camPosTween.Cancel();
    m_camRotTween.Cancel();
    ShopPreviewContainer* stage = m_shopPreviewContainer.Get();
    if (stage == nullptr || !stage->previewCameraTfm)
    {
        return;
    }
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    // A tab without a camera target leaves the camera where it stands.
    if (tab >= stage->camTargetTfmArray.size() || !stage->camTargetTfmArray[tab])
    {
        return;
    }
    Engine::Transform& camera = *stage->previewCameraTfm;
    const Engine::Transform& target = *stage->camTargetTfmArray[tab];
    if (instant)
    {
        camera.SetPosition(target.position());
        camera.SetRotation(target.rotation());
        return;
    }
    // Both tweens share one duration and one easing, so the camera arrives and stops turning at
    // the same moment.
    m_camPosTween =
        Engine::Tween::Move(camera, target.position(), stage->camTweenDuration).Ease(Engine::Easing::OutQuad);
    m_camRotTween = Engine::Tween::Rotate(camera, target.rotation(), stage->camTweenDuration)
                        .Ease(Engine::Easing::OutQuad);
}

void ShopPanel::ResetPreviewRotAndActiveGOs()
{
    ShopPreviewContainer* stage = m_shopPreviewContainer.Get();
    if (stage == nullptr)
    {
        return;
    }
    // All item stands go off first, and at most the current tab's is switched on again below.
    for (const Engine::Ref<Engine::Transform>& parent : stage->notOnCharacterItemPreviewParentArray)
    {
        SetActive(parent ? &parent->sceneObject() : nullptr, false);
    }
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    const UnlockableContentInstantiationType kind = InstantiationType(m_currentTabIndex);
    // Sets every item turntable upright except the one at index keep. Passing the array's size,
    // which no index equals, resets them all.
    auto resetAllBut = [stage](std::size_t keep)
    {
        for (std::size_t i = 0; i < stage->notOnCharacterItemPreviewRotTfmArray.size(); ++i)
        {
            if (i != keep && stage->notOnCharacterItemPreviewRotTfmArray[i])
            {
                stage->notOnCharacterItemPreviewRotTfmArray[i]->SetLocalRotation(
                    Engine::Quaternion::Identity());
            }
        }
    };
    if (kind == UnlockableContentInstantiationType::ON_CHARACTER)
    {
        // This turntable is the one TurnPreview moves. It is not reset here, so the character
        // keeps its angle when the page is rebuilt or another character tab is chosen.
        m_currentRotTfm = stage->charaPreviewRotTfm.Get();
        resetAllBut(stage->notOnCharacterItemPreviewRotTfmArray.size());
        return;
    }
    if (tab < stage->notOnCharacterItemPreviewParentArray.size())
    {
        Engine::Transform* parent = stage->notOnCharacterItemPreviewParentArray[tab].Get();
        SetActive(parent ? &parent->sceneObject() : nullptr, true);
    }
    // Null when the tab has no turntable, and TurnPreview then does nothing.
    m_currentRotTfm = tab < stage->notOnCharacterItemPreviewRotTfmArray.size()
                          ? stage->notOnCharacterItemPreviewRotTfmArray[tab].Get()
                          : nullptr;
    if (Engine::Transform* chara = stage->charaPreviewRotTfm.Get())
    {
        chara->SetLocalRotation(Engine::Quaternion::Identity());
    }
    resetAllBut(tab);
    if (const UnlockableContent* equipped =
            gameData().GetCurrentUnlockableContent(static_cast<UnlockableContentType>(m_currentTabIndex)))
    {
        // Shows the equipped item when the tab opens. No burst is asked for, because the player
        // has not just equipped anything.
        UpdateInstantiatedPreviewItem(*equipped, false);
    }
}

void ShopPanel::OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& content)
{
    UpdateInstantiatedPreviewItem(content, true);
}

void ShopPanel::UpdateInstantiatedPreviewItem(const UnlockableContent& content, bool playEquipFX)
{
    ShopPreviewContainer* stage = m_shopPreviewContainer.Get();
    // An equip event can arrive while the shop is closed, and then no preview object is made.
    if (!sceneObject().IsActive() || stage == nullptr)
    {
        return;
    }
    const auto type = static_cast<std::size_t>(content.unlockableContentType);
    // Shared by the branches below; the burst plays only for a real equip and when the stage has a
    // particle system.
    auto playEquip = [stage, playEquipFX]
    {
        if (Engine::ParticleSystem* burst = stage->m_equipPS.Get(); burst != nullptr && playEquipFX)
        {
            burst->Play();
        }
    };
    switch (InstantiationType(static_cast<int>(type)))
    {
    case UnlockableContentInstantiationType::FREE_ITEM:
    {
        // No catalogue of this game shows its items apart from the boat; a free item would stand on its
        // turntable as its display model.
        if (type < m_notOnCharacterItemPreviewGOArray.size())
        {
            Detach(m_notOnCharacterItemPreviewGOArray[type].Get());
            m_notOnCharacterItemPreviewGOArray[type] = nullptr;
        }
        playEquip();
        break;
    }
    case UnlockableContentInstantiationType::FX:
    {
        // EffectPreviewCR reads this field for each puff, so a routine already running changes to
        // the new trail without a restart.
        m_currentSelectedFx = content;
        // The trail's still streak lies on the sea between two puffs.
        if (type < m_notOnCharacterItemPreviewGOArray.size() &&
            type < stage->notOnCharacterItemPreviewParentArray.size())
        {
            // The previous swatch is taken away before the new one is built, so two never lie on
            // the stand together.
            Detach(m_notOnCharacterItemPreviewGOArray[type].Get());
            const auto* look = std::get_if<TrailLook>(&content.look);
            // Content whose look is not a TrailLook is drawn with a default one.
            Engine::SceneObject* swatch = BuildTrailSwatch(
                stage->notOnCharacterItemPreviewParentArray[type].Get(), look ? *look : TrailLook{});
            SetLayerRecursively(*swatch, ShopPreviewContainer::kShopLayer);
            m_notOnCharacterItemPreviewGOArray[type] = swatch;
        }
        // One routine serves all trail previews. If it already runs, a timer of zero makes it puff
        // the newly chosen trail on its next pass instead of finishing the old wait.
        if (!m_fxRoutineRunning)
        {
            StartRoutine(EffectPreviewCR());
        }
        else
        {
            m_fxTimer = 0.0f;
        }
        break;
    }
    case UnlockableContentInstantiationType::ON_CHARACTER:
        if (SkinModel* model = stage->m_characterModel.Get())
        {
            model->Wear(content);
        }
        playEquip();
        break;
    }
}

Engine::Routine ShopPanel::EffectPreviewCR()
{
    m_fxRoutineRunning = true;
    co_await Engine::Seconds{0.3f};
    // The first puff comes after the 0.3 seconds above and then one full interval.
    m_fxTimer = m_previewFxSpawnFrq;
    while (true)
    {
        // The tab and the stage are read again on every pass, because either may have changed
        // while the routine waited for the next frame.
        const auto type = static_cast<std::size_t>(m_currentTabIndex);
        ShopPreviewContainer* stage = m_shopPreviewContainer.Get();
        // The routine ends by itself once the tab is no longer a trail tab or the panel is off,
        // and clears the flag so that the next trail equipped can start it again.
        if (InstantiationType(m_currentTabIndex) != UnlockableContentInstantiationType::FX ||
            !sceneObject().IsActive() || stage == nullptr)
        {
            m_fxRoutineRunning = false;
            co_return;
        }
        if (m_fxTimer > 0.0f)
        {
            m_fxTimer -= Engine::Time::frameSeconds();
        }
        else if (type < stage->notOnCharacterItemPreviewParentArray.size())
        {
            // Despite its name the field is used as seconds between puffs, not puffs per second:
            // 0.5 gives about two a second, and 0 gives one on every frame.
            m_fxTimer = m_previewFxSpawnFrq;
            const auto* look = std::get_if<TrailLook>(&m_currentSelectedFx.look);
            Engine::SceneObject* puff = SpawnTrailPuff(
                stage->notOnCharacterItemPreviewParentArray[type].Get(), look ? *look : TrailLook{});
            SetLayerRecursively(*puff, ShopPreviewContainer::kShopLayer);
        }
        co_await Engine::NextFrame{};
    }
}

void ShopPanel::OnFrame()
{
    TurnPreview();
}

void ShopPanel::TurnPreview()
{
    Engine::Transform* turntable = m_currentRotTfm.Get();
    if (turntable == nullptr)
    {
        return;
    }
    const InputControllers::SlideArea* slide = m_slideAreaPreview.Get();
    // A drag takes precedence over the pause and the automatic turning.
    if (slide != nullptr && slide->isMoving())
    {
        const Engine::Vector2 delta = slide->pointerDelta();
        // Both directions of the drag turn the same axis: with a sensitivity of 0.2, a move of
        // (10, 5) gives -(10 + 5) * 0.2 = -3 degrees. A move of (10, -10) cancels out and turns
        // nothing.
        const float degrees = -(delta.x + delta.y) * m_previewRotSensitivity;
        if (degrees != 0.0f)
        {
            Engine::Vector3 euler = turntable->localAnglesDegrees();
            euler.y += degrees;
            turntable->SetLocalAnglesDegrees(euler);
        }
        // Refilled on every frame of movement, so the pause before the automatic turning counts
        // from the end of the drag.
        m_currentBlocRotTimer = m_autoRotDelay;
        return;
    }
    if (m_currentBlocRotTimer > 0.0f)
    {
        m_currentBlocRotTimer -= Engine::Time::frameSeconds();
        return;
    }
    // Scaled by the frame time, so the speed is per second and does not depend on the frame rate.
    turntable->Rotate(m_previewRotationSpeed * Engine::Time::frameSeconds());
}

ShopPage ShopPage::Build(const ScreenLayout& layout)
{
    ShopPage page;
    // The result holds references to objects living in the scene, not the objects themselves, so
    // it can be copied into m_pages; BuildPages removes the page through this root.
    page.root = layout.root();
    layout.Bind("m_bigSkinBtnLineContainer", page.m_bigSkinBtnLineContainer);
    layout.Bind("m_RVSkinBtnParent", page.m_RVSkinBtnParent);
    layout.Bind("m_VIPSkinBtnParent", page.m_VIPSkinBtnParent);
    layout.Bind("m_gridSkinBtnParent", page.m_gridSkinBtnParent);
    return page;
}

ShopPanel* ShopPanel::Build(const ScreenLayout& layout)
{
    // OnCreate reads the buttons, templates and tuned values that are set below, so they must all
    // be in place before it runs.
    auto* panel = layout.root()->Add<ShopPanel>();
    panel->BindBlocker(layout);
    for (const char* container : {"Top", "Middle", "Bottom"})
    {
        Engine::Ref<MoveAndFadeRectTransform> mover;
        layout.Bind(container, mover);
        panel->m_containerMoveArray.push_back(mover);
    }
    layout.Bind("m_rawImgTfm", panel->m_rawImgTfm);
    Engine::Ref<Engine::SceneObject> slideArea;
    layout.Bind("m_slideAreaPreview", slideArea);
    // The layout supplies just a plain object; the component that follows the drag is added here.
    // The paged view below is made in the same way.
    panel->m_slideAreaPreview = slideArea->Add<InputControllers::SlideArea>();
    Engine::Ref<Engine::SceneObject> pages;
    layout.Bind("m_pagedView", pages);
    auto* view = pages->Add<Engine::PagedView>();
    layout.Bind("Content", view->content);
    layout.Bind("Dots", view->indicator);
    layout.TuneAt("m_pagedView", "dotSize", view->dotSize);
    layout.TuneAt("m_pagedView", "dotSpacing", view->dotSpacing);
    panel->m_pagedView = view;
    layout.Bind("m_tabBtnParent", panel->m_tabBtnParent);
    layout.Bind("m_randomBuyBtn", panel->m_randomBuyBtn);
    layout.Bind("m_freeMoneyRVBtn", panel->m_freeMoneyRVBtn);
    layout.Bind("m_leftArrowBtn", panel->m_leftArrowBtn);
    layout.Bind("m_rightArrowBtn", panel->m_rightArrowBtn);
    layout.Bind("m_homeBtn", panel->m_homeBtn);
    layout.Bind("m_drawBlocker", panel->m_drawBlocker, Binding::Optional);
    // A tap on a tab or a page while the draw hops is refused visibly, as on any changing screen.
    if (Engine::SceneObject* blocker = panel->m_drawBlocker.Get(); blocker && !blocker->Find<ClickBlocker>())
    {
        blocker->Add<ClickBlocker>();
    }
    // The pieces made later come from their own layouts, of the same content.
    const ScreenLayouts screens = layout.screens();
    // The loader is captured by value because the templates are called long after this function
    // has returned, in OnCreate and at each rebuild of the pages; a reference to the local would
    // dangle by then.
    panel->m_tabBtnTemplate = [screens](Engine::Transform* parent)
    { return ShopTabBtn::Build(screens.Load("ShopTab", parent)); };
    panel->m_vipTabBtnTemplate = [screens](Engine::Transform* parent)
    { return ShopTabBtn::Build(screens.Load("ShopVipTab", parent)); };
    panel->m_skinBtnTemplate = [screens](Engine::Transform* parent)
    { return SkinBtn::Build(screens.Load("SkinBtn", parent)); };
    panel->m_vipSkinBtnTemplate = [screens](Engine::Transform* parent)
    {
        // The VIP row's variant: its VIP cover is on until the item is owned.
        SkinBtn* button = SkinBtn::Build(screens.Load("SkinBtn", parent));
        if (Engine::SceneObject* cover = button->m_VIPContainer.Get())
        {
            cover->SetActive(true);
        }
        return button;
    };
    panel->m_pageTemplate = [screens](Engine::Transform* parent)
    { return ShopPage::Build(screens.Load("ShopPage", parent)); };
    // A greyed tab at the end of the bar that promises more to come; off unless the layout asks for it.
    layout.Tune("m_showComingSoonTab", panel->m_showComingSoonTab);
    if (Engine::Transform* bar = panel->m_tabBtnParent.Get())
    {
        // The tab is loaded even when it is not wanted and then switched off, so RefreshTabBar
        // only has to set its state from the flag.
        panel->m_comingSoonTab = &screens.Load("ShopComingSoonTab", bar).root()->transform();
        panel->m_comingSoonTab->sceneObject().SetActive(panel->m_showComingSoonTab);
    }
    // So many coin items a page (six: a grid of three by two) under the video and VIP rows.
    layout.Tune("m_btnCountPerPage", panel->m_btnCountPerPage, 1, 100);
    layout.Tune("m_previewRotationSpeed", panel->m_previewRotationSpeed);
    layout.Tune("m_previewRotSensitivity", panel->m_previewRotSensitivity, 0.0f, 1000.0f);
    layout.Tune("m_autoRotDelay", panel->m_autoRotDelay, 0.0f, 60.0f);
    layout.Tune("m_previewFxSpawnFrq", panel->m_previewFxSpawnFrq, 0.0f, 60.0f);
    // The stage is built with the panel; OnEnable switches it on and OnHideFinished switches it
    // off again.
    panel->m_shopPreviewContainer = BuildShopPreviewStage();
    return panel;
}

} // namespace Orvane
