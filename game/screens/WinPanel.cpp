/*
 * Runs the screen that pays out a won level. Init settles the amount in m_collectedCurrency, the
 * level result and the buttons on offer, while ShowPanelCR plays the entrance: stars, payout
 * lines, total, then the unlock gauge. The buttons come in through StartButtonReveal, either
 * straight from the show or once the gauge, or the popup it leads to, has finished. A click must
 * win TakeCollect, whose flag lasts until the next Init, before a routine credits the coins and
 * OpenNextPanel picks what follows. Init has to run for every win, because the amount, the result
 * and that flag are kept in the panel.
 */
#include "game/screens/WinPanel.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/art/GameArt.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Orvane
{

void WinPanel::Show(const Engine::Ref<PushButton>& button, bool visible)
{
    if (PushButton* target = button.Get())
    {
        target->sceneObject().SetActive(visible);
    }
}

// A button missing from the layout counts as not shown, so callers need no null check of their
// own.
bool WinPanel::IsShown(const Engine::Ref<PushButton>& button)
{
    const PushButton* target = button.Get();
    return target && target->sceneObject().IsSelfActive();
}

// Both collect routines pay through here, so whichever button was pressed, the coins reach the
// balance by the same path.
void WinPanel::CreditCollect(std::uint64_t amount)
{
    ApplicationManager::CreditLevelCoins(amount);
}

void WinPanel::OnCreate()
{
    AUIPanel::OnCreate();
    // This action belongs to the gauge class, not to one gauge, so the panel also hears gauges
    // that are not its own; OnUnlockGaugeFinished has to filter them.
    m_subscriptions.Listen<&WinPanel::OnUnlockGaugeFinished>(ItemUnlockGauge::onAnimationFinishAction(),
                                                             this);
    if (PushButton* button = m_normalCollectBtn.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnClickCollect>(button->onClick, this);
    }
    if (PushButton* button = m_RVMultiplyCollectBtn.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnClickRVMultiplyCollect>(button->onClick, this);
        m_subscriptions.Listen<&WinPanel::OnRVMultiplyInteractableChange>(button->onInteractableChangeAction,
                                                                          this);
    }
    if (PushButton* button = m_FakeRVMultiplyCollectBtn.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnClickFakeRVMultiplyCollect>(button->onClick, this);
    }
    if (PushButton* button = m_VIPCollectBtn.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnClickVIPCollect>(button->onClick, this);
    }
    if (PushButton* button = m_noThanksBtn.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnClickNoThanks>(button->onClick, this);
    }
    if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
    {
        m_subscriptions.Listen<&WinPanel::OnRVMultiplyIndexUpdate>(gauge->onMultiplierUpdateAction, this);
    }
    // NoThanksRoutine waits this long for the counter to run down. The 1.5 s stands in when the
    // panel is created before the application, and so its config, is initialized.
    m_collectDuration = ApplicationManager::isInitialized() ? gameConfig().ui.defaultCounterGainTimer : 1.5f;
    auto* starSound = sceneObject().Add<Engine::AudioSource>();
    starSound->m_outputGroup = "Sfx";
    m_starSound = starSound;
}

// Alpha 1 covers the multiplier zones and 0 uncovers them. Init uncovers them when the free
// multiplier is on offer, and StartMultipliedCollect does so once a multiplied collect is taken.
void WinPanel::SetVeilsAlpha(float alpha)
{
    for (const Engine::Ref<Engine::CanvasGroup>& veil : m_RVMultiplierInnerBlackVeilArray)
    {
        if (Engine::CanvasGroup* group = veil.Get())
        {
            group->alpha = alpha;
        }
    }
}

void WinPanel::Init()
{
    ResetToHiddenValue();
    // Reopens the flag that TakeCollect closes. Clicks are accepted from here on, before
    // ButtonReveal has brought the buttons in, which is why ButtonReveal has to check for a
    // collect already taken.
    m_collectStarted = false;
    SetCanClick(true);
    if (AUIManager* ui = UIManager())
    {
        ui->ShowTopCanvas<MoneyTopCanvas>();
    }
    const GameConfig& config = gameConfig();
    GameDatas& datas = gameData();
    if (Engine::Text* level = m_levelText.Get())
    {
        level->text = "LEVEL " + std::to_string(datas.totalLevelDoneCount());
    }
    const bool fakeOffered = !datas.fakeRVclaimMultiplierUsed() && config.application.enableFakeRV;
    SetVeilsAlpha(fakeOffered ? 0.0f : 1.0f);
    m_collectedCurrency = 0;
    m_showChestRoomPanelOnHide = false;
    m_showBonusCardPanelOnHide = false;
    m_hasCollectedRVReward = false;
    const bool remaining = datas.HasRandomUnlockableContentRemaining();
    if (remaining)
    {
        // The preview stays from win to win until it is owned.
        if (m_currentGaugeUnlockableReward == nullptr)
        {
            m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
        }
        // The kept preview may have been won elsewhere since the last win, so it is drawn again
        // until the draw gives an item not yet owned, or null. With null the gauge stays out of
        // this win.
        while (m_currentGaugeUnlockableReward && datas.IsContentUnlocked(*m_currentGaugeUnlockableReward))
        {
            m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
        }
    }
    else
    {
        m_currentGaugeUnlockableReward = nullptr;
    }
    if (ItemUnlockGauge* gauge = m_itemUnlockManager.Get())
    {
        const bool takesPart =
            remaining && m_currentGaugeUnlockableReward && config.application.enableWinPanelUnlockItemGauge;
        // The active flag doubles as the record of this decision: ShowPanelCR asks it later
        // instead of working the conditions out again.
        gauge->sceneObject().SetActive(takesPart);
        // Follows the same switch as OfferGaugeReward. With offers on, a full gauge has to stay
        // full until SettleGaugeReward empties it; with offers off, nothing would come to claim
        // it.
        gauge->m_keepFullUntilClaimed = config.application.enableUnlockGaugeReward;
        if (takesPart)
        {
            gauge->SetInstantInitValue(*m_currentGaugeUnlockableReward);
            if (Engine::Text* name = m_itemUnlockNameTxt.Get())
            {
                name->text = m_currentGaugeUnlockableReward->name;
            }
        }
    }
    // Cleared before the lookup, so that without a running game or level no stars, time or payout
    // lines of the previous win are shown again.
    m_levelResult.reset();
    if (GameManager* game = GameManager::Instance())
    {
        if (const Level* level = game->level())
        {
            m_levelResult = level->result();
            // Every collect pays the payout scored at the win (what the save holds as pending); a level
            // won without a score pays its coins.
            m_collectedCurrency = m_levelResult ? m_levelResult->payout.Total()
                                                : std::max(level->softCurrencyCollected, std::int32_t{0});
        }
    }
    // These two come last because they read what was just settled: the time line needs
    // m_levelResult, and the button texts need m_collectedCurrency.
    ResetStarsAndPayout();
    ChooseButtons();
}

// The amount a multiplied collect pays and the texts on its buttons both come from here, so they
// agree. A missing gauge or a multiplier of 0 or less counts as 1. Both factors are widened before
// the product, so 1500 coins at 3 give 4500 without a 32-bit limit. The collected amount must not
// be negative, since the cast would turn it into a huge number.
std::uint64_t WinPanel::MultipliedAmount() const
{
    const RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get();
    const std::int64_t multiplier = gauge && gauge->currentMultiplier > 0 ? gauge->currentMultiplier : 1;
    return static_cast<std::uint64_t>(m_collectedCurrency) * static_cast<std::uint64_t>(multiplier);
}

// Starts from everything hidden, then takes the first case that fits: the plain collect when it is
// the only choice or ads are off, the VIP collect for subscribers, otherwise the gauge with either
// the video or the free button. With ads off even a subscriber gets the plain collect. The
// no-thanks button is only hidden here; ButtonReveal brings it in later.
void WinPanel::ChooseButtons()
{
    const std::string amount = std::to_string(m_collectedCurrency);
    for (const Engine::Ref<PushButton>* button :
         {&m_normalCollectBtn, &m_RVMultiplyCollectBtn, &m_FakeRVMultiplyCollectBtn})
    {
        if (PushButton* target = button->Get())
        {
            target->SetText(amount);
        }
    }
    if (PushButton* vip = m_VIPCollectBtn.Get())
    {
        vip->SetText(std::to_string(static_cast<std::int64_t>(m_collectedCurrency) * kVIPMultiplier));
    }
    for (const Engine::Ref<PushButton>* button :
         {&m_normalCollectBtn, &m_RVMultiplyCollectBtn, &m_FakeRVMultiplyCollectBtn, &m_VIPCollectBtn,
          &m_noThanksBtn})
    {
        Show(*button, false);
    }
    RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get();
    if (gauge)
    {
        gauge->sceneObject().SetActive(false);
    }
    const GameConfig& config = gameConfig();
    const GameDatas& datas = gameData();
    if (m_showSimpleCollectOnly || !config.application.enableAds)
    {
        Show(m_normalCollectBtn, true);
        return;
    }
    if (datas.subscribed())
    {
        Show(m_VIPCollectBtn, true);
        return;
    }
    if (gauge)
    {
        gauge->sceneObject().SetActive(true);
    }
    // Init and ButtonReveal make this same test for the veils and the no-thanks button. The three
    // must stay alike, or the veils and buttons would describe different offers.
    const bool fakeOffered = !datas.fakeRVclaimMultiplierUsed() && config.application.enableFakeRV;
    Show(m_RVMultiplyCollectBtn, !fakeOffered);
    Show(m_FakeRVMultiplyCollectBtn, fakeOffered);
    // The needle's texts follow the zone it rests on from the last win.
    OnRVMultiplyIndexUpdate();
    // The subscription from OnCreate only brings later changes, so the button's present state is
    // handed over once by hand.
    if (PushButton* rv = m_RVMultiplyCollectBtn.Get())
    {
        OnRVMultiplyInteractableChange(rv->isInteractable());
    }
}

void WinPanel::OnRVMultiplyInteractableChange(bool interactable)
{
    // While the free collect is active, the video button's changes are not passed on, so the gauge
    // does not react to a button that is not on offer.
    const PushButton* fake = m_FakeRVMultiplyCollectBtn.Get();
    if (fake && fake->sceneObject().IsActive())
    {
        return;
    }
    if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
    {
        gauge->OnRVMultiplyInteractableChange(interactable);
    }
}

// Runs whenever the needle enters another zone. Both buttons are written although only one is
// offered, which spares a check here: 120 coins in a zone of 3 read 360 on each.
void WinPanel::OnRVMultiplyIndexUpdate()
{
    const std::string text = std::to_string(MultipliedAmount());
    if (PushButton* rv = m_RVMultiplyCollectBtn.Get())
    {
        rv->SetText(text);
    }
    if (PushButton* fake = m_FakeRVMultiplyCollectBtn.Get())
    {
        fake->SetText(text);
    }
}

// Plays the entrance as one timed sequence and ends in one of two ways. Without the gauge it
// starts the button reveal itself; with it, AnimateGauge is the last step and the gauge's finish
// event carries on in OnUnlockGaugeFinished. If that event never came, the buttons would not come
// in.
Engine::Routine WinPanel::ShowPanelCR(float delay, bool /*instant*/)
{
    AUIManager* ui = UIManager();
    if (ui)
    {
        ui->ShowTopCanvas<MoneyTopCanvas>();
    }
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Show");
    }
    CurrencyCounter* gain = m_currencyGainCounterDisplay.Get();
    // Without a tween of its own, the counter is made visible now and comes in with the animator's
    // Show. With one, it stays hidden until its own delay further down has passed.
    if (gain && !m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
    {
        gain->SetVisible(true, true);
    }
    ItemUnlockGauge* gauge = m_itemUnlockManager.Get();
    const bool gaugeTakesPart = gauge && gauge->sceneObject().IsSelfActive();
    if (gaugeTakesPart && !m_itemGaugeUseTweenInAdditionToAnimatorShow)
    {
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.Get())
        {
            container->SetVisible(true, true);
        }
    }
    co_await Engine::Seconds{0.1f};
    if (Engine::CanvasParticles* burst = m_burstPS.Get())
    {
        // Removes particles left from an earlier run, so the burst starts from nothing.
        burst->Clear();
        burst->Play();
    }
    if (!m_otherContainerDisplayArray.empty())
    {
        co_await Engine::Seconds{m_otherContainerDisplayShowDelay};
        for (const Engine::Ref<MoveAndFadeRectTransform>& container : m_otherContainerDisplayArray)
        {
            if (MoveAndFadeRectTransform* target = container.Get())
            {
                target->SetVisible(true);
            }
            co_await Engine::Seconds{m_otherContainerDisplayFrq};
        }
    }
    if (!m_counterDisplayArray.empty())
    {
        co_await Engine::Seconds{m_counterDisplayShowDelay};
        for (const Engine::Ref<CurrencyCounter>& counter : m_counterDisplayArray)
        {
            if (CurrencyCounter* target = counter.Get())
            {
                target->SetVisible(true, false);
            }
            co_await Engine::Seconds{m_counterDisplayFrq};
        }
    }
    if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
    {
        co_await Engine::Seconds{m_currencyGainCounterShowDelay};
        // Looked up again instead of using the pointer from before the waits, since the counter
        // may be gone by the time the routine resumes.
        if (CurrencyCounter* counter = m_currencyGainCounterDisplay.Get())
        {
            counter->SetVisible(true, false);
        }
    }
    // Awaited, unlike the payout lines, so the total starts counting only after the last star and
    // the new-best badge have popped in.
    co_await ShowStars();
    // The lines count up beside the total, which runs on its usual time.
    StartRoutine(ShowPayoutLines());
    if (CurrencyCounter* counter = m_currencyGainCounterDisplay.Get())
    {
        counter->UpdateDisplay(static_cast<std::uint64_t>(m_collectedCurrency), "", -1.0f, true, "0");
    }
    // Asked again now: the show starts as the panel opens, before Init decides whether the gauge
    // takes part in this win.
    ItemUnlockGauge* liveGauge = m_itemUnlockManager.Get();
    if (!liveGauge || !liveGauge->sceneObject().IsSelfActive())
    {
        StartButtonReveal();
        co_return;
    }
    if (m_itemGaugeUseTweenInAdditionToAnimatorShow)
    {
        co_await Engine::Seconds{m_itemGaugeShowDelay};
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.Get())
        {
            container->SetVisible(true);
        }
    }
    co_await Engine::Seconds{m_itemGaugeUpdateDelay};
    if (ItemUnlockGauge* live = m_itemUnlockManager.Get())
    {
        live->AnimateGauge();
    }
}

