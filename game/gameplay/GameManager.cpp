#include "game/gameplay/GameManager.h"

#include "engine/platform/Haptics.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Race.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Orvane
{
namespace
{
/// GameManager's events, one set per runtime.
struct GameManagerEvents
{
    Engine::Event<> onLevelLoaded;
    Engine::Event<> onLevelStart;
    Engine::Event<> onRevive;
    Engine::Event<bool> onLevelEnd;
    Engine::Event<GameState> OnStateExit;
    Engine::Event<GameState> OnStateEnter;
};
} // namespace

Engine::Event<>& GameManager::onLevelLoaded()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().onLevelLoaded;
}

Engine::Event<>& GameManager::onLevelStart()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().onLevelStart;
}

Engine::Event<>& GameManager::onRevive()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().onRevive;
}

Engine::Event<bool>& GameManager::onLevelEnd()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().onLevelEnd;
}

Engine::Event<GameState>& GameManager::OnStateExit()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().OnStateExit;
}

Engine::Event<GameState>& GameManager::OnStateEnter()
{
    return Engine::Runtime::CurrentExtension<GameManagerEvents>().OnStateEnter;
}

namespace
{
/// One more, stopping at the largest count: a counter never wraps round to a negative level.
std::int32_t CountedUp(std::int32_t count)
{
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}
} // namespace

const char* ToString(GameState state)
{
    switch (state)
    {
    case GameState::InMenu:
        return "InMenu";
    case GameState::InShop:
        return "InShop";
    case GameState::InGame:
        return "InGame";
    case GameState::InFinisher:
        return "InFinisher";
    case GameState::EndGame:
        return "EndGame";
    }
    return "Unknown";
}

void GameManager::OnCreate()
{
    Singleton::OnCreate();
}

void GameManager::OnStart()
{
    if (IsDuplicate() || !ApplicationManager::isInitialized())
    {
        return;
    }
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized)
    {
        SetTargetLevelAndLoadLevel();
    }
    else
    {
        // The callback may run after this manager is gone, so it holds a Ref and checks it instead
        // of capturing the bare pointer.
        config.AddOnInitialized(
            [self = Engine::Ref<GameManager>(this)]
            {
                if (GameManager* game = self.Get())
                {
                    game->Init();
                }
            });
    }
}

void GameManager::Init()
{
    SetTargetLevelAndLoadLevel();
}

void GameManager::SetGameState(GameState state)
{
    if (state == m_gameState)
    {
        return;
    }
    const GameState previous = m_gameState;
    OnStateExit().Raise(previous);
    m_gameState = state;
    OnStateEnter().Raise(state);
}

int GameManager::LevelCount()
{
    return static_cast<int>(ApplicationManager::assets().levels().size());
}

int GameManager::ChooseLevelIndex(int levelCount, int levelProgression, int postGameLevelDoneCount,
                                  int skipCount)
{
    if (levelCount <= 0)
    {
        return -1;
    }
    if (levelProgression < levelCount)
    {
        // A negative progression can only come from a hand-edited save: start at the beginning.
        return levelProgression < 0 ? 0 : levelProgression;
    }
    // A skip count outside the range becomes 0, which keeps span at 1 or more and the remainder
    // below defined.
    const int skip = (skipCount >= 0 && skipCount < levelCount) ? skipCount : 0;
    const int span = levelCount - skip;
    // With 10 levels, 3 skipped and 8 replays done, span is 7 and 8 % 7 is 1, so level 4 is next.
    // Levels 0 to 2 do not come back.
    int offset = postGameLevelDoneCount % span;
    // The remainder of a negative count is negative in C++: -1 % 7 is -1, which becomes 6.
    if (offset < 0)
    {
        offset += span;
    }
    return skip + offset;
}

void GameManager::SetTargetLevelAndLoadLevel()
{
    if (m_inLoading || LevelCount() == 0)
    {
        return;
    }
    // Set before the routine starts and cleared near its end, so repeated requests in between are
    // dropped.
    m_inLoading = true;
    const GameDatas& datas = ApplicationManager::datas();
    const int index = ChooseLevelIndex(LevelCount(), datas.levelProgression(), datas.postGameLevelDoneCount(),
                                       ApplicationManager::config().meta.onBoardingGameLevelToSkipCount);
    StartRoutine(LoadLevelRoutine(index));
}

void GameManager::LoadLevelWithIndex(int levelIndex)
{
    StartRoutine(LoadLevelRoutine(levelIndex));
}

