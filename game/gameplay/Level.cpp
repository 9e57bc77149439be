#include "game/gameplay/Level.h"

#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"

namespace Orvane
{
namespace
{
void GiveGamePriority(Engine::VirtualCamera* camera)
{
    if (GameManager* game = GameManager::Instance())
    {
        game->SetCurrentVirtualCamera(camera);
    }
}
} // namespace

std::string Level::displayedName() const
{
    return "LEVEL " + std::to_string(ApplicationManager::datas().totalLevelDoneCount());
}

void Level::Awake()
{
    GameManager::onLevelStart.Add<&Level::StartGame>(this);
    GameManager::onLevelEnd.Add<&Level::OnLevelEnd>(this);
    GameManager::onRevive.Add<&Level::OnRevive>(this);
}

void Level::OnDestroy()
{
    GameManager::onLevelStart.Remove<&Level::StartGame>(this);
    GameManager::onLevelEnd.Remove<&Level::OnLevelEnd>(this);
    GameManager::onRevive.Remove<&Level::OnRevive>(this);
}

void Level::Start() { GiveGamePriority(m_startVirtualCamera.Get()); }

void Level::StartGame() { SetGameVirtualCamera(); }

void Level::OnRevive() { SetGameVirtualCamera(); }

void Level::StartFinisher()
{
    if (GameManager* game = GameManager::Instance())
    {
        game->SetGameState(GameState::InFinisher);
    }
    GiveGamePriority(m_finisherVirtualCamera.Get());
}

void Level::OnLevelEnd(bool isWin)
{
    GiveGamePriority(isWin ? m_levelWonVirtualCamera.Get() : m_levelFailedVirtualCamera.Get());
}

void Level::SetGameVirtualCamera() { GiveGamePriority(m_levelVirtualCamera.Get()); }

} // namespace Orvane
