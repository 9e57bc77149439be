#pragma once
// The game's state machine and level flow: which level template to play from the saved progression,
// creating the level over three frames, starting, winning or losing it once, and the saved counters.
//
//   GameManager::Instance()->SetTargetLevelAndLoadLevel();   // behind a fade
//   GameManager::onLevelEnd().Add<&GamePanel::OnLevelEnd>(this);

#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/render/VirtualCamera.h"
#include "game/app/Singleton.h"

#include <cstdint>
#include <functional>

namespace Orvane
{

class Level;

/// The game's states.
enum class GameState : std::int32_t
{
    InMenu = 0,
    InShop = 1,
    InGame = 2,
    InFinisher = 3,
    EndGame = 4
};

/// "InMenu", "InGame", ...
const char* ToString(GameState state);

/// One per main scene; reached through Instance().
class GameManager : public Singleton<GameManager>
{
public:
    /// Makes a fresh object tree for the level template at `index` (rooted at the scene root) and
    /// returns its Level component. Set by the scene; every call builds anew.
    using LevelBuilder = std::function<Level*(int index)>;

    // The events are the current runtime's: one set per runtime, whichever manager raises them.
    /// Raised on the third frame of a level load, when the new level is in place.
    static Engine::Event<>& onLevelLoaded();
    /// Raised by StartGame.
    static Engine::Event<>& onLevelStart();
    /// Raised by Revive.
    static Engine::Event<>& onRevive();
    /// Raised once per level end: true for a win.
    static Engine::Event<bool>& onLevelEnd();
    /// Raised by the state setter with the state being left, then the state being entered.
    static Engine::Event<GameState>& OnStateExit();
    static Engine::Event<GameState>& OnStateEnter();

    LevelBuilder m_levelBuilder;

    GameState gameState() const { return m_gameState; }
    /// Does nothing when unchanged; otherwise raises OnStateExit(old), stores, raises OnStateEnter(new).
    void SetGameState(GameState state);
    /// The live level, or nullptr.
    Level* level() const { return m_currentLevel.Get(); }
    int currentLevelIndex() const { return m_currentLevelIndex; }
    bool inLoading() const { return m_inLoading; }

    /// The index the saved progression asks for next (first pass in order, then looping past the
    /// onboarding levels); -1 when there are no level templates.
    static int ChooseLevelIndex(int levelCount, int levelProgression, int postGameLevelDoneCount,
                                int skipCount);
    /// Chooses the level from the saved data and loads it; ignored while a load runs or with no levels.
    void SetTargetLevelAndLoadLevel();
    /// Loads the level at `levelIndex`, with no guard.
    void LoadLevelWithIndex(int levelIndex);
    /// State InGame, then onLevelStart().
    void StartGame();
    /// State InGame, then onRevive().
    void Revive();
    /// Ends the level as a win: saved counters, a save requested (written one real second later), success
    /// haptic, onLevelEnd(true). Only the first end counts.
    void LevelWon();
    /// Ends the level as a loss: a save requested, failure haptic, onLevelEnd(false). Only the first end
    /// counts.
    void LevelFailed();
    /// The saved-counter update of a win alone (skipping a lost level counts as a win); banks the
    /// level's payout (its coins alone when the level was not scored as a win) as pending.
    void IncreaseLevelDoneCount();
    /// Gives `camera` the game priority (10) and takes it from the previous one.
    void SetCurrentVirtualCamera(Engine::VirtualCamera* camera);
    /// Returns every indicator to the pool and destroys the current level's object, if any.
    void RemoveCurrentLevel();

    /// Number of level templates.
    static int LevelCount();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Routine LoadLevelRoutine(int levelIndex);
    void Init();
    void ResetIndicators();
    /// Scores the live level's win once (stars from its play time and par, the payout) and keeps the
    /// stars as the level's best when they beat it.
    void ScoreWin();

    GameState m_gameState = GameState::InMenu;
    bool m_inLoading = false;
    Engine::Ref<Level> m_currentLevel;
    int m_currentLevelIndex = 0;
    Engine::Ref<Engine::VirtualCamera> m_currentVirtualCamera;
};

} // namespace Orvane
