#pragma once
// A survivor: stands on an island or floats in the water, walks to a boat in range, jumps aboard along
// an arc, takes a seat, dances at the level's end, and flies off as a limp body when thrown out.

#include "engine/event/Subscriptions.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/SurvivorCollectible.h"

namespace Orvane
{

class Island;
class Ragdoll;

class CollectDummy : public SurvivorCollectible
{
public:
    Engine::Ref<Ragdoll> m_ragdoll;
    /// The body's renderer (vest, head, hair): the crew's outfit swaps its mesh.
    Engine::Ref<Engine::Renderer> m_bodyRenderer;
    Engine::Ref<Engine::Transform> m_lifeline;
    Engine::Vector3 m_lerpOffset{0.0f, 1.5f, 0.0f};
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Curve m_yCurve;
    float m_lerpTime = 0.5f;
    Engine::RoutineHandle m_collectRoutine;
    float m_speed = 5.0f;
    float m_currentSpeed = 0.0f;
    Engine::Ref<Island> linkedIsland;
    Engine::Ref<Boat> m_linkedBoat;
    /// The boat that handed it to the home boat (a race scores it for that boat's side).
    Engine::Ref<Boat> m_deliveredBy;
    Engine::Vector3 m_posOffset = Engine::Vector3::Zero();
    bool m_dead = false;
    float m_landY = -10.0f;
    bool m_onBoat = false;

    /// Probes for island ground under the survivor (a line from 3 above to 10 below against the island
    /// layers) and, on a hit, stores the ground height in m_landY.
    bool IsOnIsland();
    /// Standing pose on the ground at m_landY, lifebuoy hidden; ignored once on a boat.
    void Stand();
    /// Swimming pose at the configured water level, lifebuoy shown; ignored once on a boat.
    void Swim();
    /// One physics step of walking towards `boat`; true once the survivor has walked off the island.
    bool WalkTowardsBoat(Boat* boat);
    /// Stops the walking animation.
    void StopMoving();
    /// The pick-up: ignored when dead or already picked up; jumps to `boat` unless it is sinking, and
    /// sinks the lifebuoy either way.
    void CollectAction(Boat* boat) override;
    /// Leaves its place (island, or another boat's seat, freed first) and jumps to a seat on
    /// `targetBoat`, becoming its child; it counts in the boat's load when it lands. Ignored when dead.
    void JumpToBoat(Boat* targetBoat);
    /// Thrown out of a sinking boat: goes limp, flies off the blast at `positionFrom`, and is destroyed
    /// 3.3 seconds later. Ignored when already dead.
    void Eject(Engine::Vector3 positionFrom);
    /// Moves the lifebuoy down out of sight over m_lerpTime, then hides it.
    void HideDummyLifeline();
    /// Handler of the level's end: survivors linked to a boat dance, won or lost.
    void OnLevelEnd(bool win);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine JumpRoutine(Engine::Ref<Boat> targetBoat);
    Engine::Routine EjectRoutine();
    /// Puts the survivor under an owner that does not move, so that the limp bodies fly in world space.
    void LeaveMovingParent();
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
};

} // namespace Orvane