void WinPanel::OnUnlockGaugeFinished(bool completed)
{
    // A gauge elsewhere (another screen's) is no business of this panel's.
    if (!sceneObject().IsActive())
    {
        return;
    }
    if (m_itemGaugeHideOnFinish)
    {
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.Get())
        {
            container->SetVisible(false);
        }
    }
    // When an offer was opened, its closing reveals the buttons instead, so they do not come in
    // behind the popup. A gauge that only moved forward goes straight on to the reveal.
    if (completed && OfferGaugeReward())
    {
        return;
    }
    StartButtonReveal();
}

// Opens the popup for the item of a full gauge. True means the popup is open and its onClosed now
// owes the button reveal; false leaves the reveal to the caller.
bool WinPanel::OfferGaugeReward()
{
    AUIManager* ui = UIManager();
    const UnlockableContent* reward = m_currentGaugeUnlockableReward;
    if (!gameConfig().application.enableUnlockGaugeReward || ui == nullptr || reward == nullptr)
    {
        return false;
    }
    if (gameData().IsContentUnlocked(*reward))
    {
        // Won elsewhere meanwhile (a chest, the daily offer): nothing is owed for it.
        SettleGaugeReward();
        return false;
    }
    ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>(0.0f, false);
    // The offer as any other: a video claim with a late lose-it, VIP for subscribers, a plain claim
    // when there are no ads.
    popup->Init(ClaimType::Shop, reward, ui, false, false);
    // The reset joins the claim's own write, so a kill can neither pay twice nor lose the claim.
    popup->onClaim.AddOwned(this, [] { SettleGaugeReward(); });
    // Turning the offer down has no claim write to travel with, so the emptied gauge is saved at
    // once. The item is still not owned, and Init keeps it as the preview for the next wins.
    popup->onLose.AddOwned(this,
                           []
                           {
                               SettleGaugeReward();
                               ApplicationManager::SaveGameDatasNow();
                           });
    popup->onClosed.AddOwned(this,
                             [this]
                             {
                                 if (sceneObject().IsActive())
                                 {
                                     StartButtonReveal();
                                 }
                             });
    return true;
}

