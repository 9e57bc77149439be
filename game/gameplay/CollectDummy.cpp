/*
 * Carries a survivor from island or sea to a seat, and out of the game when it is ejected. A ray
 * probe tells land from water and stores the ground height that standing and walking then use, so
 * it has to run before them. Being collected leads to a jump, which swaps the old seat for a new
 * one at take-off and runs as a routine that chases the moving seat; the boat receives the
 * survivor only on landing. The same jump serves a later transfer to another boat. Ejection marks
 * the survivor dead, which blocks further collecting and jumping, then lets it go limp, shrinks it
 * and destroys it.
 */
#include "game/gameplay/CollectDummy.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SoftShadow.h"
#include "engine/runtime/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/Ragdoll.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvane
{
namespace
{
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Reach of the ground probe above and below the survivor: at height 0.5 the ray runs from 3.5 down
// to -9.5, so ground slightly above the feet is found as well.
constexpr float kProbeAbove = 3.0f;
constexpr float kProbeBelow = 10.0f;
constexpr float kWalkAcceleration = 3.0f;
constexpr float kWalkTurnRate = 4.0f;
constexpr float kLifebuoySunkHeight = -3.0f;
constexpr float kEjectStrength = 500.0f;
constexpr float kEjectRadius = 30.0f;
constexpr float kEjectUpwards = 1.0f;
constexpr float kLimpSeconds = 3.0f;
constexpr float kShrinkSeconds = 0.3f;

/// Turns `transform` by the smallest rotation that brings its up axis onto `up`.
void SetUpAxis(Transform& transform, const Vector3& up)
{
    // A vector this short (under 0.00001 long) gives no usable direction, so the pose stays as it
    // is.
    if (up.LengthSquared() < 1e-10f)
    {
        return;
    }
    transform.SetRotation(Quaternion::RotationBetween(transform.up(), up) * transform.rotation());
}

/// Faces `transform` along `forward`, keeping the world up.
void SetForwardAxis(Transform& transform, const Vector3& forward)
{
    if (forward.LengthSquared() < 1e-10f)
    {
        return;
    }
    transform.SetRotation(Quaternion::LookAlong(forward));
}

/// Where the boat seats its survivors; the boat itself when it has no anchor.
Transform& SeatAnchor(Boat& boat)
{
    return boat.spawnPoint() ? *boat.spawnPoint() : boat.transform();
}

// The offset turns with the anchor, so a seat follows the boat's heading and tilt; the anchor's
// scale is not applied.
Vector3 SeatPosition(Boat& boat, const Vector3& offset)
{
    const Transform& anchor = SeatAnchor(boat);
    return anchor.position() + anchor.rotation() * offset;
}
} // namespace

void CollectDummy::OnCreate()
{
    // Drawn whether or not there is an animator, so that the random sequence does not depend on it.
    const float idleStep = 0.5f * static_cast<float>(Engine::Random::Between(0, 3));
    const float danceStep = 0.25f * static_cast<float>(Engine::Random::Between(0, 5));
    const float offset = Engine::Random::Between(0.0f, 1.0f);
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->SetFloatParameter("IdleStep", idleStep);
        animator->SetFloatParameter("DanceStep", danceStep);
        animator->SetFloatParameter("Offset", offset);
    }
}

void CollectDummy::OnStart()
{
    if (IsOnIsland())
    {
        StopMoving();
        Stand();
    }
}

void CollectDummy::OnEnable()
{
    m_whileEnabled.Listen<&CollectDummy::OnLevelEnd>(GameManager::onLevelEnd(), this);
}

// The lifebuoy's tween is cancelled by its own id, because a jump moves the buoy out of the
// survivor's tree and the two are animated separately.
void CollectDummy::OnDisable()
{
    m_whileEnabled.DisconnectAll();
    Engine::Tween::Cancel(transform().Id());
    if (Transform* lifeline = m_lifeline.Get())
    {
        Engine::Tween::Cancel(lifeline->Id());
    }
}

