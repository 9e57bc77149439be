#pragma once
// Where to go next, at the screen's edge: an arrow to every island that still has survivors and to
// every survivor floating in the water, each released once its target has nobody left to pick up; and
// the home boat's arrow (put up by the level) pulsing while the player's boat carries survivors.
// The level builder puts one on each level; it comes alive with the level's start.

#include "engine/core/Component.h"
#include "engine/event/Subscriptions.h"
#include "engine/math/Color.h"
#include "game/gameplay/GameIndicators.h"

#include <vector>

namespace Orvane
{

class Island;
class CollectDummy;

class RescueIndicators : public Engine::Component
{
public:
    /// Rim and pointer colours: survivors in the rescuers' orange, the home boat in its navy blue.
    static constexpr Engine::Color kSurvivorAccent{1.0f, 0.52f, 0.1f, 1.0f};
    static constexpr Engine::Color kHomeAccent{0.13f, 0.38f, 0.86f, 1.0f};

    /// True while `island` has survivors waiting on it.
    static bool HasSurvivorsLeft(const Island* island);
    /// True while `survivor` floats in the water waiting to be picked up.
    static bool IsWaitingInWater(const CollectDummy* survivor);

    /// The arrows currently up for survivors (the home boat's not included).
    int survivorArrowCount() const { return static_cast<int>(m_arrows.size()); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    struct Arrow
    {
        Engine::Ref<Island> island;
        Engine::Ref<CollectDummy> survivor;
        Engine::Ref<Engine::Transform> target;
        Engine::Ref<GameIndicator> indicator;
    };
    void StartGame();
    /// Every arrow still ours back to the pool.
    void ReleaseArrows();
    void OnLevelEnd(bool win);
    void AddArrow(Engine::Transform& target, Island* island, CollectDummy* survivor);
    bool StillWanted(const Arrow& arrow) const;
    void UpdateHomeArrow();
    std::vector<Arrow> m_arrows;
    bool m_playing = false;
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
