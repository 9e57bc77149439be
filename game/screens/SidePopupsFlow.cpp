/*
 * Decides when the popups beside the main game appear. Event handlers for level ends, offline
 * coins and collects don't open anything themselves: they set flags, and the per-frame step turns
 * one flag at a time into a popup once the menu has stayed idle long enough. The consent question
 * and the steering hint bypass that queue, and an open consent question holds the queue back.
 * Saved answers and settings are reached through ApplicationManager, so the entry points check
 * that it is initialized first. The scene references may be null, and each use checks for it or
 * relies on a check made just before.
 */
#include "game/screens/SidePopupsFlow.h"

#include "engine/core/Time.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/app/OfflineEarning.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/screens/MainPanel.h"
#include "game/screens/NetworkAlertPopup.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/screens/RatingPopup.h"

namespace Orvane
{
namespace
{
/// The stick's smallest push that counts as the player's first steer.
constexpr float kSteerThreshold = 0.1f;

/// A consent question asked for by a developer's command, waiting for the main scene.
struct ConsentRequest
{
    // A flag and not a count: several requests made before the next frame end in a single
    // question. It lives with the runtime and not in the flow, so it can be set before a flow
    // exists.
    bool pending = false;
};

const GameConfig::SidePopupSettings& Settings()
{
    return ApplicationManager::config().popups;
}
} // namespace

SidePopupsFlow* SidePopupsFlow::Current()
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->FindFirst<SidePopupsFlow>() : nullptr;
}

void SidePopupsFlow::OnCreate()
{
    m_subscriptions.Listen<&SidePopupsFlow::OnLevelStart>(GameManager::onLevelStart(), this);
    m_subscriptions.Listen<&SidePopupsFlow::OnLevelEnd>(GameManager::onLevelEnd(), this);
    // Without an initialized application the flow still hears level events, but not clock updates;
    // the level handlers then check for themselves before touching saved data.
    if (ApplicationManager::isInitialized())
    {
        m_subscriptions.Listen<&SidePopupsFlow::CheckOfflineEarning>(ApplicationManager::onUTCTimeUpdated(),
                                                                     this);
    }
    if (GDPRPopup* consent = m_consent.Get())
    {
        m_subscriptions.Listen<&SidePopupsFlow::OnConsentAnswered>(consent->onGDPRAnswered, this);
    }
    if (MainSceneUIManager* ui = m_ui.Get())
    {
        // The lookup by key gives the general popup type, and the cast reaches the concrete class
        // that has onCollected. A missing popup just leaves the collect handler unconnected.
        if (auto* offline =
                dynamic_cast<OfflineEarningPopup*>(ui->GetPopup(ScreenKey::Of<OfflineEarningPopup>())))
        {
            m_subscriptions.Listen<&SidePopupsFlow::OnOfflineCollected>(offline->onCollected, this);
        }
    }
}

void SidePopupsFlow::OnStart()
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    if (MainSceneUIManager* ui = m_ui.Get())
    {
        ui->GetPopup<RatingPopup>()->Register();
    }
    // The configuration switch is tested here and not in ShowConsent, so a requested question can
    // still appear with the switch off. The earnings check that follows can't cover the question,
    // because it only raises a flag and MenuIsIdle refuses while consent is shown.
    if (Settings().enableGDPRPopup &&
        ApplicationManager::datas().consentAnswer() == PlayerPrefDatas::ConsentAnswer::NotAsked)
    {
        ShowConsent();
    }
    // The launch check ran in the first scene, before this scene existed.
    CheckOfflineEarning();
}

void SidePopupsFlow::OnDestroy()
{
    // The prompt is reached through static calls and isn't owned by this flow, so its face is
    // emptied when the flow goes. RatingIsDue asks HasFace before it lets the question through.
    Engine::RatingPrompt::SetFace({}, {});
}

// --- Consent -------------------------------------------------------------------------------------------

bool SidePopupsFlow::ShowConsent()
{
    GDPRPopup* consent = m_consent.Get();
    // An answer already given, whether accepted or declined, ends here, so repeated calls can't
    // overwrite the player's choice by asking again.
    if (!consent || !ApplicationManager::isInitialized() ||
        ApplicationManager::datas().consentAnswer() != PlayerPrefDatas::ConsentAnswer::NotAsked)
    {
        return false;
    }
    consent->m_privacyPolicyLink = Settings().privacyPolicyUrl;
    consent->Show();
    return true;
}

void SidePopupsFlow::RequestConsent()
{
    // Nothing is shown here. OnFrame takes the flag down and calls ShowConsent, which may still
    // refuse.
    Engine::Runtime::CurrentExtension<ConsentRequest>().pending = true;
}

bool SidePopupsFlow::consentShown() const
{
    const GDPRPopup* consent = m_consent.Get();
    return consent && consent->isShown();
}