// Puts the gauge's progress back to 0 so that it fills anew. It only changes the data in memory;
// the save is left to the caller or to the claim's write.
void WinPanel::SettleGaugeReward()
{
    ApplicationManager::datas().SetLevelGiftProgression(0.0f);
}

void WinPanel::StartButtonReveal()
{
    // Ends a reveal still under way. Two at once would each start a countdown for the no-thanks
    // button and start the needle again. The kept handle also lets HidePanelCR cancel the reveal.
    StopRoutine(m_revealRoutine);
    m_revealRoutine = StartRoutine(ButtonReveal());
}

Engine::Routine WinPanel::ButtonReveal()
{
    co_await Engine::Seconds{m_btnContainerShowDelay};
    if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
    {
        container->SetVisible(true);
    }
    // A collect taken before the buttons came in keeps the clicks blocked to the end of the panel,
    // and the needle where it stopped.
    if (m_collectStarted)
    {
        co_return;
    }
    SetCanClick(true);
    const GameConfig& config = gameConfig();
    const bool fakeOffered = !gameData().fakeRVclaimMultiplierUsed() && config.application.enableFakeRV;
    // No refusal comes in beside the free multiplier, nor where the plain collect is the only
    // choice. Otherwise it follows late, after the configured delay.
    if (!fakeOffered && !m_showSimpleCollectOnly && config.application.enableAds)
    {
        if (PushButton* noThanks = m_noThanksBtn.Get())
        {
            StartRoutine(ShowLater(&noThanks->sceneObject(), config.ui.noThankBtnApparitionDelay));
        }
    }
    // The needle only moves when one of the two multiplied collects is offered, since nothing else
    // pays by its zone.
    if (IsShown(m_RVMultiplyCollectBtn) || IsShown(m_FakeRVMultiplyCollectBtn))
    {
        if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
        {
            gauge->StartCursorLoop();
        }
    }
}

