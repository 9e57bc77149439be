#pragma once
// A floating vessel: the player's rescue boat and the home boat. It floats on its floaters, is pushed
// and turned towards the steering direction within its angle limit, seats survivors in rings, shows
// its load through colour, deformation and a counter, sinks when overloaded or mined, and (the
// player's boat) loses the level when it stays out of the water too long.

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/BoatHandling.h"

#include <utility>
#include <vector>

namespace Orvane
{

class BoatFloater;
class CollectDummy;
class GameIndicator;

/// Physics layer of hull fragments: they collide only with each other.
inline constexpr int kFragmentLayer = 9;
/// Physics layer of the boats' hulls.
inline constexpr int kBoatLayer = 11;
/// Physics layer of the boats' collect ranges, the one layer survivors' triggers are meant to meet.
inline constexpr int kCollectRangeLayer = 14;

class Boat : public Engine::Component
{
public:
    /// Raised when the boat sinks or is overloaded.
    Engine::Event<> onBoatFull;
    /// Raised when a survivor has landed aboard and counts in the load.
    Engine::Event<CollectDummy*> onCharacterAdded;

    Engine::Ref<Engine::Transform> m_smoothTransformFollower;
    Engine::Ref<Engine::RigidBody> m_rigidbody;
    std::vector<Engine::Ref<BoatFloater>> m_boatFloaters;
    Engine::Ref<Engine::Transform> m_motor;
    std::vector<Engine::Ref<Engine::SkinnedMesh>> m_blendShapeMeshes;
    std::vector<Engine::Ref<Engine::Renderer>> m_colorizedMeshes;
    Engine::Gradient m_fillGradient;
    /// The hull mesh the shattering service breaks up.
    Engine::Ref<Engine::Renderer> m_shattering;
    float m_currentBlendshape = 0.0f;
    bool m_canSink = false;
    bool m_explodeOnSink = false;
    float m_targetY = 0.0f;
    float m_lowestTargetY = 0.0f;
    bool m_isFull = false;
    bool m_isSinking = false;
    float m_speed = 4.0f;
    float m_maxAngle = 45.0f;
    Engine::Ref<Engine::ParticleSystem> m_boatTrail;
    Engine::Ref<Engine::ParticleSystem> m_boatSplash;
    Engine::Ref<Engine::ParticleSystem> m_explosion;
    Engine::Vector3 m_inputDirection = Engine::Vector3::Zero();
    Engine::Ref<Engine::Transform> m_spawnPoint;
    std::vector<Engine::Ref<CollectDummy>> m_collectedDummies;
    std::int32_t m_maxCapacity = 0;
    Engine::Ref<GameIndicator> m_indicator;
    bool m_isFinalBoat = false;
    float m_spaceBetweenDummies = 0.1f;
    std::int32_t m_dummiesPerRing = 10;
    Engine::Gradient m_textFillGradient;
    float m_timeOutOfWater = 0.0f;
    /// The push times this (1: the template's speed); fever raises it for the player's boat.
    float m_speedFactor = 1.0f;
    /// The seat table: who holds each seat (empty ref: free) and the seat's offset from the anchor.
    std::vector<std::pair<Engine::Ref<CollectDummy>, Engine::Vector3>> m_dummiesPositions;
    /// Turning, keel and sliding along shores and hulls; off (turn radius 0) unless the template sets it.
    BoatHandling m_handling;
    /// White water played where the hull meets a shore or another hull; may be absent.
    Engine::Ref<Engine::ParticleSystem> m_contactSpray;
    /// The nearest shore or hull beside this boat, as of the last physics step.
    HullObstacle m_obstacle;
    /// Bumps against shores and hulls so far: hard enough and far enough apart to be felt (sounds and
    /// effects read it once a frame, as they read the load).
    int m_bumpCount = 0;
    /// Speed into the surface of the last bump, in metres per second, and where it was.
    float m_lastBumpSpeed = 0.0f;
    Engine::Vector3 m_lastBumpPoint;
    /// The water's own velocity under the boat as of the last physics step (a current; zero elsewhere).
    Engine::Vector3 m_waterFlow = Engine::Vector3::Zero();

