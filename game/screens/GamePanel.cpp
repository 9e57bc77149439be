#include "game/screens/GamePanel.h"
#include "engine/runtime/Runtime.h"
#include "game/screens/TutoCanvas.h"

#include "engine/platform/Input.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/Pickups.h"
#include "game/gameplay/Race.h"
#include "game/input/InputManager.h"
#include "game/input/SlideArea.h"
#include "game/screens/CircularFeverGauge.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/WinPanel.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/VsPlayerDisplay.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Orvane
{

// False for an unset reference and for an object that is itself switched off, so a disabled hint
// or key container is treated as absent. Callers rely on this check before they dereference the
// reference.
bool GamePanel::IsLive(const Engine::Ref<MoveAndFadeRectTransform>& fade)
{
    const MoveAndFadeRectTransform* target = fade.Get();
    return target && target->sceneObject().IsSelfActive();
}

int GamePanel::keyCollectedInLevel() const
{
    const GameManager* game = GameManager::Instance();
    const Level* level = game ? game->level() : nullptr;
    return level ? level->keyCollected : 0;
}

// An idle time of -1 turns off listening for that hint. With -1 for the tutorial and 5 for a live
// finisher hint this is true, given a slide area; without one OnFrame watches the stick instead.
bool GamePanel::HintsListen() const
{
    return m_slideArea && ((m_timeWithoutInputToTutorial != -1.0f && IsLive(m_tutorialFade)) ||
                           (m_timeWithoutInputToTutorialFinisher != -1.0f && IsLive(m_finisherTutorialFade)));
}

void GamePanel::OnCreate()
{
    AUIPanel::OnCreate();
    m_scores = {0, 0};
    ResetToHiddenValue();
    m_subscriptions.Listen<&GamePanel::OnLevelEnd>(GameManager::onLevelEnd(), this);
    m_subscriptions.Listen<&GamePanel::OnKeyCollected>(CollectibleKey::onKeyCollected(), this);
    m_subscriptions.Listen<&GamePanel::OnCurrencyUpdate>(CollectibleSoftCurrency::onSoftCurrencyCollected(),
                                                         this);
    if (PushButton* home = m_homeBtn.Get())
    {
        m_subscriptions.Listen<&GamePanel::OnClickHomeBtn>(home->onClick, this);
    }
    m_subscriptions.Listen<&GamePanel::OnScoreChanged>(Race::onScoreChanged(), this);
    if (HintsListen())
    {
        m_subscriptions.Listen<&GamePanel::OnInputDoneResetTutorialTimer>(m_slideArea->onPointerDownAction,
                                                                          this);
    }
    // The level's play events: fever steps, the home boat's load, the finisher.
    m_subscriptions.Listen<&GamePanel::UpdateFeverGauge>(LevelPlay::onSurvivorBoarded(), this);
    m_subscriptions.Listen<&GamePanel::OnHomeBoatLoaded>(LevelPlay::onHomeBoatLoaded(), this);
    m_subscriptions.Listen<&GamePanel::OnReachFinisher>(LevelPlay::onFinisherStarted(), this);
}

void GamePanel::OnEnable()
{
    m_leavingHome = false;
    SetCanClick(true);
    if (CircularFeverGauge* gauge = m_circularFeverGauge.Get())
    {
        gauge->ResetAll();
    }
    KeepIndicatorsClearOfHud();
}

void GamePanel::KeepIndicatorsClearOfHud()
{
    // The world's arrows and counters step aside for the HUD (asking again changes nothing).
    GameIndicators* indicators = GameIndicators::Instance();
    if (indicators == nullptr)
    {
        return;
    }
    const Engine::Text* levelText = m_levelText.Get();
    const Engine::Transform* badge = levelText ? levelText->transform().parent() : nullptr;
    for (Engine::Component* part : std::initializer_list<Engine::Component*>{
             m_homeBtn.Get(), m_currencyCounter.Get(), m_keyContainerMoveAndFade.Get(),
             m_feverGaugeMoveAndFade.Get(), m_levelGaugeProgression.Get(),
             badge ? badge->sceneObject().Find<Engine::RectTransform>() : nullptr})
    {
        if (part != nullptr)
        {
            indicators->KeepClearOf(part->Find<Engine::RectTransform>());
        }
    }
}

void GamePanel::Init()
{
    m_leavingHome = false;
}

void GamePanel::ResetToHiddenValue()
{
    SetContainerVisible(false, true);
    for (const Engine::Ref<MoveAndFadeRectTransform>* fade :
         {&m_tutorialFade, &m_finisherTutorialFade, &m_keyContainerMoveAndFade, &m_feverGaugeMoveAndFade})
    {
        if (IsLive(*fade))
        {
            (*fade)->SetVisible(false, true);
        }
    }
}

void GamePanel::OnFrame()
{
    Engine::Joystick* joystick = m_variableJoystick.Get();
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    if (!joystick)
    {
        return;
    }
    // The arrow keys, WASD or a gamepad push the same stick while no finger holds it.
    joystick->SetExternalAxes({Engine::Input::Axis("Horizontal"), Engine::Input::Axis("Vertical")});
    const Engine::Vector2 direction{joystick->Horizontal(), joystick->Vertical()};
    Boat* boat = level ? level->mainBoat.Get() : nullptr;
    // The stick covers the screen where a slide area would, so it is also the hints' input: a push
    // hides a shown hint and restarts the idle count. The boat's own steering counts too (read before
    // the stick's is passed on), so a boat steered another way is not nagged either.
    const bool steering = joystick->isHeld() || direction != Engine::Vector2::Zero() ||
                          (boat && boat->m_inputDirection != Engine::Vector3::Zero());
    if (steering && !m_wasSteering && !m_slideArea)
    {
        OnInputDoneResetTutorialTimer();
    }
    m_wasSteering = steering;
    if (boat && LevelPlay::IsInPlay(game->gameState()))
    {
        boat->SetDirection(direction);
    }
}

Engine::Routine GamePanel::ShowPanelCR(float p_delay, bool p_instant)
{
    if (AUIManager* ui = UIManager())
    {
        ui->HideTopCanvas<MoneyTopCanvas>();
    }
    if (p_delay != 0.0f)
    {
        co_await Engine::Seconds{p_delay};
    }
    GameDatas& datas = gameData();
    if (Engine::Text* level = m_levelText.Get())
    {
        level->text = "LEVEL " + std::to_string(static_cast<std::int64_t>(datas.totalLevelDoneCount()) + 1);
    }
    if (IsLive(m_keyContainerMoveAndFade))
    {
        // The slots show the saved keys at once; the container waits for the level's first key.
        for (std::size_t i = 0; i < m_hudKeys.size(); ++i)
        {
            if (HUDKey* key = m_hudKeys[i].Get())
            {
                key->SetVisible(datas.keyCount() >= static_cast<int>(i) + 1, true);
            }
        }
    }
    if (IsLive(m_feverGaugeMoveAndFade) && LiveFeverGauge())
    {
        m_feverGaugeMoveAndFade->SetVisible(true, p_instant);
    }
    // The level gauge follows the home boat's load only with its switch on; off, it is not shown.
    if (LevelGaugeProgression* gauge = m_levelGaugeProgression.Get();
        gauge && ApplicationManager::isInitialized() &&
        !ApplicationManager::config().application.enableLevelProgressGauge)
    {
        gauge->sceneObject().SetActive(false);
    }
    m_scores = {0, 0};
    m_currentCurrencyGained = 0;
    if (CurrencyCounter* counter = m_currencyCounter.Get())
    {
        counter->SetCurrencyInstant(0, "", true, "0");
    }
    OnLevelProgressionUpdate(0.0f);
    SetContainerVisible(true, p_instant);
    if (IsLive(m_tutorialFade))
    {
        if (m_showTutorialOnShowPanel)
        {
            m_tutorialTimer = m_showTutorialDelay;
            StartHint(false);
        }
        else if (m_timeWithoutInputToTutorial != -1.0f)
        {
            m_tutorialTimer = m_timeWithoutInputToTutorial;
            StartHint(false);
        }
    }
    InitVersus();
    if (!p_instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

Engine::Routine GamePanel::HidePanelCR(float p_delay, bool p_instant)
{
    if (p_delay != 0.0f)
    {
        co_await Engine::Seconds{p_delay};
    }
    if (AUIManager* ui = UIManager())
    {
        ui->HideTopCanvas<MoneyTopCanvas>();
    }
    SetContainerVisible(false, p_instant);
    for (bool finisher : {false, true})
    {
        const Engine::Ref<MoveAndFadeRectTransform>& fade =
            finisher ? m_finisherTutorialFade : m_tutorialFade;
        if (IsLive(fade))
        {
            StopHint(finisher);
            if (fade->IsVisible())
            {
                fade->SetVisible(false, p_instant);
            }
        }
    }
    if (IsLive(m_keyContainerMoveAndFade) && m_keyContainerMoveAndFade->IsVisible())
    {
        m_keyContainerMoveAndFade->SetVisible(false, p_instant);
    }
    if (IsLive(m_feverGaugeMoveAndFade))
    {
        m_feverGaugeMoveAndFade->SetVisible(false, p_instant);
    }
    co_await m_hideDurationWFS;
    OnHideFinished();
}

void GamePanel::StartHint(bool finisher)
{
    Engine::RoutineHandle& handle = finisher ? m_finisherRoutine : m_tutorialRoutine;
    // Two routines on one hint would both subtract from the same timer and make it run twice as
    // fast, so the old one ends first.
    StopRoutine(handle);
    handle = StartRoutine(HintRoutine(finisher));
}

void GamePanel::StopHint(bool finisher)
{
    Engine::RoutineHandle& handle = finisher ? m_finisherRoutine : m_tutorialRoutine;
    StopRoutine(handle);
    handle = {};
    if (finisher)
    {
        m_finisherHintOnReach = false;
    }
}

bool GamePanel::FirstLevelTutorialShows()
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
    {
        return false;
    }
    for (const TutoCanvas* tuto : runtime->FindEvery<TutoCanvas>())
    {
        if (tuto->sceneObject().IsActive() && !tuto->isHiding())
        {
            return true;
        }
    }
    return false;
}

Engine::Routine GamePanel::HintRoutine(bool finisher)
{
    MoveAndFadeRectTransform* fade = (finisher ? m_finisherTutorialFade : m_tutorialFade).Get();
    float& timer = finisher ? m_tutorialFinisherTimer : m_tutorialTimer;
    const float idle = finisher ? m_timeWithoutInputToTutorialFinisher : m_timeWithoutInputToTutorial;
    const GameState counting = finisher ? GameState::InFinisher : GameState::InGame;
    while (fade && fade->IsVisible())
    {
        co_await Engine::NextFrame{};
    }
    for (;;)
    {
        if (timer <= 0.0f && !finisher && FirstLevelTutorialShows())
        {
            // The first level's own steering tutorial is up: one hint at a time. Without an idle
            // reminder there is nothing left to show once the player has steered.
            if (idle < 0.0f)
            {
                co_return;
            }
            timer = idle;
        }
        if (timer <= 0.0f)
        {
            if (fade)
            {
                fade->SetVisible(true);
            }
            if (finisher)
            {
                m_finisherHintOnReach = false;
            }
            co_return;
        }
        const GameManager* game = GameManager::Instance();
        if (game && game->gameState() == counting)
        {
            timer -= Engine::Time::frameSeconds();
        }
        const bool onReach = finisher && m_finisherHintOnReach;
        if ((InputControllers::InputManager::isMoving() || m_wasSteering) && !onReach)
        {
            timer = idle;
        }
        co_await Engine::NextFrame{};
    }
}

// A hint that is still waiting needs no restart, as its routine reads the new timer through a
// reference. A visible one has ended its routine, so it is hidden and a new countdown begins,
// provided the game is in that hint's state.
void GamePanel::OnInputDoneResetTutorialTimer()
{
    m_tutorialTimer = m_timeWithoutInputToTutorial;
    m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    const GameManager* game = GameManager::Instance();
    const GameState state = game ? game->gameState() : GameState::InMenu;
    if (IsLive(m_tutorialFade) && m_tutorialFade->IsVisible())
    {
        m_tutorialFade->SetVisible(false);
        if (state == GameState::InGame)
        {
            StartHint(false);
        }
    }
    if (IsLive(m_finisherTutorialFade) && m_finisherTutorialFade->IsVisible())
    {
        m_finisherTutorialFade->SetVisible(false);
        if (state == GameState::InFinisher)
        {
            StartHint(true);
        }
    }
}

void GamePanel::OnReachFinisher()
{
    if (IsLive(m_tutorialFade))
    {
        StopHint(false);
        if (m_tutorialFade->IsVisible())
        {
            m_tutorialFade->SetVisible(false);
        }
    }
    if (!IsLive(m_finisherTutorialFade))
    {
        return;
    }
    if (m_showFinisherTutorialOnFinisher)
    {
        m_tutorialFinisherTimer = m_showFinisherTutorialDelay;
        m_finisherHintOnReach = true;
    }
    else if (m_timeWithoutInputToTutorialFinisher == -1.0f)
    {
        return;
    }
    else
    {
        m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    }
    StartHint(true);
}

void GamePanel::OnScoreChanged(bool p_isPlayer, int scoreInc)
{
    const int index = p_isPlayer ? 0 : 1;
    m_scores[static_cast<std::size_t>(index)] += scoreInc;
    const int score = m_scores[static_cast<std::size_t>(index)];
    if (VsPlayerGauge* gauge = m_vsPlayerGaugeInfo.Get(); gauge && gauge->sceneObject().IsActive())
    {
        // The bar shows the player's share of what both have delivered, so it leans to the leader.
        gauge->UpdateValues(index, score, static_cast<float>(m_scores[0]),
                            static_cast<float>(m_scores[0] + m_scores[1]));
    }
    if (VsPlayerInfo* info = m_vsPlayerInfo.Get(); info && info->sceneObject().IsActive())
    {
        info->UpdateValues(index, score);
    }
}

void GamePanel::InitVersus()
{
    const GameManager* game = GameManager::Instance();
    const bool race = Race::Of(game ? game->level() : nullptr) != nullptr;
    const GameDatas& datas = gameData();
    // Drawn only for a race: other levels take nothing from the random draws the reward screens use.
    const VsRival rival = race ? VsRival::Draw(datas.levelProgression()) : VsRival{};
    // A player who never gave a name still gets a plate that reads well.
    const std::string playerName = datas.playerName().empty() ? std::string("YOU") : datas.playerName();
    if (VsPlayerInfo* info = m_vsPlayerInfo.Get())
    {
        info->sceneObject().SetActive(race);
        if (race)
        {
            info->Init(playerName, rival);
        }
    }
    if (VsPlayerGauge* gauge = m_vsPlayerGaugeInfo.Get())
    {
        gauge->sceneObject().SetActive(race);
        if (race)
        {
            gauge->Init(playerName, rival);
        }
    }
}

void GamePanel::OnLevelProgressionUpdate(float p_value)
{
    LevelGaugeProgression* gauge = m_levelGaugeProgression.Get();
    if (gauge && gauge->sceneObject().IsSelfActive())
    {
        gauge->UpdateGauge(p_value);
    }
}

// --- Fever and the level's progress ----------------------------------------------------------------

CircularFeverGauge* GamePanel::LiveFeverGauge() const
{
    CircularFeverGauge* gauge = m_circularFeverGauge.Get();
    const bool on =
        !ApplicationManager::isInitialized() || ApplicationManager::config().application.enableFeverGauge;
    return gauge && on && IsLive(m_feverGaugeMoveAndFade) ? gauge : nullptr;
}

void GamePanel::UpdateFeverGauge()
{
    if (CircularFeverGauge* gauge = LiveFeverGauge())
    {
        gauge->UpdateGaugeFill(-1.0f, false, true);
    }
}

void GamePanel::OnHomeBoatLoaded(int delivered, int capacity)
{
    OnLevelProgressionUpdate(capacity > 0 ? static_cast<float>(delivered) / static_cast<float>(capacity)
                                          : 0.0f);
}

void GamePanel::OnCurrencyUpdate(int p_valueInc)
{
    m_currentCurrencyGained += static_cast<std::uint64_t>(std::max(p_valueInc, 0));
    if (CurrencyCounter* counter = m_currencyCounter.Get())
    {
        // A coin can still be picked up while the panel is hidden (the boat drifting on behind the
        // fade home): the count is kept, and only a shown counter animates.
        if (counter->sceneObject().IsActive())
        {
            counter->UpdateDisplay(m_currentCurrencyGained, "", -1.0f, true, "0");
        }
        else
        {
            counter->SetCurrencyInstant(static_cast<float>(m_currentCurrencyGained), "", true, "0");
        }
    }
}

void GamePanel::OnKeyCollected()
{
    // The base-class check must be named in full because this class's own IsLive hides it.
    // KeyRoutine depends on the container check, as it uses the container without testing it
    // again.
    if (IsLive(m_keyContainerMoveAndFade) && Component::IsLive())
    {
        StartRoutine(KeyRoutine());
    }
}

Engine::Routine GamePanel::KeyRoutine()
{
    MoveAndFadeRectTransform* container = m_keyContainerMoveAndFade.Get();
    if (!container->IsVisible())
    {
        container->SetVisible(true);
        co_await Engine::Seconds{0.5f};
    }
    else
    {
        co_await Engine::Seconds{0.15f};
    }
    // The saved count does not change during the level: the new key's slot counts the level's keys.
    const int held = gameData().keyCount() + keyCollectedInLevel();
    // One saved key plus one from this level gives 2, which lights slot 1. A count of 0, or one
    // beyond the slots, lights nothing.
    if (held - 1 >= 0 && held - 1 < static_cast<int>(m_hudKeys.size()))
    {
        if (HUDKey* key = m_hudKeys[static_cast<std::size_t>(held - 1)].Get())
        {
            key->SetVisible(true, false);
        }
    }
    if (m_keyRemainsOnGet)
    {
        co_return;
    }
    co_await Engine::Seconds{m_hideKeyInHudDelay};
    container->SetVisible(false);
}

void GamePanel::OnLevelEnd(bool win)
{
    // Fever ends with the level: the win screen, a revive or the next level start without it.
    if (CircularFeverGauge* gauge = m_circularFeverGauge.Get())
    {
        gauge->EndFever();
    }
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    // The player is on the way to the menu already: a level that ends behind the fade opens no screen
    // over it (a lose popup would be left on the menu). A win still banks its keys and pays its coins
    // plainly, as the win panel's plain collect would.
    if (m_leavingHome)
    {
        if (win)
        {
            GameDatas& datas = gameData();
            datas.SetKeyCount(std::min(datas.keyCount() + keyCollectedInLevel(), 3));
            if (datas.pendingLevelCoins() > 0)
            {
                ApplicationManager::CreditLevelCoins(static_cast<std::uint64_t>(datas.pendingLevelCoins()));
            }
        }
        return;
    }
    // The hints have nothing more to say once the level is over.
    for (bool finisher : {false, true})
    {
        const Engine::Ref<MoveAndFadeRectTransform>& fade =
            finisher ? m_finisherTutorialFade : m_tutorialFade;
        if (IsLive(fade))
        {
            StopHint(finisher);
            if (fade->IsVisible())
            {
                fade->SetVisible(false);
            }
        }
    }
    if (!win)
    {
        StopRoutine(m_losePopupRoutine);
        m_losePopupRoutine = StartRoutine(OpenLosePopupAfterDelay());
        return;
    }
    GameDatas& datas = gameData();
    datas.SetKeyCount(std::min(datas.keyCount() + keyCollectedInLevel(), 3));
    ui->OpenPanel<WinPanel>()->Init();
}

// --- The lose popup after the loss has been seen --------------------------------------------------------

Engine::Routine GamePanel::OpenLosePopupAfterDelay()
{
    const float delay = ApplicationManager::isInitialized()
                            ? ApplicationManager::config().game.losePopupDelaySeconds
                            : GameConfig::GameSettings{}.losePopupDelaySeconds;
    if (delay > 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    GameManager* game = GameManager::Instance();
    AUIManager* ui = UIManager();
    // Gone home meanwhile, or the level was left: no popup over the menu.
    if (m_leavingHome || !ui || !game || game->gameState() != GameState::EndGame)
    {
        co_return;
    }
    if (Level* level = game->level())
    {
        level->EndLossSlowMotion();
    }
    LosePopup* lose = ui->OpenPopup<LosePopup>(0.0f, false);
    const Race* race = Race::Of(game->level());
    lose->SetRivalWon(race && race->rivalWon());
    lose->Init(false);
}

void GamePanel::OnClickHomeBtn()
{
    // One fade home: a second press would open the menu again over itself and load the level twice.
    if (!CanClick() || m_leavingHome)
    {
        return;
    }
    m_leavingHome = true;
    SetCanClick(false);
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPanelWithFade<MainPanel>(
            []
            {
                if (GameManager* game = GameManager::Instance())
                {
                    game->SetTargetLevelAndLoadLevel();
                }
            });
    }
}

bool GamePanel::OnBackAction()
{
    PushButton* home = m_homeBtn.Get();
    // Back works as a press on the home button, so it needs the button shown and interactable and
    // clicks allowed.
    if (home && home->sceneObject().IsActive() && CanClick() && home->isInteractable())
    {
        OnClickHomeBtn();
    }
    return false;
}

void GamePanel::Revive()
{
    if (GameManager* game = GameManager::Instance())
    {
        game->Revive();
    }
}

GamePanel* GamePanel::Build(const ScreenLayout& layout)
{
    auto* panel = layout.root()->Add<GamePanel>();
    panel->BindBlocker(layout);
    layout.Bind("m_levelText", panel->m_levelText);
    layout.Bind("m_homeBtn", panel->m_homeBtn);
    layout.Bind("m_currencyCounter", panel->m_currencyCounter);
    layout.Bind("m_keyContainerMoveAndFade", panel->m_keyContainerMoveAndFade);
    layout.BindList("m_hudKeys", panel->m_hudKeys);
    layout.Bind("m_variableJoystick", panel->m_variableJoystick);
    layout.Bind("m_levelGaugeProgression", panel->m_levelGaugeProgression, Binding::Optional);
    layout.Bind("m_feverGaugeMoveAndFade", panel->m_feverGaugeMoveAndFade, Binding::Optional);
    layout.Bind("m_circularFeverGauge", panel->m_circularFeverGauge, Binding::Optional);
    // The versus display: plates and gauge are plain elements that the widgets take over.
    Engine::Ref<Engine::SceneObject> versus;
    if (layout.Bind("m_vsPlayerInfo", versus, Binding::Optional))
    {
        auto* info = versus->Add<VsPlayerInfo>();
        info->Bind(*versus);
        panel->m_vsPlayerInfo = info;
    }
    if (layout.Bind("m_vsPlayerGaugeInfo", versus, Binding::Optional))
    {
        auto* gauge = versus->Add<VsPlayerGauge>();
        gauge->Bind(*versus);
        panel->m_vsPlayerGaugeInfo = gauge;
    }
    // The steering hint shows at the start of a level and again after a few idle seconds; the
    // finisher hint when the level enters its finisher (the survivors aboard and those on the home
    // boat would fill it), after its delay, and again after a few idle seconds in the finisher.
    if (layout.Bind("m_tutorialFade", panel->m_tutorialFade, Binding::Optional))
    {
        layout.Tune("m_showTutorialOnShowPanel", panel->m_showTutorialOnShowPanel);
        layout.Tune("m_showTutorialDelay", panel->m_showTutorialDelay, 0.0f, 60.0f);
        layout.Tune("m_timeWithoutInputToTutorial", panel->m_timeWithoutInputToTutorial, 0.0f, 600.0f);
    }
    if (layout.Bind("m_finisherTutorialFade", panel->m_finisherTutorialFade, Binding::Optional))
    {
        layout.Tune("m_showFinisherTutorialOnFinisher", panel->m_showFinisherTutorialOnFinisher);
        layout.Tune("m_showFinisherTutorialDelay", panel->m_showFinisherTutorialDelay, 0.0f, 60.0f);
        layout.Tune("m_timeWithoutInputToTutorialFinisher", panel->m_timeWithoutInputToTutorialFinisher, 0.0f,
                    600.0f);
    }
    return panel;
}

} // namespace Orvane
