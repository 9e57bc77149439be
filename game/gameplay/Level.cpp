#include "game/gameplay/Level.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatSkin.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/Pickups.h"

#include <algorithm>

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

/// The shipped switches and tuning, or the defaults outside a booted game.
const GameConfig& Config()
{
    static const GameConfig kDefaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config() : kDefaults;
}
} // namespace

std::string Level::displayedName() const
{
    // The count goes in as it is, with nothing added: at 4 the text reads "LEVEL 4".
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
    // Fever, the finisher and the level's progress.
    if (Boat* boat = mainBoat.Get())
    {
        m_subscriptions.Listen<&Level::OnSurvivorBoarded>(boat->onCharacterAdded, this);
    }
    if (Boat* boat = homeBoat.Get())
    {
        m_subscriptions.Listen<&Level::OnHomeBoatLoaded>(boat->onCharacterAdded, this);
    }
    m_subscriptions.Listen<&Level::OnFeverStatusChange>(LevelPlay::onFeverStatusChange(), this);
}

void Level::OnBigBoardFull()
{
    if (Engine::VirtualCamera* play = m_levelVirtualCamera.Get())
    {
        // Without a home boat the follower is nullptr, which takes the play camera off the
        // player's boat and leaves it no target.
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

void Level::OnFrame()
{
    // Game time of this level's play only: a level waiting under the menu or behind the lose popup does
    // not count, and a paused game runs no frame.
    const GameManager* game = GameManager::Instance();
    if (game && game->level() == this && LevelPlay::IsInPlay() && !m_result)
    {
        m_playSeconds += Engine::Time::frameSeconds();
    }
}

void Level::StartGame()
{
    SetGameVirtualCamera();
    PutUpHomeIcon();
}

void Level::PutUpHomeIcon()
{
    // The home boat's icon at the screen edge while it is out of view.
    Boat* home = homeBoat.Get();
    GameIndicators* indicators = GameIndicators::Instance();
    if (home == nullptr || indicators == nullptr ||
        indicators->FindFollowing(home->smoothTransformFollower(), IndicatorType::Icon) != nullptr)
    {
        return;
    }
    GameIndicators::Create(home->smoothTransformFollower(), Engine::Vector2{0.0f, 180.0f},
                           ApplicationManager::assets().boatIcon, Engine::Color::White());
}

void Level::OnRevive()
{
    EndLossSlowMotion();
    SetGameVirtualCamera();
    // The loss gave every indicator back; play goes on, so the home boat's icon goes up again (the
    // boats put their counters up themselves).
    PutUpHomeIcon();
    // Revived with the home boat's share already aboard: straight back to the finisher.
    CheckFinisher();
}

void Level::StartFinisher()
{
    GameManager* game = GameManager::Instance();
    // The finisher follows play; an ended level (or one not started) stays as it is.
    if (!game || game->gameState() != GameState::InGame)
    {
        return;
    }
    game->SetGameState(GameState::InFinisher);
    GiveGamePriority(m_finisherVirtualCamera.Get());
    if (Finisher* sequence = m_finisher.Get())
    {
        sequence->StartFinisher();
    }
    LevelPlay::onFinisherStarted().Raise();
}

void Level::OnLevelEnd(bool isWin)
{
    // Nothing of fever outlives the level: not into the win screen, a revive or the next level.
    EndFever();
    if (!isWin)
    {
        FrameTheLoss();
    }
    GiveGamePriority(isWin ? m_levelWonVirtualCamera.Get() : m_levelFailedVirtualCamera.Get());
}

// --- Fever, the finisher and the level's progress ------------------------------------------------

int Level::FeverCoins(int amount) const
{
    return m_feverActive ? amount * Config().game.feverCoinMultiplier : amount;
}

float Level::deliveredProgress() const
{
    const Boat* home = homeBoat.Get();
    if (!home || home->m_maxCapacity < 1)
    {
        return 0.0f;
    }
    return std::min(1.0f,
                    static_cast<float>(home->GetCharacterCount()) / static_cast<float>(home->m_maxCapacity));
}

void Level::OnSurvivorBoarded(CollectDummy*)
{
    const Boat* boat = mainBoat.Get();
    // The survivor that overloads the boat sinks it: no step, no finisher.
    if (!LevelPlay::IsInPlay() || !boat || boat->GetCharacterCount() > boat->m_maxCapacity)
    {
        return;
    }
    if (Config().application.enableFeverGauge)
    {
        LevelPlay::onSurvivorBoarded().Raise();
    }
    CheckFinisher();
}

void Level::OnHomeBoatLoaded(CollectDummy*)
{
    const Boat* home = homeBoat.Get();
    if (home && Config().application.enableLevelProgressGauge)
    {
        LevelPlay::onHomeBoatLoaded().Raise(home->GetCharacterCount(), home->m_maxCapacity);
    }
    CheckFinisher();
}

void Level::CheckFinisher()
{
    const GameManager* game = GameManager::Instance();
    const Boat* boat = mainBoat.Get();
    const Boat* home = homeBoat.Get();
    if (!Config().application.enableFinisher || !game || game->gameState() != GameState::InGame || !boat ||
        !home || boat->isSinking() || boat->GetCharacterCount() > boat->m_maxCapacity)
    {
        return;
    }
    // The home boat's whole load counts, whoever brought it; a full one wins on its own.
    const int delivered = home->GetCharacterCount();
    if (delivered < home->m_maxCapacity && boat->GetCharacterCount() + delivered >= home->m_maxCapacity)
    {
        StartFinisher();
    }
}

void Level::OnFeverStatusChange(bool active)
{
    if (!active)
    {
        EndFever();
        return;
    }
    // Fever only starts in play, and only with the switch on.
    if (m_feverActive || !Config().application.enableFeverGauge || !LevelPlay::IsInPlay())
    {
        return;
    }
    m_feverActive = true;
    if (Boat* boat = mainBoat.Get())
    {
        boat->m_speedFactor = Config().game.feverSpeedMultiplier;
        if (BoatSkin* skin = boat->sceneObject().Find<BoatSkin>())
        {
            skin->SetFeverGlow(true);
        }
    }
}

void Level::EndFever()
{
    m_feverActive = false;
    if (Boat* boat = mainBoat.Get())
    {
        boat->m_speedFactor = 1.0f;
        if (BoatSkin* skin = boat->sceneObject().Find<BoatSkin>())
        {
            skin->SetFeverGlow(false);
        }
    }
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