    Engine::Transform* smoothTransformFollower() const { return m_smoothTransformFollower.Get(); }
    Engine::RigidBody* rb() const { return m_rigidbody.Get(); }
    const std::vector<Engine::Ref<BoatFloater>>& boatFloaters() const { return m_boatFloaters; }
    /// Water height for buoyancy: lower as the load grows; -10 when overloaded.
    float targetY() const;
    bool isFull() const { return m_isFull; }
    bool isSinking() const { return m_isSinking; }
    Engine::Transform* spawnPoint() const { return m_spawnPoint.Get(); }

    /// Screen right is world +x, screen up world +z.
    void SetDirection(Engine::Vector2 direction) { m_inputDirection = {direction.x, 0.0f, direction.y}; }
    void SetDirection(Engine::Vector3 direction) { m_inputDirection = direction; }
    /// Claims the first free seat for `dummy` and returns its offset; (0,0,0) and no claim when full.
    Engine::Vector3 GetNextAvailablePosition(CollectDummy* dummy);
    /// Frees the first seat held by `dummy`.
    void FreePosition(CollectDummy* dummy);
    /// A survivor has landed aboard (ignored while sinking); may overload the boat.
    void AddCharacter(CollectDummy* dummy);
    /// A survivor leaves (taken over by the home boat, or thrown out).
    void RemoveCharacter(CollectDummy* dummy);
    /// The earliest boarded survivor aboard, or nullptr.
    CollectDummy* GetCharacter() const;
    int GetCharacterCount() const { return static_cast<int>(m_collectedDummies.size()); }
    /// Sinks the boat: a mine passes true, overloading false.
    void SinkBoat(bool isExplosion);
    /// Throws out up to `amount` survivors, the last boarded first.
    void EjectCharacters(int amount, Engine::Vector3 ejectFrom);
    void UpdateQuantityIndicators();
    /// Handler of the level start: puts up the load counter.
    void LevelStarted();
    /// Handler of a revive: the level's end gave the counter back, so it goes up again showing the load
    /// the boat still carries.
    void Revived();
    /// The seat offsets for a capacity, ring by ring (seat 0 is the centre); a ring size below 1 counts as 1.
    static std::vector<Engine::Vector3> GeneratePositions(int capacity, int dummiesPerRing,
                                                          float spaceBetweenDummies);
    /// `direction` turned about world up so that it is at most `maxAngleDegrees` off `forward`, same length.
    static Engine::Vector3 ClampDirection(Engine::Vector3 forward, Engine::Vector3 direction,
                                          float maxAngleDegrees);
    /// The push direction of one step for the stick `input`: clamped to the angle limit, then lifted at the
    /// bow in proportion to the bow floaters under water. Multiply by speed and step for the velocity change.
    static Engine::Vector3 SteeringDirection(Engine::Vector3 forward, Engine::Vector3 input,
                                             float maxAngleDegrees, int bowFloaters,
                                             int bowFloatersUnderWater);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnContactBegin(const Engine::Collision& collision) override;

private:
    void FragmentBoat();
    bool IsMainBoat() const;
    /// Colour, counter tint and deformation follow the load ratio.
    void UpdateLoadDisplay(float frameSeconds);
    /// Pushes at the motor while some floater is in the water; wake and splash follow.
    void Steer(int floatersUnderWater, int bowFloaters, int bowFloatersUnderWater, float frameSeconds);
    /// Finds the nearest shore or other hull within reach of the hull (m_obstacle).
    void ProbeObstacle();
    /// The handled push: turning on the spot or at the designed radius, sliding along what it touches.
    void SteerWithHandling(Engine::RigidBody& body, int bowFloaters, int bowFloatersUnderWater,
                           float frameSeconds);
    /// The player's boat loses once it has been out of the water too long.
    void CheckTimeOutOfWater(int floatersUnderWater, float frameSeconds);
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
    /// Game time of the last bump; bumps closer together than the configured interval are not felt.
    float m_lastBumpSeconds = -1e9f;
};

} // namespace Orvane