void SidePopupsFlow::OnConsentAnswered(bool accepted)
{
    GameDatas& datas = ApplicationManager::datas();
    datas.SetConsentAnswer(accepted ? PlayerPrefDatas::ConsentAnswer::Accepted
                                    : PlayerPrefDatas::ConsentAnswer::Declined);
    // Written now: a consent lost to a kill would ask again on the next launch.
    ApplicationManager::SaveGameDatasNow();
}

// --- Offline earnings ------------------------------------------------------------------------------

void SidePopupsFlow::CheckOfflineEarning()
{
    const std::uint64_t coins = OfflineEarning::AmountOwedNow();
    // Nothing owed now leaves an earlier offer as it was: m_owedCoins and m_offerOwed keep their
    // values.
    if (coins == 0)
    {
        return;
    }
    OfflineEarning::MarkOwed();
    // The new amount replaces the old one and isn't added to it: 100 coins on one check and 150 on
    // the next leave 150 owed, not 250.
    m_owedCoins = coins;
    // Up already (a return while it waits): the amount grows with the time away.
    MainSceneUIManager* ui = m_ui.Get();
    auto* popup = ui ? ui->GetPopup<OfflineEarningPopup>() : nullptr;
    // A popup whose coins are already collected doesn't count as waiting, even if it is still
    // active. The new amount then goes through m_offerOwed and gets an offer of its own.
    if (popup && popup->sceneObject().IsSelfActive() && !popup->m_hasCollectCoins)
    {
        popup->SetValue(coins);
        return;
    }
    m_offerOwed = true;
}

void SidePopupsFlow::OnOfflineCollected(std::uint64_t)
{
    // Both are cleared together, so coins just collected can't be offered a second time by
    // OpenNextOverMenu. The collected amount passed by the event isn't needed.
    m_owedCoins = 0;
    m_offerOwed = false;
    GameDatas& datas = ApplicationManager::datas();
    // True for the first collect only. The saved flag is cleared as the question is queued, so a
    // second collect doesn't queue it again; the question itself waits for an idle menu.
    if (Settings().enableOENotificationPopup && datas.firstTimeOEPopup())
    {
        datas.SetFirstTimeOEPopup(false);
        ApplicationManager::SaveGameDatas();
        m_askNotifications = true;
    }
}

// --- Levels: the rating's wins and the steering hint -----------------------------------------------

void SidePopupsFlow::OnLevelStart()
{
    TutoCanvas* tuto = m_tuto.Get();
    // The hint comes back at each level start until a steer has been recorded. A level that ends
    // without one hides the canvas but leaves the tutorial unfinished.
    if (tuto && ApplicationManager::isInitialized() && Settings().enableTutorial &&
        !ApplicationManager::datas().haveCompleteTutorial())
    {
        tuto->sceneObject().SetActive(true);
    }
}

void SidePopupsFlow::OnLevelEnd(bool won)
{
    // Asked after a win, over the menu that follows it; never from an old save's count at launch.
    m_ratingWon = m_ratingWon || won;
    if (TutoCanvas* tuto = m_tuto.Get())
    {
        tuto->StartHide();
    }
}

void SidePopupsFlow::WatchFirstSteer()
{
    TutoCanvas* tuto = m_tuto.Get();
    // The isHiding test makes the save below happen once: after StartHide the canvas may stay
    // active for a while, and further steering in those frames must not record the tutorial again.
    if (!tuto || !tuto->sceneObject().IsActive() || tuto->isHiding())
    {
        return;
    }
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    Boat* boat = level ? level->mainBoat.Get() : nullptr;
    if (!boat || game->gameState() != GameState::InGame)
    {
        return;
    }
    // Squared lengths are compared, which spares a square root. The limit is 0.1 * 0.1 = 0.01: a
    // push of (0.05, 0.05) gives 0.005 and is ignored, while (0.1, 0.05) gives 0.0125 and counts.
    if (boat->m_inputDirection.LengthSquared() < kSteerThreshold * kSteerThreshold)
    {
        return;
    }
    tuto->StartHide();
    ApplicationManager::datas().SetHaveCompleteTutorial(true);
    ApplicationManager::SaveGameDatas();
}

bool SidePopupsFlow::RatingIsDue() const
{
    if (!Settings().enableRatingPopup || !Engine::RatingPrompt::HasFace())
    {
        return false;
    }
    const GameDatas& datas = ApplicationManager::datas();
    // The count is the saved total, so wins of earlier sessions help to reach the limit. The
    // caller also requires a win in this session through m_ratingWon.
    return datas.ratingAnswer() == PlayerPrefDatas::RatingAnswer::NotAsked &&
           datas.totalLevelDoneCount() >= Settings().ratingPopupWins;
}

// --- Over the menu ---------------------------------------------------------------------------------

