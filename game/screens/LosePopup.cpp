/*
 * Shows the buttons that suit a lost level and carries the player's choice through the closing.
 * The click handlers change no saved data: they block further clicks, note a retry, revive or skip
 * in a flag, and call Close. HidePopupCR then reads the flags, saves what they change, and either
 * revives the player or fades to the menu, where the level is loaded. SetRivalWon must come before
 * Init, which reads its flag when choosing between revive and retry buttons. A second, smaller
 * popup quits the application when accepted.
 */
#include "game/screens/LosePopup.h"

#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MainPanel.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

// Init hides what is listed here, so a button left out would stay visible from an earlier showing.
// Unbound buttons come back as null.
std::array<PushButton*, 11> LosePopup::Buttons() const
{
    return {m_retryRVBtn.Get(),      m_retryFakeRVBtn.Get(), m_retryVIPBtn.Get(), m_reviveRVBtn.Get(),
            m_reviveFakeRVBtn.Get(), m_reviveVIPBtn.Get(),   m_skipRVBtn.Get(),   m_skipFakeRVBtn.Get(),
            m_skipVIPBtn.Get(),      m_noThanksBtn.Get(),    m_nextBtn.Get()};
}

void LosePopup::Show(const Engine::Ref<PushButton>& button, bool visible)
{
    if (PushButton* target = button.Get())
    {
        target->sceneObject().SetActive(visible);
    }
}

void LosePopup::OnCreate()
{
    AClosablePopup::OnCreate();
    // Read once at creation; 3.5 seconds stands in when there is no application singleton to ask.
    m_noThxDelayWFS = Engine::Seconds{
        ApplicationManager::singleton() ? ApplicationManager::config().ui.noThankBtnApparitionDelay : 3.5f};
    // Listen takes its handler as a template argument, so each caller passes a small function
    // naming its own, and the null test stays in one place.
    auto subscribe = [](const Engine::Ref<PushButton>& button, auto add)
    {
        if (PushButton* target = button.Get())
        {
            add(*target);
        }
    };
    subscribe(m_nextBtn, [this](PushButton& b)
              { m_subscriptions.Listen<&LosePopup::OnClickNoThanks>(b.onClick, this); });
    subscribe(m_noThanksBtn, [this](PushButton& b)
              { m_subscriptions.Listen<&LosePopup::OnClickNoThanks>(b.onClick, this); });
    subscribe(m_retryRVBtn,
              [this](PushButton& b) { m_subscriptions.Listen<&LosePopup::OnClickRetryRV>(b.onClick, this); });
    subscribe(m_reviveRVBtn,
              [this](PushButton& b) { m_subscriptions.Listen<&LosePopup::OnClickRetryRV>(b.onClick, this); });
    // Fake and VIP buttons of both retry and revive lead to one handler, because HidePopupCR does
    // not need to know which was tapped.
    for (const Engine::Ref<PushButton>* button :
         {&m_retryFakeRVBtn, &m_retryVIPBtn, &m_reviveFakeRVBtn, &m_reviveVIPBtn})
    {
        subscribe(*button, [this](PushButton& b)
                  { m_subscriptions.Listen<&LosePopup::OnClickRetryFakeOrVIP>(b.onClick, this); });
    }
    subscribe(m_skipRVBtn,
              [this](PushButton& b) { m_subscriptions.Listen<&LosePopup::OnClickSkipRV>(b.onClick, this); });
    subscribe(m_skipFakeRVBtn, [this](PushButton& b)
              { m_subscriptions.Listen<&LosePopup::OnClickSkipFakeOrVIP>(b.onClick, this); });
    subscribe(m_skipVIPBtn, [this](PushButton& b)
              { m_subscriptions.Listen<&LosePopup::OnClickSkipFakeOrVIP>(b.onClick, this); });
}

// Flags left from an earlier showing would turn a plain "no thanks" into a skip or a retry, so
// both are cleared before clicks are allowed.
void LosePopup::OnEnable()
{
    AClosablePopup::OnEnable();
    ResetToHiddenValue();
    m_retryOrReviveValidated = false;
    m_skipValidated = false;
    SetCanClick(true);
}

void LosePopup::ResetToHiddenValue()
{
    if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
    {
        container->SetVisible(false, true);
    }
}

