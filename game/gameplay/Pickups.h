#pragma once
// The boat's sensors, the hazards and pickups they meet, and the home boat's transfer station.

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/SurvivorCollectible.h"

namespace Orvane
{

class Boat;

/// The collect range on the player's boat: picks up survivors and barrels it touches.
class CanTakeCollectible : public Engine::Component
{
public:
    Engine::Ref<Boat> m_linkedBoat;
    Engine::Ref<Engine::SphereCollider> m_rangeCollider;
    /// Barrels are coins for the player: a rival's range leaves them.
    bool m_takesBarrels = true;

protected:
    void OnStart() override;
    void OnTriggerBegin(Engine::Collider& other) override;
};

/// The hull sensor on the player's boat: sets off obstacles it collides with.
class CanHitObstacle : public Engine::Component
{
public:
    Engine::Ref<Boat> m_linkedBoat;

protected:
    void OnContactBegin(const Engine::Collision& collision) override;
};

/// Base of obstacles.
class SurvivorObstacle : public Engine::Component
{
public:
    bool m_active = true;
    bool active() const { return m_active; }
    /// The base plays the heavy-impact haptic.
    virtual void Collide(Boat* boat, Engine::Vector3 collisionPoint);
};

/// A mine: sinks the boat and throws its survivors out, once.
class CollectMine : public SurvivorObstacle
{
public:
    Engine::Ref<Engine::ParticleSystem> m_explosionPS;
    void Collide(Boat* boat, Engine::Vector3 collisionPoint) override;
};

/// A floating barrel: 10 coins, each worth the configured gain per coin.
class CollectBarrel : public SurvivorCollectible
{
public:
    Engine::Ref<Engine::ParticleSystem> m_gemsPS;
    void CollectAction(Boat* boat) override;
};

/// Base of pickups taken by touching them with the player's boat.
class Collectible : public Engine::Component
{
public:
    Engine::Ref<Engine::Renderer> m_renderer;
    Engine::Ref<Engine::ParticleSystem> m_loopPS;
    Engine::Ref<Engine::ParticleSystem> m_collisionPS;
    bool m_collected = false;

protected:
    void OnTriggerBegin(Engine::Collider& other) override;
    virtual void OnTouchAction();
    Engine::Routine DelayInvokeCollectedAction(float seconds);
    virtual void InvokeCollectedAction() {}
};

/// A key.
class CollectibleKey : public Collectible
{
public:
    /// Raised when a key is picked up (the current runtime's event).
    static Engine::Event<>& onKeyCollected();

protected:
    void InvokeCollectedAction() override { onKeyCollected().Raise(); }
};

/// A coin.
class CollectibleSoftCurrency : public Collectible
{
public:
    /// Raised with the coins a coin or a barrel is worth when it is picked up (the current runtime's).
    static Engine::Event<int>& onSoftCurrencyCollected();

protected:
    void OnTouchAction() override;
    void InvokeCollectedAction() override { onSoftCurrencyCollected().Raise(m_amount); }

private:
    /// Coins it is worth, fixed when touched (more during fever).
    int m_amount = 1;
};

/// The home boat's transfer station: takes survivors over from a boat alongside.
class BigBoat : public Engine::Component
{
public:
    Engine::Ref<Boat> m_bigBoat;
    float m_collectTime = 0.1f;
    /// The boat that came alongside last (of those still alongside), or none.
    Engine::Ref<Boat> m_boatInRange;
    float m_lastCollectTime = 0.0f;
    /// Every boat alongside, in the order they came (a race has two); they are served in turn.
    std::vector<Engine::Ref<Boat>> m_boatsInRange;

    /// True while `boat` is alongside.
    bool IsInRange(const Boat* boat) const;

protected:
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;
    void OnFrame() override;

private:
    /// True for colliders of the station's own object or of the home boat's hierarchy.
    bool IsOwnCollider(const Engine::Collider& other) const;
    /// Index in m_boatsInRange of the boat served last.
    std::size_t m_lastServed = 0;
};

} // namespace Orvane
