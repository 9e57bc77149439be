/*
 * Runs the menu: Build binds the layout's elements, OnCreate connects the buttons and puts
 * everything in its hidden state, OnEnable refreshes what depends on the player's data, and
 * ShowPanelCR and HidePanelCR bring the blocks in and out. A show ends in OnShowFinished, which
 * may open the daily offer and then lets the panel take clicks. Starting a level goes through
 * OnClickStartBtn, by button or by slide. Player data and settings are read again at each refresh,
 * so the panel keeps no copy of them that could go stale.
 */
#include "game/screens/MainPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLayout.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/input/SlideArea.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>

namespace Orvane
{

// Looks at the object's own switch, not at its ancestors', so a block switched on under an
// inactive parent still counts as live. Null gives false, which lets callers pass an unbound
// optional field directly.
bool MainPanel::IsLive(const Engine::Component* component)
{
    return component && component->sceneObject().IsSelfActive();
}

void MainPanel::OnCreate()
{
    AUIPanel::OnCreate();
    PrepareWaits();
    if (Engine::Image* modal = m_modalImg.Get())
    {
        // In slide mode the modal stops receiving pointers, so it does not take the drag meant for
        // the slide area.
        modal->receivesPointer = !m_useSlideAreaToStart;
        // The designed colour has to be remembered before ResetToHiddenValue below sets the
        // image's alpha to 0. Read after that, it would give every later show a target of 0 and
        // the modal would stay invisible.
        m_modalColor = modal->color;
    }
    if (PushButton* start = m_startBtn.Get())
    {
        start->sceneObject().SetActive(!m_useSlideAreaToStart);
        m_subscriptions.Listen<&MainPanel::OnClickStartBtn>(start->onClick, this);
    }
    if (PushButton* shop = m_shopBtn.Get())
    {
        m_subscriptions.Listen<&MainPanel::OnClickShopBtn>(shop->onClick, this);
    }
    if (PushButton* settings = m_settingsBtn.Get())
    {
        m_subscriptions.Listen<&MainPanel::OnClickSettingsBtn>(settings->onClick, this);
    }
    if (PushButton* vip = m_vipBtn.Get())
    {
        m_subscriptions.Listen<&MainPanel::OnClickVIPBtn>(vip->onClick, this);
    }
    if (PushButton* noAds = m_noAdsBtn.Get())
    {
        m_subscriptions.Listen<&MainPanel::OnClickNoAdsBtn>(noAds->onClick, this);
    }
    ResetToHiddenValue();
}

void MainPanel::OnEnable()
{
    if (AUIManager* ui = UIManager())
    {
        ui->SetCurrentPanelAsRoot();
    }
    if (IsLive(m_levelProgressionContainer.Get()))
    {
        m_levelProgressionContainer->UpdateProgress();
    }
    UpdateMainMenuBtns();
    UpdateCurrentKeys();
    UpdatePlayerInfos();
    UpdateNotifications();
    // A purchase made from a popup over the menu hides its no-ads or VIP button at once.
    m_whileEnabled.Listen<&MainPanel::UpdateMainMenuBtns>(ApplicationManager::onVipBought(), this);
}

void MainPanel::OnDisable()
{
    // Drops the purchase listener that OnEnable adds at each activation, so enabling the panel
    // again does not stack a second one.
    m_whileEnabled.DisconnectAll();
    AUIPanel::OnDisable();
}

// The no-ads and VIP buttons need both a setting that enables them and a player who does not have
// the benefit yet; shop and settings follow their setting alone. It can run at any time, since
// each call sets all four buttons to shown or hidden.
void MainPanel::UpdateMainMenuBtns()
{
    const GameConfig& config = gameConfig();
    const GameDatas& datas = gameData();
    auto show = [](const Engine::Ref<PushButton>& button, bool visible)
    {
        if (PushButton* target = button.Get())
        {
            target->sceneObject().SetActive(visible);
        }
    };
    show(m_noAdsBtn, !datas.noAds() && config.application.enableNoAdsPurchase);
    show(m_vipBtn, !datas.subscribed() && config.application.enableVIPSub);
    show(m_shopBtn, config.application.enableShop);
    show(m_settingsBtn, config.application.enableSettings);
}

void MainPanel::UpdateCurrentKeys()
{
    const int keys = gameData().keyCount();
    for (std::size_t i = 0; i < m_keyImgArray.size(); ++i)
    {
        if (Engine::Image* key = m_keyImgArray[i].Get())
        {
            // With 2 keys held, index 0 needs 1 and index 1 needs 2, so both images show, while
            // index 2 needs 3 and is hidden. Keys beyond the number of images change nothing.
            key->SetEnabled(keys >= static_cast<int>(i) + 1);
        }
    }
}

void MainPanel::UpdatePlayerInfos()
{
    // With the player block unbound or switched off, none of the three texts is written, the level
    // text included.
    if (!IsLive(m_playerContainerMoveAndFade.Get()))
    {
        return;
    }
    const GameDatas& datas = gameData();
    if (Engine::Text* name = m_playerNameText.Get())
    {
        // The player typed it: tags in it are shown as written, never read.
        name->text = Engine::EscapeRichText(datas.playerName());
    }
    if (Engine::Text* rank = m_playerRankText.Get())
    {
        rank->text = RankLine(datas.levelProgression(), GameManager::LevelCount());
    }
    if (Engine::Text* level = m_levelText.Get())
    {
        level->text = LevelLine(datas.totalLevelDoneCount());
    }
}

// A progression of 3 out of 10 levels gives "RANK 3 · 1 WIN TO RANK 4", and 10 out of 10 gives
// "RANK 10 · TOP RANK". A negative progression reads as rank 0. A level count of 0 or less never
// yields the top rank, so a game without levels does not call a new player the best.
std::string MainPanel::RankLine(int levelProgression, int levelCount)
{
    // The rank alone says nothing to a new player: say how it grows, or that it cannot grow any more
    // (past the last level the progression stays where it is).
    const int rank = std::max(0, levelProgression);
    const std::string head = "RANK " + std::to_string(rank);
    if (levelCount > 0 && rank >= levelCount)
    {
        return head + " \u00B7 TOP RANK";
    }
    return head + " \u00B7 1 WIN TO RANK " + std::to_string(rank + 1);
}

std::string MainPanel::LevelLine(int totalLevelDoneCount)
{
    // No level done gives "LEVEL 1" and 7 done give "LEVEL 8". A negative count is raised to 0
    // before the 1 is added.
    return "LEVEL " + std::to_string(std::max(0, totalLevelDoneCount) + 1);
}

void MainPanel::UpdateNotifications()
{
    PushButton* shop = m_shopBtn.Get();
    if (!shop)
    {
        return;
    }
    if (gameData().HasShopPurchaseAvailable())
    {
        shop->ShowNotification("!");
    }
    else
    {
        shop->HideNotification();
    }
}

// Only the alpha changes: the other channels come from m_modalColor each time, so repeated fades
// cannot drift from the designed colour. Zero seconds or less sets the colour at once.
void MainPanel::FadeModal(float alpha, float seconds)
{
    Engine::Image* modal = m_modalImg.Get();
    if (!modal)
    {
        return;
    }
    // Cancelled ahead of both paths: a fade still running would overwrite the colour set at once,
    // or compete with the new tween for the same field.
    m_modalTween.Cancel();
    const Engine::Color target = m_modalColor.WithAlpha(alpha);
    if (seconds <= 0.0f)
    {
        modal->color = target;
        return;
    }
    m_modalTween = Engine::Tween::To(
                       *modal, &Engine::Image::color,
                       [](Engine::Image& image, const Engine::Color& c) { image.color = c; }, target, seconds)
                       .Ease(Engine::Easing::Linear);
}

void MainPanel::FadeContainer(float alpha, float seconds)
{
    Engine::CanvasGroup* group = m_containerFadeCanvasGroup.Get();
    if (!IsLive(group))
    {
        return;
    }
    m_fadeContainerTween.Cancel();
    if (seconds <= 0.0f)
    {
        group->alpha = alpha;
        return;
    }
    m_fadeContainerTween = Engine::Tween::To(
                               *group, &Engine::CanvasGroup::alpha,
                               [](Engine::CanvasGroup& g, float value) { g.alpha = value; }, alpha, seconds)
                               .Ease(Engine::Easing::Linear);
}

// Puts the blocks where HidePanelCR would leave them, but without tweens or waits. The camera
// priority and the money canvas are left alone, as they belong to the show and hide routines.
void MainPanel::ResetToHiddenValue()
{
    FadeModal(0.0f, 0.0f);
    SetContainerVisible(false, true);
    FadeContainer(0.0f, 0.0f);
    for (MoveAndFadeRectTransform* block :
         {m_levelProgressionContainerMoveAndFade.Get(), m_playerContainerMoveAndFade.Get()})
    {
        if (IsLive(block))
        {
            block->SetVisible(false, true);
        }
    }
}

Engine::Routine MainPanel::ShowPanelCR(float p_delay, bool p_instant)
{
    if (GameManager* game = GameManager::Instance())
    {
        // Set before the delay, so the game already counts as being in the menu while the panel
        // waits to appear.
        game->SetGameState(GameState::InMenu);
    }
    if (p_delay != 0.0f)
    {
        co_await Engine::Seconds{p_delay};
    }
    if (AUIManager* ui = UIManager())
    {
        ui->ShowTopCanvas<MoneyTopCanvas>();
    }
    // The target is the alpha remembered in OnCreate, not 1: a modal designed at 0.35 comes back
    // to 0.35.
    FadeModal(m_modalColor.a, p_instant ? 0.0f : 0.5f);
    if (Engine::VirtualCamera* camera = m_mainMenuVCam.Get())
    {
        // Raised to 100 here and dropped to 0 on hiding, so the menu's view is preferred while the
        // panel is up and gives way afterwards.
        camera->priority = 100;
    }
    SetContainerVisible(true, p_instant);
    FadeContainer(1.0f, p_instant ? 0.0f : 0.3f);
    for (MoveAndFadeRectTransform* block :
         {m_levelProgressionContainerMoveAndFade.Get(), m_playerContainerMoveAndFade.Get()})
    {
        if (IsLive(block))
        {
            block->SetVisible(true, p_instant);
        }
    }
    if (!p_instant)
    {
        // As long as the modal's fade, the longer of the two started above (0.5 against 0.3
        // seconds), so OnShowFinished comes once both have had their time. An instant show goes
        // straight on.
        co_await Engine::Seconds{0.5f};
    }
    OnShowFinished();
}

void MainPanel::OnShowFinished()
{
    // Stamped before the popup opens: the next offer is due a day after this one, claimed or not.
    if (gameConfig().application.enableDailyGift && gameData().hasDailyGiftAvailable())
    {
        gameData().UpdateLastDailyGiftDate();
        // Saved before the offer opens, so quitting the game with the popup on screen does not
        // bring the same day's offer back at the next start.
        ApplicationManager::SaveGameDatas();
        LaunchOneTimeOffer();
    }
    if (m_useSlideAreaToStart)
    {
        if (InputControllers::SlideArea* slide = m_slideArea.Get())
        {
            // Added only when the show is over, so a slide made during the fade does not start the
            // level. OnClickStartBtn takes it away again.
            slide->onHorizontalSlideAction.Add<&MainPanel::OnClickStartBtn>(this);
        }
    }
    SetCanClick(true);
}

Engine::Routine MainPanel::HidePanelCR(float p_delay, bool p_instant)
{
    if (p_delay != 0.0f)
    {
        co_await Engine::Seconds{p_delay};
    }
    if (AUIManager* ui = UIManager())
    {
        ui->HideTopCanvas<MoneyTopCanvas>();
    }
    FadeModal(0.0f, p_instant ? 0.0f : 0.3f);
    if (Engine::VirtualCamera* camera = m_mainMenuVCam.Get())
    {
        camera->priority = 0;
    }
    SetContainerVisible(false, p_instant);
    FadeContainer(0.0f, p_instant ? 0.0f : 0.3f);
    for (MoveAndFadeRectTransform* block :
         {m_levelProgressionContainerMoveAndFade.Get(), m_playerContainerMoveAndFade.Get()})
    {
        if (IsLive(block))
        {
            block->SetVisible(false, p_instant);
        }
    }
    // An instant hide goes through this wait too, so OnHideFinished follows it in both cases.
    co_await m_hideDurationWFS;
    OnHideFinished();
}

// Does not stamp the daily date itself: OnShowFinished does that before calling, so a call from
// elsewhere opens an offer without using up the day's.
void MainPanel::LaunchOneTimeOffer()
{
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    GameDatas& datas = gameData();
    // With nothing left to draw the popup offers the day's coins instead.
    const UnlockableContent* content =
        datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
    ui->OpenPopup<ItemUnlockPopup>(0.0f, false)->Init(ClaimType::Shop, content, ui, true, false);
}

void MainPanel::OnClickStartBtn()
{
    if (m_useSlideAreaToStart)
    {
        if (InputControllers::SlideArea* slide = m_slideArea.Get())
        {
            // Removed before the level starts, because a drag that goes on would otherwise report
            // more slides and start it again.
            slide->onHorizontalSlideAction.Remove<&MainPanel::OnClickStartBtn>(this);
        }
    }
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    // The game panel is opened and initialised before StartGame, so it is there when the game
    // begins to run.
    ui->OpenPanel<GamePanel>()->Init();
    if (GameManager* game = GameManager::Instance())
    {
        game->StartGame();
    }
}

void MainPanel::OnClickSettingsBtn()
{
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPopup<SettingsPopup>(0.0f, false);
    }
}