// Counts the delay down frame by frame instead of in one wait, so that it can stand still while
// clicks are blocked. With a delay of 0 or less the object is shown at once.
Engine::Routine WinPanel::ShowLater(Engine::Ref<Engine::SceneObject> object, float delaySeconds)
{
    float left = delaySeconds;
    while (left > 0.0f && sceneObject().IsActive())
    {
        co_await Engine::NextFrame{};
        // The countdown waits while a collect is running.
        if (CanClick())
        {
            left -= Engine::Time::frameSeconds();
        }
    }
    if (Engine::SceneObject* target = object.Get())
    {
        target->SetActive(true);
    }
}

// Grants one collect per win. The flag is set here, in the click itself, because the routines that
// block clicks start afterwards; a second button pressed in between is refused and the win is paid
// once.
bool WinPanel::TakeCollect()
{
    if (!CanClick() || m_collectStarted)
    {
        return false;
    }
    m_collectStarted = true;
    return true;
}

void WinPanel::OnClickCollect()
{
    if (TakeCollect())
    {
        StartRoutine(CollectRoutine(static_cast<std::uint64_t>(m_collectedCurrency), m_normalCollectBtn));
    }
}

// The needle is stopped before MultipliedAmount is read, so the payout matches the zone it rests
// on. m_hasCollectedRVReward is kept for OpenNextPanel, which may withhold the bonus cards after a
// multiplied collect.
void WinPanel::StartMultipliedCollect(const Engine::Ref<PushButton>& button)
{
    if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
    {
        gauge->StopLoopOnClick();
        gauge->alreadyClicked = true;
    }
    m_hasCollectedRVReward = true;
    SetVeilsAlpha(0.0f);
    StartRoutine(CollectRoutine(MultipliedAmount(), button));
}