// Besides answering, a hit refreshes m_landY; a miss leaves the last known ground height in place.
bool CollectDummy::IsOnIsland()
{
    const Vector3 position = transform().position();
    Engine::CastHit hit;
    if (Engine::Physics::LineCast(position + Vector3::Up() * kProbeAbove,
                                  position + Vector3::Down() * kProbeBelow, hit,
                                  ApplicationManager::config().game.islandLayer))
    {
        m_landY = hit.point.y;
        return true;
    }
    return false;
}

void CollectDummy::Stand()
{
    // m_onBoat is set at take-off, so this also protects a survivor in mid-jump from being pulled
    // back down to the ground.
    if (m_onBoat)
    {
        return;
    }
    if (Transform* lifeline = m_lifeline.Get())
    {
        lifeline->sceneObject().SetActive(false);
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->SetBoolParameter("OnEarth", true);
    }
    Vector3 position = transform().position();
    position.y = m_landY;
    transform().SetPosition(position);
}

void CollectDummy::Swim()
{
    if (m_onBoat)
    {
        return;
    }
    if (Transform* lifeline = m_lifeline.Get())
    {
        lifeline->sceneObject().SetActive(true);
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->SetBoolParameter("OnEarth", false);
    }
    Vector3 position = transform().position();
    position.y = ApplicationManager::config().game.dummyWaterLevel;
    transform().SetPosition(position);
}

void CollectDummy::StopMoving()
{
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->SetFloatParameter("Speed", 0.0f);
    }
}

// Takes one frame's step towards the boat. True means that the probe found no island under the
// survivor, so the walk has run out of land; false covers a step taken, a survivor already on a
// boat and a missing boat.
bool CollectDummy::WalkTowardsBoat(Boat* boat)
{
    Engine::Animator* animator = m_animator.Get();
    if (m_onBoat)
    {
        m_currentSpeed = 0.0f;
        StopMoving();
        return false;
    }
    if (!IsOnIsland())
    {
        StopMoving();
        return true;
    }
    if (!boat)
    {
        return false;
    }
    const float frameSeconds = Engine::Time::frameSeconds();
    // Closes a share of the gap to full speed each frame: at 60 frames per second 3 / 60, or 5 %,
    // so a start from rest is smooth and the speed levels off near m_speed.
    m_currentSpeed = Engine::Math::Lerp(m_currentSpeed, m_speed, kWalkAcceleration * frameSeconds);
    if (animator)
    {
        animator->SetFloatParameter("Speed", 1.0f);
    }
    Transform& self = transform();
    Vector3 toBoat = boat->transform().position() - self.position();
    // Flattened before normalizing, so that a boat lying lower than the shore does not shorten the
    // step along the ground.
    toBoat.y = 0.0f;
    const Vector3 direction = toBoat.Normalized();
    // Only the facing is eased; the step below heads straight for the boat even while the body is
    // still turning.
    SetForwardAxis(self, Vector3::Lerp(self.forward(), direction, kWalkTurnRate * frameSeconds));
    Vector3 position = self.position();
    position.y = m_landY;
    position += direction * (m_currentSpeed * frameSeconds);
    position.y = m_landY;
    self.SetPosition(position);
    return false;
}

void CollectDummy::CollectAction(Boat* boat)
{
    // Already picked up: a survivor that walked off its island while the boat was sinking stays on the
    // island's list and comes round again every physics step; it must not buzz the phone each time.
    if (m_dead || m_isCollected)
    {
        return;
    }
    SurvivorCollectible::CollectAction(boat);
    Engine::Haptics::Play(Engine::HapticType::SoftImpact);
    // A sinking boat gives no seat: the survivor still counts as collected and loses its lifebuoy,
    // but stays where it is.
    if (boat && !boat->isSinking())
    {
        JumpToBoat(boat);
    }
    // Comes after the jump has detached the buoy, so that it sinks where the survivor was picked
    // up instead of travelling along to the boat.
    HideDummyLifeline();
}