Engine::Routine GameManager::LoadLevelRoutine(int levelIndex)
{
    RemoveCurrentLevel();
    co_await Engine::NextFrame{};
    m_currentLevelIndex = levelIndex;
    const int count = LevelCount();
    if (m_levelBuilder && count > 0)
    {
        m_currentLevel = m_levelBuilder(((levelIndex % count) + count) % count);
    }
    co_await Engine::NextFrame{};
    m_inLoading = false;
    onLevelLoaded().Raise();
}

void GameManager::StartGame()
{
    SetGameState(GameState::InGame);
    onLevelStart().Raise();
}

void GameManager::Revive()
{
    SetGameState(GameState::InGame);
    onRevive().Raise();
}

void GameManager::ResetIndicators()
{
    if (GameIndicators* indicators = GameIndicators::Instance())
    {
        indicators->ResetIndicators();
    }
}

void GameManager::LevelWon()
{
    if (m_gameState == GameState::EndGame)
    {
        return;
    }
    // A race is won only with more survivors delivered than the rival: a full home boat otherwise
    // means the rival won, and the level is lost.
    if (Race* race = Race::Of(m_currentLevel.Get()); race && !race->PlayerLeads())
    {
        race->SetRivalWon();
        LevelFailed();
        return;
    }
    ResetIndicators();
    SetGameState(GameState::EndGame);
    ScoreWin();
    IncreaseLevelDoneCount();
    // Through the coalesced request, so that whatever the end screen credits next joins the same write;
    // without it a won level reached the file only with the next unrelated save.
    ApplicationManager::SaveGameDatas();
    Engine::Haptics::Play(Engine::HapticType::Success);
    onLevelEnd().Raise(true);
}

void GameManager::LevelFailed()
{
    if (m_gameState == GameState::EndGame)
    {
        return;
    }
    ResetIndicators();
    SetGameState(GameState::EndGame);
    ApplicationManager::SaveGameDatas();
    Engine::Haptics::Play(Engine::HapticType::Failure);
    onLevelEnd().Raise(false);
}

void GameManager::IncreaseLevelDoneCount()
{
    GameDatas& datas = ApplicationManager::datas();
    if (datas.levelProgression() == m_currentLevelIndex)
    {
        datas.SetLevelProgression(CountedUp(datas.levelProgression()));
        datas.SetPostGameLevelDoneCount(0);
    }
    else
    {
        datas.SetPostGameLevelDoneCount(CountedUp(datas.postGameLevelDoneCount()));
    }
    datas.SetTotalLevelDoneCount(CountedUp(datas.totalLevelDoneCount()));
    // Saved with the level's count, so that leaving before the win panel's collect loses nothing: the
    // collect clears it, and a launch that finds it set pays it plainly. A scored win banks its whole
    // payout (earning, coins, star bonus); a level counted without a win, its coins alone.
    const Level* level = m_currentLevel.Get();
    const std::int32_t owed =
        !level ? 0 : (level->result() ? level->result()->payout.Total() : level->softCurrencyCollected);
    if (owed > 0)
    {
        const std::int64_t pending = static_cast<std::int64_t>(datas.pendingLevelCoins()) + owed;
        datas.SetPendingLevelCoins(static_cast<std::int32_t>(
            std::min<std::int64_t>(pending, std::numeric_limits<std::int32_t>::max())));
    }
}

void GameManager::ScoreWin()
{
    Level* level = m_currentLevel.Get();
    if (!level || level->result())
    {
        return;
    }
    GameDatas& datas = ApplicationManager::datas();
    const LevelResult result =
        ScoreLevelWin(level->playSeconds(), level->m_parSeconds, datas.BestStars(level->m_levelKey),
                      ApplicationManager::config().meta, level->softCurrencyCollected);
    level->SetResult(result);
    // Joins the win's own write (the level's count and its pending payout).
    datas.RecordStars(level->m_levelKey, result.stars);
}

void GameManager::SetCurrentVirtualCamera(Engine::VirtualCamera* camera)
{
    // Lowering the old camera first means that passing the current one again still leaves it at
    // 10. A null camera only lowers the old one.
    if (Engine::VirtualCamera* current = m_currentVirtualCamera.Get())
    {
        current->priority = 0;
    }
    m_currentVirtualCamera = camera;
    if (camera)
    {
        camera->priority = 10;
    }
}

void GameManager::RemoveCurrentLevel()
{
    // Whatever way the level was left (home, retry, skip, the next level after a win), its counters and
    // icon go back to the pool with it: indicators kept by a level that is gone are never handed out
    // again, and their last labels would stay on screen.
    ResetIndicators();
    if (Level* current = m_currentLevel.Get())
    {
        Engine::Destroy(&current->sceneObject());
    }
}

} // namespace Orvane
