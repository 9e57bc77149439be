#pragma once
// The in-level panel: the level number, the coins collected in the level, the keys held, a home
// button, and the steering and finisher hints shown after a while without input. It answers the end
// of a level: the lose popup after a loss, the win screen after a win (with the level's keys added to
// the saved count, at most three).
//
//   auto* game = ui.OpenPanel<GamePanel>();
//   game->Init();
//   GameManager::Instance()->StartGame();

#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Joystick.h"
#include "game/screens/HUDKey.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane
{

class ScreenLayout;
class CircularFeverGauge;
class CurrencyCounter;
class LevelGaugeProgression;
class VsPlayerInfo;
class VsPlayerGauge;
namespace InputControllers
{
class SlideArea;
}

class GamePanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. The hints' switches and timings are the layout's
    /// tuning.
    static GamePanel* Build(const ScreenLayout& layout);

    // Designer-set fields.
    Engine::Ref<MoveAndFadeRectTransform> m_tutorialFade;
    Engine::Ref<InputControllers::SlideArea> m_slideArea;
    bool m_showTutorialOnShowPanel = false;
    float m_showTutorialDelay = 0.0f;
    /// Idle seconds before the steering hint; -1 disables it.
    float m_timeWithoutInputToTutorial = 0.0f;
    Engine::Ref<MoveAndFadeRectTransform> m_finisherTutorialFade;
    bool m_showFinisherTutorialOnFinisher = true;
    float m_showFinisherTutorialDelay = 0.0f;
    float m_timeWithoutInputToTutorialFinisher = 0.0f;
    Engine::Ref<Engine::Text> m_levelText;
    Engine::Ref<LevelGaugeProgression> m_levelGaugeProgression;
    Engine::Ref<MoveAndFadeRectTransform> m_keyContainerMoveAndFade;
    std::vector<Engine::Ref<HUDKey>> m_hudKeys;
    bool m_keyRemainsOnGet = true;
    float m_hideKeyInHudDelay = 2.5f;
    Engine::Ref<CurrencyCounter> m_currencyCounter;
    Engine::Ref<PushButton> m_homeBtn;
    Engine::Ref<Engine::Joystick> m_variableJoystick;
    // The fever gauge: its container shows with the panel; a survivor taken aboard is one step.
    Engine::Ref<MoveAndFadeRectTransform> m_feverGaugeMoveAndFade;
    Engine::Ref<CircularFeverGauge> m_circularFeverGauge;
    // Versus display of race levels (optional; hidden on other levels).
    Engine::Ref<VsPlayerInfo> m_vsPlayerInfo;
    Engine::Ref<VsPlayerGauge> m_vsPlayerGaugeInfo;

    /// Called by the menu right after opening the panel: a new level, not on the way home.
    void Init();
    /// Puts the game back in play after a revive.
    void Revive();
    void OnReachFinisher();
    void OnScoreChanged(bool p_isPlayer, int scoreInc);
    void OnLevelProgressionUpdate(float p_value);
    /// One step on the fever gauge, animated, with its flash.
    void UpdateFeverGauge();

    bool OnBackAction() override;
    void ResetToHiddenValue() override;

    /// Coins collected since the panel last showed.
    std::uint64_t currentCurrencyGained() const { return m_currentCurrencyGained; }
    /// The current level's keys (0 without a level).
    int keyCollectedInLevel() const;
    /// Versus scores: [0] the player, [1] the rival.
    const std::array<int, 2>& scores() const { return m_scores; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    Engine::Routine ShowPanelCR(float p_delay, bool p_instant) override;
    void OnShowFinished() override {}
    Engine::Routine HidePanelCR(float p_delay, bool p_instant) override;

private:
    void OnLevelEnd(bool win);
    /// Tells the indicator manager to keep the world's indicators off the HUD's elements.
    void KeepIndicatorsClearOfHud();
    /// The lose popup, once the blast and the wreck have been seen for the configured game seconds.
    Engine::Routine OpenLosePopupAfterDelay();
    Engine::RoutineHandle m_losePopupRoutine;
    void OnKeyCollected();
    void OnCurrencyUpdate(int p_valueInc);
    void OnClickHomeBtn();
    // The level's play events: fever steps, the home boat's load, the finisher.
    void OnHomeBoatLoaded(int delivered, int capacity);
    /// The fever gauge with the switch on and its container live, or nullptr.
    CircularFeverGauge* LiveFeverGauge() const;
    /// Shows the versus display on a race level with a freshly drawn rival; hides it otherwise.
    void InitVersus();
    void OnInputDoneResetTutorialTimer();
    bool HintsListen() const;
    /// True while the first level's own steering tutorial shows (the panel's hint waits for it to go).
    static bool FirstLevelTutorialShows();
    Engine::Routine HintRoutine(bool finisher);
    Engine::Routine KeyRoutine();
    void StartHint(bool finisher);
    void StopHint(bool finisher);
    static bool IsLive(const Engine::Ref<MoveAndFadeRectTransform>& fade);

    std::uint64_t m_currentCurrencyGained = 0;
    /// The on-screen stick was held or pushed last frame.
    bool m_wasSteering = false;
    /// The home button was taken: the fade to the menu is under way.
    bool m_leavingHome = false;
    std::array<int, 2> m_scores{0, 0};
    float m_tutorialTimer = 0.0f;
    float m_tutorialFinisherTimer = 0.0f;
    Engine::RoutineHandle m_tutorialRoutine;
    Engine::RoutineHandle m_finisherRoutine;
    /// The finisher hint was started by reaching the finisher: it shows after its delay even while the
    /// player steers (only the idle count-down after it restarts with movement).
    bool m_finisherHintOnReach = false;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