void CollectDummy::JumpToBoat(Boat* targetBoat)
{
    if (m_dead || !targetBoat)
    {
        return;
    }
    Transform& self = transform();
    // Left behind where the survivor was; on a later jump (to the home boat) it is long gone.
    if (Transform* lifeline = m_lifeline.Get(); lifeline && lifeline->parent() == &self)
    {
        lifeline->SetParent(self.parent(), true);
    }
    if (Island* island = linkedIsland.Get())
    {
        island->UnlinkCharacter(this);
    }
    linkedIsland.Reset();
    m_onBoat = true;
    // The old seat is given back while m_linkedBoat still names the boat that holds it; after the
    // next assignment that boat could no longer be reached from here.
    if (Boat* previous = m_linkedBoat.Get())
    {
        previous->FreePosition(this);
    }
    m_linkedBoat = targetBoat;
    m_posOffset = targetBoat->GetNextAvailablePosition(this);
    // Two jump routines at once would pull the body towards different seats, so a running one is
    // stopped first.
    if (!m_collectRoutine.IsNull())
    {
        StopRoutine(m_collectRoutine);
        m_collectRoutine = {};
    }
    // Keeps the world pose, so the body does not leap at take-off; from here on the hull's motion
    // carries it.
    self.SetParent(&targetBoat->transform(), true);
    m_collectRoutine = StartRoutine(JumpRoutine(targetBoat));
}

// Holds a reference rather than a pointer and looks the boat up again after every wait, since the
// boat may be destroyed between frames. In that case the routine just clears its handle and ends.
Engine::Routine CollectDummy::JumpRoutine(Engine::Ref<Boat> targetBoat)
{
    Transform& self = transform();
    float timer = 0.0f;
    for (;;)
    {
        Boat* boat = targetBoat.Get();
        if (!boat)
        {
            m_collectRoutine = {};
            co_return;
        }
        // Capped at m_lerpTime so that t ends on exactly 1: with 0.5 s and frames of 0.2 s the
        // timer reads 0.2, 0.4, 0.5 and t is 0.4, 0.8, 1. A jump time of 0 lands in the first
        // frame.
        timer = std::min(timer + Engine::Time::frameSeconds(), m_lerpTime);
        const float t = m_lerpTime > 0.0f ? timer / m_lerpTime : 1.0f;
        // Worked out anew each frame, because the boat may sail and tilt during the jump.
        const Vector3 seat = SeatPosition(*boat, m_posOffset);
        // The arc is added on top of the blend every frame, so the peak is higher than m_lerpOffset; the
        // curve is back at 0 when t reaches 1, so the landing is exact.
        self.SetPosition(Vector3::Lerp(self.position(), seat, t) + m_lerpOffset * m_yCurve.Evaluate(t));
        SetUpAxis(self, Vector3::Lerp(self.up(), SeatAnchor(*boat).up(), t));
        co_await Engine::EndOfFrame{};
        if (t >= 1.0f)
        {
            break;
        }
    }
    Boat* boat = targetBoat.Get();
    if (!boat)
    {
        m_collectRoutine = {};
        co_return;
    }
    // The boat may have moved during the last wait, so the survivor is put on its seat once more.
    self.SetPosition(SeatPosition(*boat, m_posOffset));
    SetUpAxis(self, SeatAnchor(*boat).up());
    // The seat was reserved at take-off, but the boat is handed the survivor only now that it has
    // landed.
    boat->AddCharacter(this);
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Idle");
    }
    m_collectRoutine = {};
}

void CollectDummy::HideDummyLifeline()
{
    Transform* lifeline = m_lifeline.Get();
    if (!lifeline)
    {
        return;
    }
    Vector3 sunk = lifeline->position();
    sunk.y = kLifebuoySunkHeight;
    // The buoy can be gone before the tween ends, so the callback keeps a reference and checks it.
    const Engine::Ref<Engine::SceneObject> buoy = &lifeline->sceneObject();
    Engine::Tween::Move(*lifeline, sunk, m_lerpTime)
        .WhenDone(
            [buoy]
            {
                if (Engine::SceneObject* object = buoy.Get())
                {
                    object->SetActive(false);
                }
            });
}