void MainPanel::OnClickShopBtn()
{
    // Additive: the menu stays open under the shop, which comes back to it with its home button.
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPanel<ShopPanel>({.additive = true});
    }
}

void MainPanel::OnClickVIPBtn()
{
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPopup<VIPTiersPopup>(0.0f, false);
    }
}

// The VIP popup carries the no-ads purchase.
void MainPanel::OnClickNoAdsBtn()
{
    OnClickVIPBtn();
}

// m_mainMenuVCam and m_slideArea are not bound here; the code using them tests for null and skips
// its step when they are unset.
MainPanel* MainPanel::Build(const ScreenLayout& layout)
{
    auto* panel = layout.root()->Add<MainPanel>();
    panel->BindBlocker(layout);
    layout.Bind("m_modalImg", panel->m_modalImg);
    layout.Bind("m_containerFadeCanvasGroup", panel->m_containerFadeCanvasGroup, Binding::Optional);
    layout.Bind("m_playerContainerMoveAndFade", panel->m_playerContainerMoveAndFade, Binding::Optional);
    layout.Bind("m_playerNameText", panel->m_playerNameText);
    layout.Bind("m_playerRankText", panel->m_playerRankText);
    layout.Bind("m_levelText", panel->m_levelText, Binding::Optional);
    layout.Bind("m_levelProgressionContainerMoveAndFade", panel->m_levelProgressionContainerMoveAndFade,
                Binding::Optional);
    // The same element name on purpose: one object carries both the component that moves the block
    // and the one that fills in its progress.
    layout.Bind("m_levelProgressionContainerMoveAndFade", panel->m_levelProgressionContainer,
                Binding::Optional);
    layout.BindList("m_keyImgArray", panel->m_keyImgArray);
    layout.Bind("m_startBtn", panel->m_startBtn);
    layout.Bind("m_noAdsBtn", panel->m_noAdsBtn);
    layout.Bind("m_vipBtn", panel->m_vipBtn);
    layout.Bind("m_shopBtn", panel->m_shopBtn);
    layout.Bind("m_settingsBtn", panel->m_settingsBtn);
    return panel;
}

} // namespace Orvane