void WinPanel::OnClickRVMultiplyCollect()
{
    if (TakeCollect())
    {
        StartMultipliedCollect(m_RVMultiplyCollectBtn);
    }
}

void WinPanel::OnClickFakeRVMultiplyCollect()
{
    if (TakeCollect())
    {
        // The free offer is used up only inside the taken collect, so a refused click does not
        // spend it. From the next win on, the video button takes its place.
        StartMultipliedCollect(m_FakeRVMultiplyCollectBtn);
        gameData().SetFakeRVclaimMultiplierUsed(true);
        ApplicationManager::SaveGameDatas();
    }
}

void WinPanel::OnClickVIPCollect()
{
    if (TakeCollect())
    {
        StartRoutine(CollectRoutine(static_cast<std::uint64_t>(m_collectedCurrency) *
                                        static_cast<std::uint64_t>(kVIPMultiplier),
                                    m_VIPCollectBtn));
    }
}

// Pays the amount, then counts the button's text down to 0 and moves on. The button ref is taken
// by value because the routine outlives the click handler that passes it.
Engine::Routine WinPanel::CollectRoutine(std::uint64_t amount, Engine::Ref<PushButton> button)
{
    SetCanClick(false);
    const float duration = gameConfig().ui.defaultCounterGainTimer;
    float left = duration;
    if (button == m_RVMultiplyCollectBtn || button == m_FakeRVMultiplyCollectBtn)
    {
        co_await Engine::Seconds{0.2f};
    }
    // Paid before the countdown, which is only display: cutting the animation short after this
    // point does not change what the player gets.
    CreditCollect(amount);
    if (PushButton* target = button.Get())
    {
        if (Engine::ParticleSystem* particles = target->clickParticles())
        {
            particles->Play();
        }
    }
    // The text shows the share of the amount that matches the time left: for 300 coins over 1.5 s,
    // it reads 200 after 0.5 s. The last frame usually overshoots, which makes the value negative
    // and ends the loop.
    while (left > 0.0f)
    {
        co_await Engine::NextFrame{};
        left -= Engine::Time::frameSeconds();
        // Halves to even, as nearbyint rounds by default.
        const double shown = std::nearbyint(static_cast<double>(amount) * static_cast<double>(left) /
                                            static_cast<double>(duration > 0.0f ? duration : 1.0f));
        // Casting a negative double to an unsigned integer is undefined, so a value below zero
        // ends the countdown instead of being shown.
        if (shown >= 0.0)
        {
            if (PushButton* target = button.Get())
            {
                target->SetText(std::to_string(static_cast<std::uint64_t>(shown)));
            }
        }
        else
        {
            left = 0.0f;
        }
    }
    if (PushButton* target = button.Get())
    {
        // The last frame may have left a small remainder in the text, so the zero is set
        // explicitly.
        target->SetText("0");
        if (Engine::ParticleSystem* particles = target->clickParticles())
        {
            particles->Stop();
        }
    }
    co_await Engine::Seconds{0.6f};
    OpenNextPanel();
}

