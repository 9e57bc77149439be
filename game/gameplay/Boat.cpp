#include "game/gameplay/Boat.h"

#include "engine/ui/Pointer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshShatter.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/BoatFloater.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/SeaCurrent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvane
{
namespace
{
// The seat angles are laid out with this single-precision value; the look of the rings depends on it.
constexpr float kSeatPi = 3.1415927f;
constexpr float kOverloadedTargetY = -10.0f;
constexpr float kDisplayBlendRate = 4.0f;
constexpr float kSinkingDriftDecay = 2.0f;
constexpr float kFragmentBlastForce = 200.0f;
constexpr float kFragmentBlastRadius = 20.0f;
constexpr float kIndicatorHeight = 200.0f; // canvas pixels above the boat
/// How far beyond the hull the obstacle probe looks, in metres.
constexpr float kProbeMargin = 1.0f;
/// Roll given to the hull per m/s of a bump's speed, in radians per second: the boat rocks as it hits.
constexpr float kBumpWobble = 0.35f;
constexpr float kBumpWobbleMax = 2.0f;

Engine::Vector3 Horizontal(Engine::Vector3 v)
{
    return {v.x, 0.0f, v.z};
}

/// How far a box of half extents `half` in `rotation` reaches along the horizontal unit `direction`.
float Reach(Engine::Vector3 half, const Engine::Quaternion& rotation, Engine::Vector3 direction)
{
    return half.x * Engine::Math::Abs(Engine::Vector3::Dot(rotation * Engine::Vector3::Right(), direction)) +
           half.y * Engine::Math::Abs(Engine::Vector3::Dot(rotation * Engine::Vector3::Up(), direction)) +
           half.z * Engine::Math::Abs(Engine::Vector3::Dot(rotation * Engine::Vector3::Forward(), direction));
}

/// The configured bump values, or their defaults when the game has no configuration (tests).
GameConfig::GameSettings PlaySettings()
{
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game
                                               : GameConfig::GameSettings{};
}
} // namespace

std::vector<Engine::Vector3> Boat::GeneratePositions(int capacity, int dummiesPerRing,
                                                     float spaceBetweenDummies)
{
    std::vector<Engine::Vector3> positions;
    // Also keeps a negative capacity from turning into a huge size in the reserve below.
    if (capacity <= 0)
    {
        return positions;
    }
    // With no seat per ring the ring search below would never end.
    const std::int64_t perRing = dummiesPerRing < 1 ? 1 : dummiesPerRing;
    positions.reserve(static_cast<std::size_t>(capacity));
    positions.push_back(Engine::Vector3::Zero());
    std::int64_t ring = 1;
    for (std::int64_t seat = 1; seat < capacity; ++seat)
    {
        // Ring r ends at seat perRing × r(r + 1) / 2. With 10 per ring, ring 1 takes seats 1 to
        // 10, ring 2 seats 11 to 30, ring 3 seats 31 to 60. The ring carries over from seat to
        // seat, since seat numbers only grow.
        while (seat > perRing * ring * (ring + 1) / 2)
        {
            ++ring;
        }
        // The divisor outgrows the ring's seat count from ring 3 on, so outer rings do not close the
        // circle; the layout the levels were dressed with depends on this.
        const std::int64_t divisor = perRing * (1 + ring * (ring - 1) / 2);
        // The angle comes from the seat's number in the whole boat, not within its ring. With 10
        // per ring, seat 1 lies at 1/10 of a turn (36°), seat 11 at 11/20 (198°) and seat 31 at
        // 31/40 (279°).
        const float theta = 2.0f * kSeatPi * static_cast<float>(seat) / static_cast<float>(divisor);
        const float radius = spaceBetweenDummies * static_cast<float>(ring);
        positions.push_back({radius * std::cos(theta), 0.0f, radius * std::sin(theta)});
    }
    return positions;
}

Engine::Vector3 Boat::ClampDirection(Engine::Vector3 forward, Engine::Vector3 direction,
                                     float maxAngleDegrees)
{
    const Engine::Vector3 up = Engine::Vector3::Up();
    const float angle = Engine::Vector3::SignedAngle(forward, direction, up);
    if (Engine::Math::Abs(angle) <= maxAngleDegrees)
    {
        return direction;
    }
    const float length = direction.Length();
    // Beyond the limit the result is built from forward, not from the input: with a limit of 45°,
    // an input 90° to one side becomes forward turned 45° to that side. It has the input's length
    // as long as forward is a unit vector, and it keeps any pitch forward has.
    return (Engine::Quaternion::FromAxisAngle(Engine::Math::Sign(angle) * maxAngleDegrees, up) * forward) *
           length;
}

Engine::Vector3 Boat::SteeringDirection(Engine::Vector3 forward, Engine::Vector3 input, float maxAngleDegrees,
                                        int bowFloaters, int bowFloatersUnderWater)
{
    const float length = input.Length();
    Engine::Vector3 direction = ClampDirection(forward, input, maxAngleDegrees);
    // The first test keeps the division below from a zero count; with no wet bow floater there is
    // no lift.
    if (bowFloaters > 0 && bowFloatersUnderWater > 0)
    {
        const float wet = static_cast<float>(bowFloatersUnderWater) / static_cast<float>(bowFloaters);
        // Ranges from 0 to 0.5. The dot product includes the input's length, so a half-pushed
        // stick straight ahead gives 0.5 - 0.5 = 0 and no lift.
        const float along =
            Engine::Math::Saturate(Engine::Math::Saturate(Engine::Vector3::Dot(forward, direction)) - 0.5f);
        // The lift is at most a third of the input's length. Full stick straight ahead with one of
        // two bow floaters wet gives 1/3 × (2 × 0.5) × 0.5, about 0.17.
        direction += Engine::Vector3::Up() * (length / 3.0f) * (2.0f * along) * wet;
    }
    return direction;
}

float Boat::targetY() const
{
    // A boat that cannot sink keeps its height whatever its load, and a capacity of 0 must not
    // reach the division.
    if (!m_canSink || m_maxCapacity <= 0)
    {
        return m_targetY;
    }
    const float ratio = static_cast<float>(GetCharacterCount()) / static_cast<float>(m_maxCapacity);
    // A boat filled exactly has ratio 1 and rides at m_lowestTargetY; only one more survivor
    // overloads it. With heights 0 and -1 and capacity 10, 5 aboard give -0.5, 10 give -1 and 11
    // give -10.
    if (ratio > 1.0f)
    {
        return kOverloadedTargetY;
    }
    return m_targetY + (m_lowestTargetY - m_targetY) * ratio;
}

void Boat::OnCreate()
{
    for (const Engine::Ref<BoatFloater>& floater : m_boatFloaters)
    {
        if (BoatFloater* point = floater.Get())
        {
            point->boat = this;
        }
    }
    if (Engine::Transform* follower = m_smoothTransformFollower.Get())
    {
        // Off the hull, the follower keeps the anchor's position but not the hull's roll and pitch.
        follower->SetParent(transform().parent(), true);
    }
    // The table gets its size here, so a later change of m_maxCapacity adds or removes no seats.
    m_dummiesPositions.clear();
    for (const Engine::Vector3& offset :
         GeneratePositions(m_maxCapacity, m_dummiesPerRing, m_spaceBetweenDummies))
    {
        m_dummiesPositions.emplace_back(Engine::Ref<CollectDummy>(), offset);
    }
    for (const Engine::Ref<Engine::Renderer>& mesh : m_colorizedMeshes)
    {
        if (Engine::Renderer* renderer = mesh.Get())
        {
            renderer->OwnMaterial();
        }
    }
    if (Engine::RigidBody* body = m_rigidbody.Get())
    {
        // The floaters apply the whole gravity between them; the engine's own would count it twice.
        body->SetUsesGravity(false);
    }
}

void Boat::OnEnable()
{
    m_whileEnabled.Listen<&Boat::LevelStarted>(GameManager::onLevelStart(), this);
    m_whileEnabled.Listen<&Boat::Revived>(GameManager::onRevive(), this);
}

void Boat::OnDisable()
{
    m_whileEnabled.DisconnectAll();
}

void Boat::OnDestroy()
{
    // A boat that goes while its level plays on gives its counter back, rather than leave the last
    // label frozen on screen and the pool one short until the level ends. The counter may have been
    // returned already and handed to another boat since: give it back only while it still follows us
    // (or nothing, our follower going down with us).
    GameIndicator* indicator = m_indicator.Get();
    GameIndicators* indicators = GameIndicators::Instance();
    if (indicator == nullptr || indicators == nullptr)
    {
        return;
    }
    const Engine::Transform* target = indicator->targetTransform();
    if (target == nullptr || target == smoothTransformFollower())
    {
        indicators->Release(indicator);
    }
}

void Boat::OnPhysicsStep()
{
    const float frameSeconds = Engine::Time::frameSeconds();
    if (m_isFinalBoat && GetCharacterCount() == m_maxCapacity)
    {
        if (GameManager* game = GameManager::Instance())
        {
            game->LevelWon();
        }
        return;
    }
    UpdateLoadDisplay(frameSeconds);

    const int floaterCount = static_cast<int>(m_boatFloaters.size());
    int underWater = 0;
    int bow = 0;
    int bowUnderWater = 0;
    for (const Engine::Ref<BoatFloater>& floater : m_boatFloaters)
    {
        BoatFloater* point = floater.Get();
        if (!point)
        {
            continue;
        }
        point->BuoyancyStep(frameSeconds, floaterCount);
        underWater += point->isUnderWater() ? 1 : 0;
        bow += point->isFront() ? 1 : 0;
        bowUnderWater += point->isFront() && point->isUnderWater() ? 1 : 0;
    }

    if (m_isSinking)
    {
        if (Engine::RigidBody* body = m_rigidbody.Get())
        {
            const Engine::Vector3 velocity = body->velocity();
            body->SetVelocity(
                Engine::Vector3::Lerp(velocity, {0.0f, velocity.y, 0.0f}, kSinkingDriftDecay * frameSeconds));
        }
        return;
    }
    if (m_handling.enabled())
    {
        ProbeObstacle();
    }
    Steer(underWater, bow, bowUnderWater, frameSeconds);
    if (IsMainBoat())
    {
        CheckTimeOutOfWater(underWater, frameSeconds);
    }
}

void Boat::UpdateLoadDisplay(float frameSeconds)
{
    if (m_maxCapacity < 1)
    {
        return;
    }
    // Clamped, so an overloaded boat shows the same colours and deformation as a full one.
    const float ratio =
        Engine::Math::Saturate(static_cast<float>(GetCharacterCount()) / static_cast<float>(m_maxCapacity));
    const float blend = kDisplayBlendRate * frameSeconds;
    if (GameIndicator* indicator = m_indicator.Get())
    {
        indicator->UpdateColor(
            Engine::Color::Lerp(indicator->GetColor(), m_textFillGradient.Evaluate(ratio), blend));
        UpdateQuantityIndicators();
    }
    const Engine::Color hull = m_fillGradient.Evaluate(ratio);
    for (const Engine::Ref<Engine::Renderer>& mesh : m_colorizedMeshes)
    {
        if (Engine::Renderer* renderer = mesh.Get())
        {
            Engine::Material& material = renderer->OwnMaterial();
            material.color = Engine::Color::Lerp(material.color, hull, blend);
        }
    }
    const float weight = 100.0f * ratio;
    // Skips the mesh writes once the weight has arrived. Until then each step closes part of the
    // gap: at half load (50) and a blend of 0.08, it goes from 0 to 4, then to 7.68.
    if (weight != m_currentBlendshape)
    {
        m_currentBlendshape = Engine::Math::Lerp(m_currentBlendshape, weight, blend);
        for (const Engine::Ref<Engine::SkinnedMesh>& mesh : m_blendShapeMeshes)
        {
            if (Engine::SkinnedMesh* skinned = mesh.Get())
            {
                for (int i = 0; i < skinned->blendCount(); ++i)
                {
                    skinned->SetBlendWeight(i, m_currentBlendshape);
                }
            }
        }
    }
}

void Boat::Steer(int floatersUnderWater, int bowFloaters, int bowFloatersUnderWater, float frameSeconds)
{
    Engine::ParticleSystem* trail = m_boatTrail.Get();
    Engine::ParticleSystem* splash = m_boatSplash.Get();
    Engine::RigidBody* handled = m_handling.enabled() ? m_rigidbody.Get() : nullptr;
    // The home boat lies at anchor; every other boat afloat drifts with a current it is in.
    m_waterFlow = floatersUnderWater > 0 && !m_isFinalBoat ? SeaCurrent::FlowAt(transform().position())
                                                           : Engine::Vector3::Zero();
    if (Engine::RigidBody* body = m_rigidbody.Get(); body && m_waterFlow.LengthSquared() > 0.0f)
    {
        // The hull's drag pulls it towards the water's speed rather than towards standing still.
        body->ApplyForce(m_waterFlow * (body->drag() * frameSeconds), Engine::ForceKind::VelocityChange);
    }
    if (floatersUnderWater > 0 && handled)
    {
        SteerWithHandling(*handled, bowFloaters, bowFloatersUnderWater, frameSeconds);
    }
    else if (floatersUnderWater > 0)
    {
        const Engine::Vector3 direction = SteeringDirection(transform().forward(), m_inputDirection,
                                                            m_maxAngle, bowFloaters, bowFloatersUnderWater);
        if (Engine::RigidBody* body = m_rigidbody.Get())
        {
            const Engine::Vector3 change = direction * (m_speed * m_speedFactor) * frameSeconds;
            if (Engine::Transform* motor = m_motor.Get())
            {
                // Off-centre, the push turns the hull as well.
                body->ApplyForceAt(change, motor->position(), Engine::ForceKind::VelocityChange);
            }
            else
            {
                body->ApplyForce(change, Engine::ForceKind::VelocityChange);
            }
        }
    }
    if (floatersUnderWater > 0)
    {
        if (trail && trail->isStopped())
        {
            trail->Play();
        }
        if (splash && splash->isStopped())
        {
            splash->Play();
        }
        return;
    }
    if (trail && trail->isPlaying())
    {
        trail->Stop();
    }
    if (splash && splash->isPlaying())
    {
        splash->Stop();
    }
}

void Boat::SteerWithHandling(Engine::RigidBody& body, int bowFloaters, int bowFloatersUnderWater,
                             float frameSeconds)
{
    const Engine::Vector3 heading = Horizontal(transform().forward()).Normalized();
    const bool touching = m_handling.Touching(m_obstacle);
    // Into a shore or a hull the stick is turned along it; away from one, the push is not held to the
    // heading, so that a boat resting against it backs off at once rather than turning round first.
    const Engine::Vector3 stick = m_handling.AlongObstacle(m_inputDirection, m_obstacle, heading);
    const float length = Horizontal(stick).Length();
    float angle = length > 1e-4f
                      ? Engine::Vector3::SignedAngle(heading, Horizontal(stick), Engine::Vector3::Up())
                      : 0.0f;
    if (length > 1e-4f && angle == 0.0f && Engine::Vector3::Dot(heading, stick) < 0.0f)
    {
        angle = 180.0f; // dead astern has no side: come round to the right
    }
    const bool pushingOff = touching && Engine::Vector3::Dot(Horizontal(stick), m_obstacle.normal) > 0.0f;
    Engine::Vector3 push =
        pushingOff ? stick
                   : SteeringDirection(heading, stick, m_maxAngle, bowFloaters, bowFloatersUnderWater) *
                         m_handling.Throttle(angle, Engine::Vector3::Dot(body.velocity(), heading));
    // The turn is the handling's own: the push goes through the centre, all but the bow lift, which
    // still raises the bow at the motor.
    const Engine::Vector3 change = push * (m_speed * m_speedFactor) * frameSeconds;
    body.ApplyForce(Horizontal(change), Engine::ForceKind::VelocityChange);
    if (Engine::Transform* motor = m_motor.Get())
    {
        body.ApplyForceAt(Engine::Vector3::Up() * change.y, motor->position(),
                          Engine::ForceKind::VelocityChange);
    }
    else
    {
        body.ApplyForce(Engine::Vector3::Up() * change.y, Engine::ForceKind::VelocityChange);
    }

    // The turn: the yaw rate eases towards the one the stick asks for (roll and pitch are the water's).
    const Engine::Vector3 velocity = body.velocity();
    const float forwardSpeed = Engine::Vector3::Dot(velocity, heading);
    const Engine::Vector3 spin = body.spin();
    // Shoving off a shore goes first: swinging round against it would sweep the hull's end into it.
    const float target = pushingOff ? 0.0f : m_handling.TurnRate(angle, length, forwardSpeed);
    const float yaw =
        spin.y + (target - spin.y) * Engine::Math::Saturate(m_handling.turnResponse * frameSeconds);
    // The body's own spin drag takes its share in the step to come: ask for that much more.
    body.SetSpin({spin.x, yaw * (1.0f + body.spinDrag() * frameSeconds), spin.z});
    // The keel: sideways drift goes, except against a shore, where the hull must slide sideways to
    // come free of it.
    if (!touching)
    {
        // The keel grips the water: in a current it kills the drift through the water, not over the ground.
        body.SetVelocity(m_handling.Grip(velocity - m_waterFlow, heading, frameSeconds) + m_waterFlow);
    }
}

void Boat::ProbeObstacle()
{
    m_obstacle = HullObstacle{};
    const Engine::BoxCollider* hull = sceneObject().Find<Engine::BoxCollider>();
    Engine::RigidBody* body = m_rigidbody.Get();
    if (!hull || !body)
    {
        return;
    }
    const Engine::Quaternion rotation = transform().rotation();
    const Engine::Vector3 centre = transform().position() + rotation * hull->center();
    const Engine::Vector3 half = hull->size() * 0.5f;
    const float radius = half.Length() + kProbeMargin;
    const std::uint32_t mask = Engine::LayerMask::FromLayers({kShoreLayer, kBoatLayer});
    for (Engine::Collider* other : Engine::Physics::SphereOverlap(centre, radius, mask))
    {
        if (other->attachedBody() == body)
        {
            continue;
        }
        const Engine::Vector3 nearest = other->ClosestPoint(centre);
        const Engine::Vector3 away = Horizontal(centre - nearest);
        const float distance = away.Length();
        if (distance < 1e-4f)
        {
            continue; // the hull's centre inside it: no side to slide along
        }
        const Engine::Vector3 normal = away / distance;
        const float gap = distance - Reach(half, rotation, normal);
        if (!m_obstacle.found || gap < m_obstacle.gap)
        {
            m_obstacle = HullObstacle{true, normal, gap, nearest};
        }
    }
}

void Boat::OnContactBegin(const Engine::Collision& collision)
{
    const int layer = collision.sceneObject.layer();
    if ((layer != kShoreLayer && layer != kBoatLayer) || collision.contacts.empty() || m_isSinking)
    {
        return;
    }
    const Engine::ContactPoint& contact = collision.contacts.front();
    // relativeVelocity is the other side's minus ours; the normal points towards us.
    const float speed = Engine::Vector3::Dot(collision.relativeVelocity, contact.normal);
    const GameConfig::GameSettings settings = PlaySettings();
    const float now = Engine::Time::seconds();
    if (speed < settings.hullBumpMinSpeed || now - m_lastBumpSeconds < settings.hullBumpIntervalSeconds)
    {
        return;
    }
    m_lastBumpSeconds = now;
    ++m_bumpCount;
    m_lastBumpSpeed = speed;
    m_lastBumpPoint = contact.point;
    if (Engine::ParticleSystem* spray = m_contactSpray.Get())
    {
        spray->transform().SetPosition(
            {contact.point.x, Engine::Math::Max(contact.point.y, m_targetY), contact.point.z});
        spray->Play();
    }
    if (Engine::RigidBody* body = m_rigidbody.Get())
    {
        // The hull rocks away from the side that was hit.
        const Engine::Vector3 forward = Horizontal(transform().forward()).Normalized();
        const float side = Engine::Vector3::Dot(contact.normal, transform().right()) >= 0.0f ? 1.0f : -1.0f;
        const float roll = Engine::Math::Min(kBumpWobble * speed, kBumpWobbleMax);
        body->ApplyTorque(forward * (side * roll), Engine::ForceKind::VelocityChange);
    }
    if (IsMainBoat())
    {
        Engine::Haptics::Play(speed >= 3.0f * settings.hullBumpMinSpeed ? Engine::HapticType::MediumImpact
                                                                        : Engine::HapticType::LightImpact);
    }
}

bool Boat::IsMainBoat() const
{
    const GameManager* game = GameManager::Instance();
    const Level* level = game ? game->level() : nullptr;
    // False without a game manager or level, in which case the loss timer does not run either.
    return level && level->mainBoat.Get() == this;
}

void Boat::CheckTimeOutOfWater(int floatersUnderWater, float frameSeconds)
{
    const int floaterCount = static_cast<int>(m_boatFloaters.size());
    // More than half must be under water, with integer division: of 4 floaters 3 are needed, and
    // of 5 also 3. A single such step clears the whole time gathered so far.
    if (floatersUnderWater > floaterCount / 2)
    {
        m_timeOutOfWater = 0.0f;
        return;
    }
    const float limit = ApplicationManager::isInitialized()
                            ? ApplicationManager::config().game.timeInAirBeforeDefeat
                            : GameConfig::GameSettings{}.timeInAirBeforeDefeat;
    // Checked before adding, so the loss comes on the first step after the limit is reached.
    if (m_timeOutOfWater >= limit)
    {
        if (GameManager* game = GameManager::Instance())
        {
            game->LevelFailed();
        }
    }
    m_timeOutOfWater += frameSeconds;
}

void Boat::OnFrame()
{
    Engine::Transform* follower = m_smoothTransformFollower.Get();
    Engine::Transform* anchor = m_spawnPoint.Get();
    if (follower && anchor)
    {
        // OnCreate took the follower off the hull, so its position has to be copied every frame;
        // its rotation is left alone.
        follower->SetPosition(anchor->position());
    }
}

Engine::Vector3 Boat::GetNextAvailablePosition(CollectDummy* dummy)
{
    for (auto& [holder, offset] : m_dummiesPositions)
    {
        // A seat whose survivor was destroyed reads as free.
        if (!holder)
        {
            holder = dummy;
            return offset;
        }
    }
    // The centre seat has this offset too, so the value alone does not tell a caller whether a
    // seat was claimed.
    return Engine::Vector3::Zero();
}

void Boat::FreePosition(CollectDummy* dummy)
{
    // A free seat also reads as null, so a null dummy would match the first free one.
    if (!dummy)
    {
        return;
    }
    for (auto& seat : m_dummiesPositions)
    {
        if (seat.first.Get() == dummy)
        {
            seat.first.Reset();
            return;
        }
    }
}

void Boat::AddCharacter(CollectDummy* dummy)
{
    if (m_isSinking)
    {
        return;
    }
    // Counted before the event and the overload test, so listeners see the new load and the test
    // includes the newcomer: with capacity 10, the 11th sinks the boat.
    m_collectedDummies.emplace_back(dummy);
    onCharacterAdded.Raise(dummy);
    // m_isFull keeps further arrivals from raising the overload again until the count is back
    // within capacity.
    if (!m_isFull && GetCharacterCount() > m_maxCapacity)
    {
        SinkBoat(false);
    }
    UpdateQuantityIndicators();
}

void Boat::RemoveCharacter(CollectDummy* dummy)
{
    const auto it =
        std::find_if(m_collectedDummies.begin(), m_collectedDummies.end(),
                     [dummy](const Engine::Ref<CollectDummy>& aboard) { return aboard.Get() == dummy; });
    if (it != m_collectedDummies.end())
    {
        m_collectedDummies.erase(it);
    }
    // Done even for a dummy that is not in the list, since a seat can be held without counting in
    // the load.
    FreePosition(dummy);
    // Makes a boat that was overloaded but did not sink ready to overload again. m_isSinking is
    // not cleared here.
    if (m_isFull && GetCharacterCount() <= m_maxCapacity)
    {
        m_isFull = false;
    }
    UpdateQuantityIndicators();
}

CollectDummy* Boat::GetCharacter() const
{
    return m_collectedDummies.empty() ? nullptr : m_collectedDummies.front().Get();
}

void Boat::SinkBoat(bool isExplosion)
{
    // Raised before the test below, so listeners hear of an overload even on a boat that cannot
    // sink.
    onBoatFull.Raise();
    if (m_canSink)
    {
        // Set before anyone is thrown out, so that AddCharacter refuses a survivor who lands on
        // the boat again.
        m_isSinking = true;
        FragmentBoat();
        if (m_explodeOnSink || isExplosion)
        {
            const Engine::Vector3 from = m_spawnPoint ? m_spawnPoint->position() : transform().position();
            EjectCharacters(GetCharacterCount(), from);
            if (Engine::ParticleSystem* explosion = m_explosion.Get())
            {
                explosion->Play();
            }
        }
    }
    // Has to come last: throwing survivors out goes through RemoveCharacter, which clears the flag
    // once the count is within capacity.
    m_isFull = true;
}

void Boat::FragmentBoat()
{
    Engine::Renderer* hull = m_shattering.Get();
    if (!hull)
    {
        return;
    }
    const Engine::Vector3 blastCentre = m_spawnPoint ? m_spawnPoint->position() : transform().position();
    const std::vector<Engine::SceneObject*> fragments = Engine::MeshShatter::Fragment(*hull);
    // The hull is hidden, not destroyed, and only after the pieces have been made from it.
    hull->visible = false;
    for (Engine::SceneObject* fragment : fragments)
    {
        // The pieces belong to the level (they go with it) and fly free of the hull they came from.
        fragment->transform().SetParent(transform().parent(), true);
        fragment->SetLayer(kFragmentLayer);
        auto* body = fragment->Add<Engine::RigidBody>();
        auto* box = fragment->Add<Engine::BoxCollider>();
        if (const auto* mesh = fragment->Find<Engine::Renderer>())
        {
            box->SetSize(mesh->bounds * 2.0f);
        }
        body->ApplyExplosion(kFragmentBlastForce, blastCentre, kFragmentBlastRadius, 0.0f);
    }
}

void Boat::EjectCharacters(int amount, Engine::Vector3 ejectFrom)
{
    // A snapshot: ejecting and removing change the list being walked.
    const std::vector<Engine::Ref<CollectDummy>> aboard = m_collectedDummies;
    int ejected = 0;
    // Walks from the last boarded back: with A, B, C aboard and an amount of 2, C goes first, then
    // B. An amount above the count empties the list.
    for (auto it = aboard.rbegin(); it != aboard.rend() && ejected < amount; ++it)
    {
        CollectDummy* dummy = it->Get();
        if (!dummy)
        {
            // A survivor already destroyed does not use up any of the amount.
            continue;
        }
        dummy->Eject(ejectFrom);
        RemoveCharacter(dummy);
        ++ejected;
    }
    UpdateQuantityIndicators();
}

void Boat::UpdateQuantityIndicators()
{
    // There is no counter until LevelStarted makes one, though survivors may be added or removed
    // before that.
    if (GameIndicator* indicator = m_indicator.Get())
    {
        indicator->UpdateValue(GetCharacterCount(), m_maxCapacity);
    }
}

void Boat::LevelStarted()
{
    if (m_maxCapacity < 1)
    {
        return;
    }
    // The height is a canvas measure, so the counter sits as far above the boat on any screen. A boat
    // that moves keeps its counter behind it instead, off the water ahead of its bow.
    // A start raised again gives the first counter back rather than leave two on screen.
    if (GameIndicator* previous = m_indicator.Get();
        previous && GameIndicators::Instance() && previous->targetTransform() == smoothTransformFollower())
    {
        GameIndicators::Instance()->Release(previous);
    }
    const bool moves = !m_isFinalBoat;
    const float height = moves ? 0.0f : kIndicatorHeight * Engine::CanvasScale::factor();
    m_indicator = GameIndicators::Create(smoothTransformFollower(), Engine::Vector2{0.0f, height}, 0,
                                         m_maxCapacity, Engine::Color::White());
    if (GameIndicator* indicator = m_indicator.Get(); indicator && moves)
    {
        indicator->m_placeBehind = true;
        indicator->Place();
    }
}

void Boat::Revived()
{
    // The same counter as at the start (one, never a second beside a counter still up), then the load.
    LevelStarted();
    UpdateQuantityIndicators();
}

} // namespace Orvane