// The dance is the same for a win and a loss. A linked boat is the condition, and the link is made
// at take-off, so a survivor still in the air dances too.
void CollectDummy::OnLevelEnd(bool /*win*/)
{
    if (!m_linkedBoat)
    {
        return;
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Dance");
    }
}

void CollectDummy::Eject(Vector3 positionFrom)
{
    if (m_dead)
    {
        return;
    }
    // Set first, so that a second blast cannot eject the same survivor again.
    m_dead = true;
    LeaveMovingParent();
    // The body flies off limp; a shadow left where it stood would mark nobody.
    if (Engine::SoftShadow* shadow = sceneObject().FindBelow<Engine::SoftShadow>())
    {
        shadow->sceneObject().SetActive(false);
    }
    if (Ragdoll* ragdoll = m_ragdoll.Get())
    {
        ragdoll->RagdollAnimatorSwitch(m_animator.Get(), true);
        if (Engine::RigidBody* pelvis = ragdoll->PelvisBody())
        {
            // The centre lies one unit below the given point, so that the blast also lifts: from
            // (2, 1, 5) it acts at (2, 0, 5).
            pelvis->ApplyExplosion(kEjectStrength, positionFrom - Vector3(0.0f, 1.0f, 0.0f), kEjectRadius,
                                   kEjectUpwards, Engine::ForceKind::Impulse);
        }
    }
    StartRoutine(EjectRoutine());
}

void CollectDummy::LeaveMovingParent()
{
    // The world writes the limp bodies' poses back in world space; under the sinking boat every move
    // of the hull would drag them along. The level's root stays put and still owns the survivor.
    Transform& self = transform();
    Transform* keeper = self.root();
    // A root that is the survivor itself, or that has a rigid body and so may move, cannot hold
    // the limp body; it then goes without a parent.
    if (keeper == &self || keeper->Find<Engine::RigidBody>())
    {
        keeper = nullptr;
    }
    if (self.parent() != keeper)
    {
        self.SetParent(keeper, true);
    }
}

Engine::Routine CollectDummy::EjectRoutine()
{
    co_await Engine::Seconds{kLimpSeconds};
    // The limp pieces carry what is seen of the body now; without them the pelvis alone shrinks.
    std::vector<std::pair<Engine::Ref<Transform>, Vector3>> pieces;
    if (Ragdoll* ragdoll = m_ragdoll.Get())
    {
        for (const Engine::Ref<Engine::Renderer>& renderer : ragdoll->m_limpRenderers)
        {
            if (Engine::Renderer* piece = renderer.Get())
            {
                // Each piece's own scale is kept, so that all shrink in proportion: at tween value
                // 0.5 a piece of scale 0.8 is drawn at 0.4.
                pieces.emplace_back(&piece->transform(), piece->transform().localScale());
            }
        }
        if (pieces.empty())
        {
            if (Transform* pelvis = ragdoll->bodyParts.pelvis.Get())
            {
                pieces.emplace_back(pelvis, pelvis->localScale());
            }
        }
    }
    const Engine::Ref<Engine::SceneObject> survivor = &sceneObject();
    // Runs even when no piece was found, because its end is what destroys the survivor, about 3.3
    // seconds after the ejection. The pieces are held by reference, and one that vanishes
    // meanwhile is passed over.
    Engine::Tween::Value(1.0f, 0.0f, kShrinkSeconds,
                         [pieces](float scale)
                         {
                             for (const auto& [piece, fullScale] : pieces)
                             {
                                 if (Transform* shrinking = piece.Get())
                                 {
                                     shrinking->SetLocalScale(fullScale * scale);
                                 }
                             }
                         })
        .BindTo(sceneObject())
        .WhenDone(
            [survivor]
            {
                if (Engine::SceneObject* object = survivor.Get())
                {
                    Engine::Destroy(object);
                }
            });
}

} // namespace Orvane