void WinPanel::OnClickNoThanks()
{
    if (!TakeCollect())
    {
        return;
    }
    // A refused multiplier counts as a simple collect, after which OpenNextPanel may still offer
    // the bonus cards.
    m_hasCollectedRVReward = false;
    StartRoutine(NoThanksRoutine());
    if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
    {
        gauge->PauseLoop();
    }
}

// Pays the plain amount and lets the gain counter run down to 0 in place of a button text. The
// waits give that counter its time before the next panel opens.
Engine::Routine WinPanel::NoThanksRoutine()
{
    SetCanClick(false);
    co_await Engine::Seconds{0.2f};
    CreditCollect(static_cast<std::uint64_t>(m_collectedCurrency));
    if (CurrencyCounter* gain = m_currencyGainCounterDisplay.Get())
    {
        gain->UpdateDisplay(0, "", -1.0f, true, "0");
    }
    co_await Engine::Seconds{m_collectDuration};
    co_await Engine::Seconds{0.6f};
    OpenNextPanel();
}

bool WinPanel::OpenChestRoomPanel()
{
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return false;
    }
    ui->OpenPanel<ChestRoomPanel>({.closeAndOpenSimultaneous = false})->Init();
    return true;
}

bool WinPanel::OpenBonusCardsPanel()
{
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return false;
    }
    // Opened after this panel has hidden (not simultaneously); Init runs at once on the waiting panel.
    BonusCardsPanel* cards = ui->OpenPanel<BonusCardsPanel>({.closeAndOpenSimultaneous = false});
    if (!cards)
    {
        return false;
    }
    cards->Init();
    return true;
}

void WinPanel::OpenNextPanel()
{
    const GameConfig& config = gameConfig();
    // Three keys or more open the chest room, which takes precedence over the bonus cards.
    const bool chest = gameData().keyCount() > 2;
    // The cards need their switch on and no chest due. After a multiplied collect they also need
    // bonusCardAppearOnlyAfterSimpleCollect to be off: with 2 keys, cards enabled and that setting
    // on, a plain collect leads to the cards and a multiplied one to the main panel.
    bool cards = !(!config.application.enableBonusCardPanel || chest);
    if (cards && m_hasCollectedRVReward)
    {
        cards = !config.ui.bonusCardAppearOnlyAfterSimpleCollect;
    }
    m_showChestRoomPanelOnHide = chest;
    m_showBonusCardPanelOnHide = cards;
    if (chest && OpenChestRoomPanel())
    {
        return;
    }
    if (!chest && cards && OpenBonusCardsPanel())
    {
        return;
    }
    if (AUIManager* ui = UIManager())
    {
        // The lambda holds a ref instead of this, because the panel may be gone when the fade
        // completes. The next level is then loaded through the GameManager directly.
        Engine::Ref<WinPanel> self = this;
        ui->OpenPanelWithFade<MainPanel>(
            [self]
            {
                if (WinPanel* panel = self.Get())
                {
                    panel->OnFadeInComplete();
                }
                else if (GameManager* game = GameManager::Instance())
                {
                    game->SetTargetLevelAndLoadLevel();
                }
            });
    }
}

void WinPanel::OnFadeInComplete()
{
    if (GameManager* game = GameManager::Instance())
    {
        game->SetTargetLevelAndLoadLevel();
    }
}

Engine::Routine WinPanel::HidePanelCR(float delay, bool instant)
{
    // Nothing is pressed, and no button comes in, on the way out.
    SetCanClick(false);
    // A reveal still waiting would bring the buttons in and allow clicks again while the panel is
    // leaving.
    StopRoutine(m_revealRoutine);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (RewardGaugeMultiplier* gauge = m_RVMultiplierManager.Get())
    {
        gauge->StopAllRoutines();
    }
    // An instant hide skips the animation and its wait, but OnHideFinished runs in both cases.
    if (!instant)
    {
        if (Engine::Animator* animator = m_animator.Get())
        {
            animator->Trigger("Hide");
        }
        if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
        {
            container->SetVisible(false);
        }
        co_await Engine::Seconds{0.7f};
    }
    OnHideFinished();
}

