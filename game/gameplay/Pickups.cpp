#include "game/gameplay/Pickups.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>

namespace Orvane
{
namespace
{
/// CollectibleKey's events, one set per runtime.
struct CollectibleKeyEvents
{
    Engine::Event<> onKeyCollected;
};
/// CollectibleSoftCurrency's events, one set per runtime.
struct CollectibleSoftCurrencyEvents
{
    Engine::Event<int> onSoftCurrencyCollected;
};
} // namespace

Engine::Event<>& CollectibleKey::onKeyCollected()
{
    return Engine::Runtime::CurrentExtension<CollectibleKeyEvents>().onKeyCollected;
}

Engine::Event<int>& CollectibleSoftCurrency::onSoftCurrencyCollected()
{
    return Engine::Runtime::CurrentExtension<CollectibleSoftCurrencyEvents>().onSoftCurrencyCollected;
}

namespace
{
/// Seconds the pick-up burst of a touch pickup lingers once it has been left behind.
constexpr float kBurstLifetimeSeconds = 3.0f;
/// Delay between touching a pickup and counting it, in real seconds.
constexpr float kCollectedActionDelaySeconds = 0.15f;
/// Coins in a barrel.
constexpr int kBarrelSoftCurrency = 10;

/// What `amount` coins picked up now are worth: the configured gain each (1 outside a booted game),
/// more during the live level's fever.
int CoinsNow(int amount)
{
    const int gain =
        ApplicationManager::isInitialized() ? ApplicationManager::config().meta.softGainPerCollectible : 1;
    const int worth = amount * gain;
    const GameManager* game = GameManager::Instance();
    const Level* level = game ? game->level() : nullptr;
    return level ? level->FeverCoins(worth) : worth;
}

/// Hands an effect over to `newParent` (the pickup's parent), so that it outlives the pickup, and plays it.
void DetachAndPlay(Engine::ParticleSystem& effect, Engine::Transform* newParent)
{
    effect.transform().SetParent(newParent);
    effect.Play();
}

/// Shrinks `transform` to nothing, then destroys its object. The tween is bound to the transform, so it
/// dies quietly if the object goes first (a level unloaded mid-shrink).
void ShrinkAndDestroy(Engine::Transform& transform, float seconds, Engine::Easing ease)
{
    Engine::Ref<Engine::SceneObject> object = &transform.sceneObject();
    Engine::Tween::Scale(transform, 0.0f, seconds)
        .Ease(ease)
        .WhenDone([object] { Engine::Destroy(object.Get()); });
}

/// The boat a collider carries: only a boat's own hull collider counts. The boat's other colliders
/// (its collect range, the home boat's station) and survivors riding on it carry none, so they neither
/// bring a boat into range nor take it out.
Boat* BoatOf(Engine::Collider& collider)
{
    return collider.sceneObject().Find<Boat>();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The boat's sensors

void CanTakeCollectible::OnStart()
{
    // Without the application object (a bare test rig) the range keeps the radius it was built with.
    if (Engine::SphereCollider* range = m_rangeCollider.Get(); range && ApplicationManager::isInitialized())
    {
        range->SetRadius(ApplicationManager::config().game.collectRadius);
    }
}

void CanTakeCollectible::OnTriggerBegin(Engine::Collider& other)
{
    Boat* boat = m_linkedBoat.Get();
    if (!boat)
    {
        return;
    }
    SurvivorCollectible* collectible = other.sceneObject().FindAbove<SurvivorCollectible>();
    if (!m_takesBarrels && dynamic_cast<CollectBarrel*>(collectible))
    {
        return;
    }
    if (collectible && !collectible->IsCollected())
    {
        collectible->CollectAction(boat);
    }
}

void CanHitObstacle::OnContactBegin(const Engine::Collision& collision)
{
    Boat* boat = m_linkedBoat.Get();
    if (!boat || collision.contacts.empty())
    {
        return;
    }
    SurvivorObstacle* obstacle = collision.sceneObject.FindAbove<SurvivorObstacle>();
    if (obstacle && obstacle->active())
    {
        obstacle->Collide(boat, collision.contacts.front().point);
    }
}

// ---------------------------------------------------------------------------------------------------
// Obstacles

void SurvivorObstacle::Collide(Boat* /*boat*/, Engine::Vector3 /*collisionPoint*/)
{
    Engine::Haptics::Play(Engine::HapticType::HeavyImpact);
}

void CollectMine::Collide(Boat* boat, Engine::Vector3 collisionPoint)
{
    // Off before anything else: sinking the boat raises events whose listeners may bump into us again.
    m_active = false;
    SurvivorObstacle::Collide(boat, collisionPoint);
    if (!boat || boat->isSinking())
    {
        return;
    }
    boat->SinkBoat(true);
    if (Engine::ParticleSystem* explosion = m_explosionPS.Get())
    {
        DetachAndPlay(*explosion, transform().parent());
    }
    ShrinkAndDestroy(transform(), 0.5f, Engine::Easing::OutBounce);
}

// ---------------------------------------------------------------------------------------------------
// Barrels

void CollectBarrel::CollectAction(Boat* boat)
{
    SurvivorCollectible::CollectAction(boat);
    Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    if (Engine::ParticleSystem* gems = m_gemsPS.Get())
    {
        DetachAndPlay(*gems, transform().parent());
    }
    CollectibleSoftCurrency::onSoftCurrencyCollected().Raise(CoinsNow(kBarrelSoftCurrency));
    ShrinkAndDestroy(transform(), 0.5f, Engine::Easing::OutBounce);
}

// ---------------------------------------------------------------------------------------------------
// Touch pickups

void Collectible::OnTriggerBegin(Engine::Collider& other)
{
    if (m_collected || other.sceneObject().tag() != "Player")
    {
        return;
    }
    if (Engine::ParticleSystem* idle = m_loopPS.Get())
    {
        idle->Stop();
    }
    if (Engine::ParticleSystem* burst = m_collisionPS.Get())
    {
        burst->Play();
        burst->transform().SetParent(transform().parent());
        // Bound to the burst itself: a level unloaded before the 3 seconds takes the timer with it.
        Engine::Ref<Engine::SceneObject> burstObject = &burst->sceneObject();
        Engine::Tween::Sequence()
            .AddWaitAfter(kBurstLifetimeSeconds)
            .AddCallAfter([burstObject] { Engine::Destroy(burstObject.Get()); })
            .BindTo(*burstObject);
    }
    m_collected = true;
    OnTouchAction();
    // Counted a moment after the touch, in real time. The routine is ours: it dies with the pickup,
    // which at normal speed shrinks for 0.3 s of game time and so outlives it.
    StartRoutine(DelayInvokeCollectedAction(kCollectedActionDelaySeconds));
}

void Collectible::OnTouchAction()
{
    Engine::Haptics::Play(Engine::HapticType::LightImpact);
    Engine::Ref<Engine::Renderer> renderer = m_renderer;
    Engine::Ref<Engine::SceneObject> object = &sceneObject();
    Engine::Tween::Scale(transform(), 0.0f, 0.3f)
        .Ease(Engine::Easing::InBack)
        .WhenDone(
            [renderer, object]
            {
                if (Engine::Renderer* shown = renderer.Get())
                {
                    shown->visible = false;
                }
                Engine::Destroy(object.Get());
            });
}

void CollectibleSoftCurrency::OnTouchAction()
{
    Collectible::OnTouchAction();
    // Worth what it was when touched: a coin taken in the last moment of fever still counts double.
    m_amount = CoinsNow(1);
}

Engine::Routine Collectible::DelayInvokeCollectedAction(float seconds)
{
    co_await Engine::RealSeconds{seconds};
    InvokeCollectedAction();
}

// ---------------------------------------------------------------------------------------------------
// The home boat's transfer station

bool BigBoat::IsOwnCollider(const Engine::Collider& other) const
{
    if (&other.sceneObject() == &sceneObject())
    {
        return true;
    }
    const Boat* home = m_bigBoat.Get();
    return home && other.transform().IsChildOf(home->transform());
}

bool BigBoat::IsInRange(const Boat* boat) const
{
    return boat &&
           std::any_of(m_boatsInRange.begin(), m_boatsInRange.end(),
                       [boat](const Engine::Ref<Boat>& alongside) { return alongside.Get() == boat; });
}

void BigBoat::OnTriggerBegin(Engine::Collider& other)
{
    if (IsOwnCollider(other))
    {
        return;
    }
    if (Boat* boat = BoatOf(other); boat && boat != m_bigBoat.Get())
    {
        m_boatInRange = boat;
        if (!IsInRange(boat))
        {
            m_boatsInRange.emplace_back(boat);
        }
    }
}

void BigBoat::OnTriggerEnd(Engine::Collider& other)
{
    if (IsOwnCollider(other))
    {
        return;
    }
    Boat* boat = BoatOf(other);
    if (!boat)
    {
        return;
    }
    std::erase_if(m_boatsInRange, [boat](const Engine::Ref<Boat>& alongside)
                  { return !alongside || alongside.Get() == boat; });
    if (boat == m_boatInRange.Get())
    {
        // Another boat still alongside keeps being served (a race's rival leaving must not stop the
        // player's transfer).
        m_boatInRange.Reset();
        if (!m_boatsInRange.empty())
        {
            m_boatInRange = m_boatsInRange.back();
        }
    }
}

void BigBoat::OnFrame()
{
    Boat* home = m_bigBoat.Get();
    if (m_boatsInRange.empty() || !home || Engine::Time::seconds() - m_lastCollectTime <= m_collectTime)
    {
        return;
    }
    // One transfer per interval, taken in turn from the boats alongside that have someone aboard.
    const std::size_t count = m_boatsInRange.size();
    for (std::size_t step = 1; step <= count; ++step)
    {
        const std::size_t index = (m_lastServed + step) % count;
        Boat* boat = m_boatsInRange[index].Get();
        CollectDummy* dummy = boat ? boat->GetCharacter() : nullptr;
        if (!dummy)
        {
            continue;
        }
        boat->RemoveCharacter(dummy);
        dummy->m_deliveredBy = boat;
        dummy->JumpToBoat(home);
        m_lastCollectTime = Engine::Time::seconds();
        m_lastServed = index;
        return;
    }
}

} // namespace Orvane