bool SidePopupsFlow::MenuIsIdle() const
{
    MainSceneUIManager* ui = m_ui.Get();
    GameManager* game = GameManager::Instance();
    // The cast doubles as the test that the current panel is the main menu. A non-null menu also
    // proves that ui is non-null, which the lines after the check rely on.
    auto* menu = ui ? dynamic_cast<MainPanel*>(ui->currentPanel()) : nullptr;
    if (!menu || !menu->sceneObject().IsActive() || !menu->CanClick() || !game || !game->level() ||
        game->inLoading() || game->gameState() != GameState::InMenu)
    {
        return false;
    }
    const ProcessingPopup* processing = ui->processingPopup();
    // Popups queued to follow one another count as busy too, so nothing is slipped in between two
    // of them.
    return ui->activePopup() == nullptr && ui->succesivePopups().empty() &&
           !(processing && processing->sceneObject().IsActive()) && !consentShown();
}

bool SidePopupsFlow::OpenNextOverMenu()
{
    // Used without a null check, so call this only right after MenuIsIdle has returned true. The
    // order below is the priority: notification question, coins, then rating, one for each call.
    // Each flag is cleared before its popup opens, so the same request can't open twice.
    MainSceneUIManager* ui = m_ui.Get();
    if (m_askNotifications)
    {
        m_askNotifications = false;
        ui->OpenPopup<OfflineEarningNotificationPopup>();
        return true;
    }
    if (m_offerOwed && m_owedCoins > 0)
    {
        m_offerOwed = false;
        ui->OpenPopup<OfflineEarningPopup>()->SetValue(m_owedCoins);
        return true;
    }
    // While the rating isn't due, m_ratingWon stays set, so a win is not used up before the total
    // reaches the limit. Once it is due, the win is spent even if Prompt returns false, and
    // another win is needed to try again.
    if (m_ratingWon && RatingIsDue())
    {
        m_ratingWon = false;
        return Engine::RatingPrompt::Prompt();
    }
    return false;
}

void SidePopupsFlow::OnFrame()
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    if (ConsentRequest& request = Engine::Runtime::CurrentExtension<ConsentRequest>(); request.pending)
    {
        request.pending = false;
        ShowConsent();
    }
    WatchFirstSteer();
    if (!MenuIsIdle())
    {
        // Any busy frame starts the count over, so the idle time must be unbroken: 0.4 s idle, one
        // busy frame and 0.2 s idle open nothing.
        m_menuIdleSeconds = 0.0f;
        return;
    }
    m_menuIdleSeconds += Engine::Time::realFrameSeconds();
    // When nothing is waiting the count is not reset and goes on growing. A flag raised after the
    // menu has been idle for 10 s is therefore served on the next frame, while after an opened
    // popup the full wait starts again.
    if (m_menuIdleSeconds >= kMenuIdleSeconds && OpenNextOverMenu())
    {
        m_menuIdleSeconds = 0.0f;
    }
}

// --- The interface switch and what is open -----------------------------------------------------------

bool SidePopupsFlow::ToggleInterface()
{
    HideUI* hide = m_hideUI.Get();
    if (!hide || !ApplicationManager::isInitialized() || !Settings().enableHideUI)
    {
        return false;
    }
    hide->HideUIAction();
    return true;
}

bool SidePopupsFlow::interfaceHidden() const
{
    const HideUI* hide = m_hideUI.Get();
    return hide && hide->m_isHidden;
}

std::vector<std::string> SidePopupsFlow::OpenSideScreens() const
{
    std::vector<std::string> open;
    if (consentShown())
    {
        open.emplace_back("GDPRPopup");
    }
    if (const TutoCanvas* tuto = m_tuto.Get(); tuto && tuto->sceneObject().IsActive())
    {
        open.emplace_back("TutoCanvas");
    }
    if (const MainSceneUIManager* ui = m_ui.Get())
    {
        const auto add = [&](const AUIPopup* popup, const char* name)
        {
            // Accepts null, so popups that the manager doesn't have are left out of the list.
            if (popup && popup->sceneObject().IsSelfActive())
            {
                open.emplace_back(name);
            }
        };
        add(ui->GetPopup<OfflineEarningPopup>(), "OfflineEarningPopup");
        add(ui->GetPopup<OfflineEarningNotificationPopup>(), "OfflineEarningNotificationPopup");
        const RatingPopup* rating = ui->GetPopup<RatingPopup>();
        // The two steps of the rating popup get different names. A null popup would pick the
        // "like" name, but add drops it anyway.
        add(rating, rating && rating->rateStepShown() ? "RatingPopup/rate" : "RatingPopup/like");
        add(ui->GetPopup<NetworkAlertPopup>(), "NetworkAlertPopup");
    }
    return open;
}

} // namespace Orvane