// Puts the moving parts back to their starting state without animation, so the next show does not
// begin with the last win's numbers or positions.
void WinPanel::ResetToHiddenValue()
{
    if (MoveAndFadeRectTransform* container = m_btnContainerMove.Get())
    {
        container->SetVisible(false, true);
    }
    if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.Get())
    {
        container->SetVisible(false, true);
    }
    for (const Engine::Ref<CurrencyCounter>& counter : m_counterDisplayArray)
    {
        if (CurrencyCounter* target = counter.Get())
        {
            target->SetVisible(false, true);
            target->SetCurrencyInstant(0.0f, "", true, "0");
        }
    }
    for (const Engine::Ref<MoveAndFadeRectTransform>& container : m_otherContainerDisplayArray)
    {
        if (MoveAndFadeRectTransform* target = container.Get())
        {
            target->SetVisible(false, true);
        }
    }
    if (CurrencyCounter* gain = m_currencyGainCounterDisplay.Get())
    {
        // Hidden here only if its own tween will bring it back; otherwise its entrance is left to
        // the animator. The number returns to 0 either way.
        if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
        {
            gain->SetVisible(false, true);
        }
        gain->SetCurrencyInstant(0.0f, "", true, "0");
    }
}

// --- Stars, time and payout lines ---------------------------------------------------------------------

std::string WinPanel::TimeLine(float playSeconds, float parSeconds)
{
    std::string line = FormatPlayTime(playSeconds);
    // A par of 0 or less means the level has none, and the line shows the play time alone.
    if (parSeconds > 0.0f)
    {
        line += " / PAR " + FormatPlayTime(parSeconds);
    }
    return line;
}

void WinPanel::PopIn(Engine::RectTransform& rect)
{
    rect.sceneObject().SetActive(true);
    // The tween runs from the current scale, so it is set to zero first. OutBack carries the scale
    // a little past 1 before it settles, which gives the pop.
    rect.transform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tween::Scale(rect.transform(), 1.0f, 0.35f).Ease(Engine::Easing::OutBack);
}

void WinPanel::ResetStarsAndPayout()
{
    m_starsShown = 0;
    for (const Engine::Ref<Engine::RectTransform>& fill : m_starFills)
    {
        if (Engine::RectTransform* rect = fill.Get())
        {
            rect->sceneObject().SetActive(false);
        }
    }
    if (Engine::RectTransform* badge = m_newBestBadge.Get())
    {
        badge->sceneObject().SetActive(false);
    }
    if (Engine::Text* time = m_timeText.Get())
    {
        time->text = m_levelResult ? TimeLine(m_levelResult->playSeconds, m_levelResult->parSeconds) : "";
    }
    for (std::size_t i = 0; i < m_payoutRows.size(); ++i)
    {
        if (MoveAndFadeRectTransform* row = m_payoutRows[i].Get())
        {
            row->SetVisible(false, true);
        }
        if (CurrencyCounter* counter = m_payoutCounters[i].Get())
        {
            counter->SetCurrencyInstant(0.0f, "+", true, "0");
        }
    }
}

Engine::Routine WinPanel::ShowStars()
{
    const int stars = m_levelResult ? m_levelResult->stars : 0;
    // Bounded by the places as well as by the stars won, so a larger star count cannot run past
    // the array. The sounds are indexed by the same i, so kStars needs at least as many entries as
    // m_starFills.
    for (int i = 0; i < stars && i < static_cast<int>(m_starFills.size()); ++i)
    {
        co_await Engine::Seconds{m_starPopInterval};
        if (Engine::RectTransform* fill = m_starFills[static_cast<std::size_t>(i)].Get())
        {
            PopIn(*fill);
        }
        if (Engine::AudioSource* sound = m_starSound.Get())
        {
            sound->PlayOnce(Engine::SoundBank::Get(Sounds::kStars[i]));
        }
        m_starsShown = i + 1;
    }
    // A new best waits one more interval, so the badge follows the last star instead of sharing
    // its beat.
    if (m_levelResult && m_levelResult->IsNewBest())
    {
        co_await Engine::Seconds{m_starPopInterval};
        if (Engine::RectTransform* badge = m_newBestBadge.Get())
        {
            PopIn(*badge);
        }
    }
}

