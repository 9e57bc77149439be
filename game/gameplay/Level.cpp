#include "game/gameplay/Level.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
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
    // The blast plays slowly for a moment (the sink path's own block).
    if (!m_slowed)
    {
        StopRoutine(m_slowMotion);
        m_slowMotion = StartRoutine(LossSlowMotion());
    }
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
    EndLossSlowMotion();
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
    if (!isWin)
    {
        FrameTheLoss();
    }
    GiveGamePriority(isWin ? m_levelWonVirtualCamera.Get() : m_levelFailedVirtualCamera.Get());
}

// --- The loss as the player sees it ------------------------------------------------------------------

void Level::FrameTheLoss()
{
    Boat* boat = mainBoat.Get();
    Engine::VirtualCamera* failed = m_levelFailedVirtualCamera.Get();
    if (!boat || !failed)
    {
        return;
    }
    if (!m_wreckView)
    {
        m_wreckView = &Engine::SceneObject::Create("WreckView", &transform())->transform();
    }
    // The hull goes on falling after this; the view stays on the spot where it went down, at the water
    // line at the lowest, so the camera above it never goes under the surface.
    const Engine::Vector3 where = boat->transform().position();
    m_wreckView->SetPosition({where.x, Engine::Math::Max(where.y, boat->m_targetY), where.z});
    if (failed->follow.Get() == boat->smoothTransformFollower())
    {
        failed->follow = m_wreckView.Get();
    }
    if (failed->lookAt.Get() == boat->smoothTransformFollower() || !failed->lookAt)
    {
        failed->lookAt = m_wreckView.Get();
    }
}

Engine::Routine Level::LossSlowMotion()
{
    const GameConfig::GameSettings settings =
        ApplicationManager::isInitialized() ? ApplicationManager::config().game : GameConfig::GameSettings{};
    if (settings.lossSlowMotionSeconds <= 0.0f || settings.lossSlowMotionSpeed >= 1.0f)
    {
        co_return;
    }
    m_slowed = true;
    Engine::Time::SetGameSpeed(settings.lossSlowMotionSpeed);
    co_await Engine::RealSeconds{settings.lossSlowMotionSeconds};
    // Back up to speed over a few real tenths of a second, so the wreck does not lurch.
    constexpr float kRampSeconds = 0.25f;
    for (float ramp = 0.0f; ramp < kRampSeconds; ramp += Engine::Time::realFrameSeconds())
    {
        Engine::Time::SetGameSpeed(
            Engine::Math::Lerp(settings.lossSlowMotionSpeed, 1.0f, ramp / kRampSeconds));
        co_await Engine::NextFrame{};
    }
    m_slowed = false;
    Engine::Time::SetGameSpeed(1.0f);
}

void Level::EndLossSlowMotion()
{
    StopRoutine(m_slowMotion);
    if (m_slowed)
    {
        m_slowed = false;
        Engine::Time::SetGameSpeed(1.0f);
    }
}

void Level::OnDisable()
{
    // A level left, reloaded or torn down mid-blast must not leave the next one in slow motion.
    EndLossSlowMotion();
}

void Level::OnDestroy()
{
    EndLossSlowMotion();
}

void Level::SetGameVirtualCamera()
{
    GiveGamePriority(m_levelVirtualCamera.Get());
}

} // namespace Orvane
