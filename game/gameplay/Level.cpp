#include "game/gameplay/Level.h"

#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Pickups.h"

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

void Level::OnCreate()
{
    m_subscriptions.Listen<&Level::StartGame>(GameManager::onLevelStart(), this);
    m_subscriptions.Listen<&Level::OnLevelEnd>(GameManager::onLevelEnd(), this);
    m_subscriptions.Listen<&Level::OnRevive>(GameManager::onRevive(), this);
    m_subscriptions.Listen<&Level::OnSoftCurrencyCollected>(
        CollectibleSoftCurrency::onSoftCurrencyCollected(), this);
    m_subscriptions.Listen<&Level::OnKeyCollected>(CollectibleKey::onKeyCollected(), this);
    if (Boat* boat = mainBoat.Get())
    {
        m_subscriptions.Listen<&Level::OnMainBoatSink>(boat->onBoatFull, this);
    }
    if (Boat* boat = homeBoat.Get())
    {
        m_subscriptions.Listen<&Level::OnBigBoardFull>(boat->onBoatFull, this);
    }
}

void Level::OnBigBoardFull()
{
    if (Engine::VirtualCamera* play = m_levelVirtualCamera.Get())
    {
        Engine::Transform* follower = homeBoat ? homeBoat->smoothTransformFollower() : nullptr;
        play->follow = follower;
        play->lookAt = follower;
    }
    if (GameManager* game = GameManager::Instance())
    {
        game->LevelWon();
    }
}

void Level::OnMainBoatSink()
{
    if (Engine::VirtualCamera* play = m_levelVirtualCamera.Get())
    {
        play->follow.Reset();
        play->lookAt.Reset();
    }
    if (GameManager* game = GameManager::Instance())
    {
        game->LevelFailed();
    }
}

void Level::OnStart()
{
    GiveGamePriority(m_startVirtualCamera.Get());
}

void Level::StartGame()
{
    SetGameVirtualCamera();
    // The home boat's icon at the screen edge while it is out of view.
    if (Boat* home = homeBoat.Get())
    {
        GameIndicators::Create(home->smoothTransformFollower(), Engine::Vector2{0.0f, 180.0f},
                               ApplicationManager::assets().boatIcon, Engine::Color::White());
    }
}

void Level::OnRevive()
{
    SetGameVirtualCamera();
}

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

void Level::SetGameVirtualCamera()
{
    GiveGamePriority(m_levelVirtualCamera.Get());
}

} // namespace Orvane