// Hides every button, then shows the set for one of three cases: next only, subscriber, or video.
// The first two return early, so the late no-thanks button is started for the video case alone.
void LosePopup::Init(bool _showSkipBtnInRV)
{
    for (PushButton* button : Buttons())
    {
        if (button)
        {
            button->sceneObject().SetActive(false);
        }
    }
    const GameConfig& config = ApplicationManager::config();
    GameDatas& datas = ApplicationManager::datas();
    const bool revive = m_useReviveNotRetry && !m_rivalWon;
    const bool fakeUsed = datas.fakeRVRetryUsed();
    const bool fakeEnabled = config.application.enableFakeRV;
    if (m_showOnlyNextBtn || !config.application.enableAds)
    {
        Show(m_nextBtn, true);
        return;
    }
    // A subscriber gets no-thanks at once, beside one of skip, revive or retry. With skip asked
    // for, the other two stay off whatever revive says.
    if (datas.subscribed())
    {
        Show(m_skipVIPBtn, _showSkipBtnInRV);
        Show(m_reviveVIPBtn, revive && !_showSkipBtnInRV);
        Show(m_retryVIPBtn, !revive && !_showSkipBtnInRV);
        Show(m_noThanksBtn, true);
        return;
    }
    StartRoutine(ShowNoThanksLater());
    // The free fake button is offered until the first retry or revive of the player's life.
    const bool video = fakeUsed || !fakeEnabled;
    const bool fake = !fakeUsed && fakeEnabled;
    if (_showSkipBtnInRV)
    {
        Show(m_skipRVBtn, video);
        Show(m_skipFakeRVBtn, fake);
    }
    else if (revive)
    {
        Show(m_reviveRVBtn, video);
        Show(m_reviveFakeRVBtn, fake);
    }
    else
    {
        Show(m_retryRVBtn, video);
        Show(m_retryFakeRVBtn, fake);
    }
}

// Passing false puts back the wording that Build took from the layout, so a reused popup does not
// keep the rival's text.
void LosePopup::SetRivalWon(bool rivalWon)
{
    m_rivalWon = rivalWon;
    if (Engine::Text* title = m_titleText.Get())
    {
        title->text = rivalWon ? kRivalWonTitle : m_defaultTitle;
    }
    if (Engine::Text* message = m_messageText.Get())
    {
        message->text = rivalWon ? "The rival brought more survivors home. Race again!" : m_defaultMessage;
    }
}

Engine::Routine LosePopup::ShowNoThanksLater()
{
    co_await m_noThxDelayWFS;
    Show(m_noThanksBtn, true);
}

// The button container moves in last, after the show animation has had its time.
Engine::Routine LosePopup::ShowPopupCR(float delay, bool instant)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    Engine::Animator* animator = m_animator.Get();
    if (animator)
    {
        animator->Trigger("Show");
    }
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    else if (animator)
    {
        // The animation is not skipped but run at a hundred times its speed, so the animator still
        // passes through it.
        animator->speed = 100.0f;
    }
    if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
    {
        container->SetVisible(true);
    }
}

// Serves retry and revive alike. Only the flag is set here; the saved data changes in HidePopupCR,
// after the closing delay. Since CanClick is tested first, a later tap on skip cannot set the
// other flag as well.
void LosePopup::OnClickRetryRV()
{
    if (!CanClick())
    {
        return;
    }
    SetCanClick(false);
    m_retryOrReviveValidated = true;
    Close(0.3f, false);
}

void LosePopup::OnClickRetryFakeOrVIP()
{
    OnClickRetryRV();
}

void LosePopup::OnClickSkipRV()
{
    if (!CanClick())
    {
        return;
    }
    SetCanClick(false);
    m_skipValidated = true;
    Close(0.3f, false);
}

void LosePopup::OnClickSkipFakeOrVIP()
{
    OnClickSkipRV();
}

// Sets neither flag, so HidePopupCR goes straight to the fade to the menu.
void LosePopup::OnClickNoThanks()
{
    if (!CanClick())
    {
        return;
    }
    SetCanClick(false);
    Close(0.2f, false);
}

