#include "game/gameplay/RescueIndicators.h"

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IndicatorRig.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/Level.h"

namespace Orvane
{

bool RescueIndicators::HasSurvivorsLeft(const Island* island)
{
    if (island == nullptr)
    {
        return false;
    }
    for (const Engine::Ref<CollectDummy>& survivor : island->dummiesOnIsland)
    {
        if (const CollectDummy* waiting = survivor.Get(); waiting && !waiting->m_dead)
        {
            return true;
        }
    }
    return false;
}

bool RescueIndicators::IsWaitingInWater(const CollectDummy* survivor)
{
    return survivor != nullptr && !survivor->linkedIsland && !survivor->IsCollected() && !survivor->m_dead &&
           !survivor->m_onBoat;
}

void RescueIndicators::OnCreate()
{
    m_subscriptions.Listen<&RescueIndicators::StartGame>(GameManager::onLevelStart(), this);
    m_subscriptions.Listen<&RescueIndicators::OnLevelEnd>(GameManager::onLevelEnd(), this);
    // The loss gave the arrows back with every other indicator; a revive plays on, so the arrows to
    // whatever is still waiting go up again.
    m_subscriptions.Listen<&RescueIndicators::StartGame>(GameManager::onRevive(), this);
}

void RescueIndicators::OnDestroy()
{
    m_subscriptions.DisconnectAll();
}

void RescueIndicators::StartGame()
{
    // A start raised again without the level ending in between gives the first arrows back, rather
    // than put up a second set and run the pool dry.
    ReleaseArrows();
    m_playing = true;
    if (!ApplicationManager::config().ui.survivorIndicators)
    {
        return;
    }
    for (Island* island : sceneObject().FindAllBelow<Island>(false))
    {
        if (HasSurvivorsLeft(island))
        {
            AddArrow(island->transform(), island, nullptr);
        }
    }
    for (CollectDummy* survivor : sceneObject().FindAllBelow<CollectDummy>(false))
    {
        if (IsWaitingInWater(survivor))
        {
            AddArrow(survivor->transform(), nullptr, survivor);
        }
    }
}

void RescueIndicators::AddArrow(Engine::Transform& target, Island* island, CollectDummy* survivor)
{
    GameIndicator* indicator = GameIndicators::Create(&target, Engine::Vector2::Zero(),
                                                      kSurvivorIndicatorSprite, Engine::Color::White());
    if (indicator == nullptr)
    {
        return; // the pool ran dry (logged); the level plays on without this arrow
    }
    indicator->SetAccent(kSurvivorAccent);
    m_arrows.push_back({island, survivor, &target, indicator});
}

void RescueIndicators::ReleaseArrows()
{
    GameIndicators* indicators = GameIndicators::Instance();
    for (const Arrow& arrow : m_arrows)
    {
        // Given back only while it still follows our target: after a reset it may be someone else's.
        GameIndicator* indicator = arrow.indicator.Get();
        if (indicators && indicator && indicator->targetTransform() == arrow.target.Get())
        {
            indicators->Release(indicator);
        }
    }
    m_arrows.clear();
}

void RescueIndicators::OnLevelEnd(bool /*win*/)
{
    // The game manager has handed every indicator back already.
    m_playing = false;
    m_arrows.clear();
}

bool RescueIndicators::StillWanted(const Arrow& arrow) const
{
    if (arrow.island)
    {
        return HasSurvivorsLeft(arrow.island.Get());
    }
    return IsWaitingInWater(arrow.survivor.Get());
}

void RescueIndicators::OnFrame()
{
    if (!m_playing)
    {
        return;
    }
    GameIndicators* indicators = GameIndicators::Instance();
    std::erase_if(m_arrows,
                  [&](const Arrow& arrow)
                  {
                      if (StillWanted(arrow))
                      {
                          return false;
                      }
                      // Given back only while it still follows our target: after a reset it may be
                      // someone else's now.
                      GameIndicator* indicator = arrow.indicator.Get();
                      if (indicators && indicator && indicator->targetTransform() == arrow.target.Get())
                      {
                          indicators->Release(indicator);
                      }
                      return true;
                  });
    UpdateHomeArrow();
}

void RescueIndicators::UpdateHomeArrow()
{
    const Level* level = Find<Level>();
    const Boat* home = level ? level->homeBoat.Get() : nullptr;
    const Boat* player = level ? level->mainBoat.Get() : nullptr;
    const GameIndicators* indicators = GameIndicators::Instance();
    if (home == nullptr || indicators == nullptr)
    {
        return;
    }
    GameIndicator* arrow = indicators->FindFollowing(home->smoothTransformFollower(), IndicatorType::Icon);
    if (arrow == nullptr)
    {
        return;
    }
    arrow->SetAccent(kHomeAccent);
    arrow->m_pulsing = ApplicationManager::config().ui.homeIndicatorPulsesWhenLoaded && player != nullptr &&
                       player->GetCharacterCount() > 0;
}

} // namespace Orvane