Engine::Routine WinPanel::ShowPayoutLines()
{
    if (!m_levelResult)
    {
        co_return;
    }
    const LevelPayout& payout = m_levelResult->payout;
    // The order must match the rows bound in Build: level, coins, stars. The amounts are copied
    // before the first wait. With 50 earned, no coins and no star bonus, the lines read +50 and
    // +0, and the third is skipped without spending its interval.
    const std::int32_t amounts[] = {payout.levelEarning, payout.pickupCoins, payout.starBonus};
    for (std::size_t i = 0; i < m_payoutRows.size(); ++i)
    {
        MoveAndFadeRectTransform* row = m_payoutRows[i].Get();
        // A line that pays nothing by design (no star bonus configured) stays away; coins not picked up
        // still show as +0, so that the player sees they were there to take.
        if (!row || (i != 1 && amounts[i] == 0))
        {
            continue;
        }
        co_await Engine::Seconds{m_payoutLineInterval};
        row->SetVisible(true);
        if (CurrencyCounter* counter = m_payoutCounters[i].Get())
        {
            counter->UpdateDisplay(static_cast<std::uint64_t>(amounts[i]), "+", 0.5f, true, "0");
        }
    }
}

WinPanel* WinPanel::Build(const ScreenLayout& layout)
{
    auto* panel = layout.root()->Add<WinPanel>();
    panel->BindBlocker(layout);
    layout.Bind("WinPanel", panel->m_animator);
    layout.Bind("m_burstPS", panel->m_burstPS, Binding::Optional);
    layout.Bind("m_levelText", panel->m_levelText);
    for (std::size_t i = 0; i < panel->m_starFills.size(); ++i)
    {
        // The layout counts its stars from 1, so index 0 binds Star1.
        layout.Bind("SafeArea/Body/Star" + std::to_string(i + 1) + "/Fill", panel->m_starFills[i]);
    }
    layout.Bind("m_timeText", panel->m_timeText, Binding::Optional);
    layout.Bind("m_newBestBadge", panel->m_newBestBadge, Binding::Optional);
    // The position in this list decides which amount a row shows, as ShowPayoutLines fills the
    // rows by index; index 1 has to stay the coins line, the one shown even at 0.
    const char* const payoutLines[] = {"LevelLine", "CoinsLine", "StarsLine"};
    for (std::size_t i = 0; i < panel->m_payoutRows.size(); ++i)
    {
        const std::string row = std::string("SafeArea/Body/Payout/") + payoutLines[i];
        // Each row object is bound twice, once as the part that moves in and once as the counter
        // that runs on it.
        layout.Bind(row, panel->m_payoutRows[i], Binding::Optional);
        layout.Bind(row, panel->m_payoutCounters[i], Binding::Optional);
    }
    layout.Bind("m_currencyGainCounterDisplay", panel->m_currencyGainCounterDisplay);
    layout.Bind("m_itemUnlockGaugeMoveAndFade", panel->m_itemUnlockGaugeMoveAndFade);
    layout.Bind("m_itemUnlockManager", panel->m_itemUnlockManager);
    layout.Bind("m_itemUnlockNameTxt", panel->m_itemUnlockNameTxt, Binding::Optional);
    layout.Bind("m_btnContainerMove", panel->m_btnContainerMove);
    layout.Bind("m_normalCollectBtn", panel->m_normalCollectBtn);
    layout.Bind("m_RVMultiplyCollectBtn", panel->m_RVMultiplyCollectBtn);
    layout.Bind("m_FakeRVMultiplyCollectBtn", panel->m_FakeRVMultiplyCollectBtn);
    layout.Bind("m_VIPCollectBtn", panel->m_VIPCollectBtn);
    layout.Bind("m_noThanksBtn", panel->m_noThanksBtn);
    layout.Bind("m_RVMultiplierManager", panel->m_RVMultiplierManager);
    // The needle waits on the video collect button, and the free one's veil is the gauge's own.
    panel->m_RVMultiplierManager->m_rewardPushBtnArray = {panel->m_RVMultiplyCollectBtn};
    // The gauge takes part at once; the panel's own timing runs a little quicker than the defaults.
    layout.Tune("m_itemGaugeShowDelay", panel->m_itemGaugeShowDelay, 0.0f, 60.0f);
    layout.Tune("m_itemGaugeUpdateDelay", panel->m_itemGaugeUpdateDelay, 0.0f, 60.0f);
    layout.Tune("m_btnContainerShowDelay", panel->m_btnContainerShowDelay, 0.0f, 60.0f);
    layout.Tune("m_otherContainerDisplayShowDelay", panel->m_otherContainerDisplayShowDelay, 0.0f, 60.0f);
    // Spent before each star and once more before the badge: two stars and a new best at 0.3 s
    // hold the total back by 0.9 s.
    layout.Tune("m_starPopInterval", panel->m_starPopInterval, 0.0f, 10.0f);
    layout.Tune("m_payoutLineInterval", panel->m_payoutLineInterval, 0.0f, 10.0f);
    return panel;
}

} // namespace Orvane