// Each flag is cleared as it is used, so its effect happens once. The skip is counted and saved
// before the fade begins, so the level loaded afterwards is chosen with the new count in place.
Engine::Routine LosePopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (m_skipValidated)
    {
        m_skipValidated = false;
        if (GameManager* game = GameManager::Instance())
        {
            // Counted as done like a win, but a lost level pays nothing: the coins the count banks for
            // a win's collect (paid at the next launch when no collect comes) are not owed here.
            GameDatas& datas = ApplicationManager::datas();
            // The old amount is put back, not zeroed, so coins still pending from before survive:
            // with 40 pending and 25 added by the count, 65 becomes 40 again.
            const std::int32_t pending = datas.pendingLevelCoins();
            game->IncreaseLevelDoneCount();
            datas.SetPendingLevelCoins(pending);
            ApplicationManager::SaveGameDatasNow();
        }
    }
    if (m_retryOrReviveValidated)
    {
        m_retryOrReviveValidated = false;
        ApplicationManager::datas().SetFakeRVRetryUsed(true);
        // Written at once: a kill before the next save would offer the free video again.
        ApplicationManager::SaveGameDatasNow();
        if (m_useReviveNotRetry)
        {
            if (Engine::Animator* animator = m_animator.Get())
            {
                animator->Trigger("Hide");
            }
            // Gives the hide animation a head start before the buttons leave.
            co_await Engine::Seconds{0.25f};
            if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
            {
                container->SetVisible(false);
            }
            if (AUIManager* ui = UIManager())
            {
                ui->GetPanel<GamePanel>()->Revive();
            }
            // Revive has already been called at this point, so the rest of the hiding plays out
            // after it.
            co_await m_hideDurationWFS;
            OnHideFinished();
            // Leaves before the fade below, which would take a revived player out of the level.
            co_return;
        }
    }
    // Retry, skip, no thanks, next: the popup stays up, clicks blocked, behind the fade to the menu.
    if (AUIManager* ui = UIManager())
    {
        // The callback runs later, when the popup may be gone; the Ref then gives null and nothing
        // is called.
        Engine::Ref<LosePopup> self = this;
        ui->OpenPanelWithFade<MainPanel>(
            [self]
            {
                if (LosePopup* popup = self.Get())
                {
                    popup->OnFadeInComplete();
                }
            });
    }
}

// Called from the fade's callback, so the popup is finished with before the level load starts.
void LosePopup::OnFadeInComplete()
{
    OnHideFinished();
    if (GameManager* game = GameManager::Instance())
    {
        game->SetTargetLevelAndLoadLevel();
    }
}

void LeaveGamePopup::OnAcceptButtonPressed()
{
    ApplicationManager::Quit();
}

LosePopup* LosePopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<LosePopup>();
    popup->BindBlocker(layout);
    layout.Bind("LosePopup", popup->m_animator);
    layout.Bind("m_btnContainerMove", popup->m_btnContainerMove);
    layout.Bind("m_retryRVBtn", popup->m_retryRVBtn);
    layout.Bind("m_retryFakeRVBtn", popup->m_retryFakeRVBtn);
    layout.Bind("m_retryVIPBtn", popup->m_retryVIPBtn);
    layout.Bind("m_reviveRVBtn", popup->m_reviveRVBtn);
    layout.Bind("m_reviveFakeRVBtn", popup->m_reviveFakeRVBtn);
    layout.Bind("m_reviveVIPBtn", popup->m_reviveVIPBtn);
    layout.Bind("m_skipRVBtn", popup->m_skipRVBtn);
    layout.Bind("m_skipFakeRVBtn", popup->m_skipFakeRVBtn);
    layout.Bind("m_skipVIPBtn", popup->m_skipVIPBtn);
    layout.Bind("m_noThanksBtn", popup->m_noThanksBtn);
    layout.Bind("m_nextBtn", popup->m_nextBtn);
    // The default wording is read only when the label was found, as the text is reached through
    // the bound ref.
    if (layout.Bind("Title", popup->m_titleText, Binding::Optional))
    {
        popup->m_defaultTitle = popup->m_titleText->text;
    }
    if (layout.Bind("Message", popup->m_messageText, Binding::Optional))
    {
        popup->m_defaultMessage = popup->m_messageText->text;
    }
    return popup;
}

// Accept and decline must be in the layout; only the close button may be left out.
LeaveGamePopup* LeaveGamePopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<LeaveGamePopup>();
    popup->BindBlocker(layout);
    layout.Bind("m_acceptButton", popup->m_acceptButton);
    layout.Bind("m_declineButton", popup->m_declineButton);
    layout.Bind("m_closeButton", popup->m_closeButton, Binding::Optional);
    return popup;
}

} // namespace Orvane
