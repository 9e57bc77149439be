#pragma once
// The foam trail a moving object leaves on the water. The component keeps a short trail of where its
// object has been (a fixed ring of samples taken at a fixed game-time interval while it moves), and
// the renderer draws white foam along the trails of the nearest few wakes, each over its own bounds
// after the water: a V whose arms widen and fade behind the object, with churned water in the middle.
//
//   auto* wake = raftObject->Add<Engine::WaterWake>();
//   wake->startHalfWidth = 0.6f;   // about half the raft's width
//
// The cost per frame is one sample at most, whatever the run's length.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>

namespace Engine
{

/// Records the trail of its object on the water for the renderer's foam.
class WaterWake : public Component
{
public:
    /// Samples kept; with the default interval they cover a little more than the default lifetime.
    static constexpr int kCapacity = 16;

    /// One point of the trail, as the renderer draws it.
    struct TrailPoint
    {
        /// World position (y is ignored: foam lies on the water plane).
        Vector3 position;
        /// Game seconds since the object was there.
        float ageSeconds = 0.0f;
        /// 0..1: how fast (relative to fullStrengthSpeed) the object was going there.
        float strength = 0.0f;
    };
    /// Up to kCapacity + 1 points, newest (the object's current place) first.
    struct Trail
    {
        std::array<TrailPoint, kCapacity + 1> points;
        int count = 0;
    };

    /// Game seconds after which a point of the trail has faded out.
    float lifetimeSeconds = 1.5f;
    /// Game seconds between two samples of the trail.
    float sampleIntervalSeconds = 0.1f;
    /// Half width of the V at the object, in metres.
    float startHalfWidth = 0.5f;
    /// How fast each arm of the V moves outwards, in metres per second of age.
    float spreadSpeed = 1.1f;
    /// Speed (metres per second) at which the foam is at its whitest; slower gives fainter foam.
    float fullStrengthSpeed = 4.0f;
    /// Higher than this above the water (y = 0) the object leaves no foam.
    float maxHeightAboveWater = 1.0f;
    /// Colour of the foam (where wakes cross, the stronger foam's colour shows).
    Color foamColor{0.95f, 0.98f, 1.0f};

    /// The trail as of the current game time: the object's place now, then the kept samples younger
    /// than lifetimeSeconds, newest first. Empty before the first frame.
    Trail CurrentTrail() const;
    /// Forgets the trail (after a teleport, say); the next frame starts a new one.
    void Clear();

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Sample
    {
        Vector3 position;
        float timeSeconds = 0.0f;
        float strength = 0.0f;
    };
    float StrengthAt(const Vector3& position, float speed) const;

    std::array<Sample, kCapacity> m_samples{};
    int m_newest = -1; // index of the newest sample in the ring; -1 when empty
    int m_count = 0;
    bool m_hasLast = false;
    Vector3 m_lastPosition;
    float m_speed = 0.0f;
};

class Runtime;

/// The trails of the wakes nearest the viewer, packed as the foam pass's uniforms read them.
struct WakeUniforms
{
    /// Wakes drawn at most; farther ones leave no foam.
    static constexpr int kMaxWakes = 4;
    /// Points per wake (the object's place and its samples).
    static constexpr int kPoints = WaterWake::kCapacity + 1;
    /// Wakes packed (those with at least two points, one of them moving).
    int count = 0;
    /// Per wake: the four corners (x, z) of a quad on the water that holds all its foam, in turn around it.
    float corners[kMaxWakes * 8] = {};
    /// Per wake, a segment after each point but the last: (x, z) to the next point, one over its length
    /// squared (0 for a point on the next), its length.
    float segments[kMaxWakes * kPoints * 4] = {};
    /// Per wake: point count, start half width, spread speed, lifetime.
    float shapes[kMaxWakes * 4] = {};
    /// Per wake, kPoints of (x, z, age, strength), newest first.
    float points[kMaxWakes * kPoints * 4] = {};
    /// Per wake: the foam's colour (r, g, b, a).
    float colors[kMaxWakes * 4] = {};
};

/// Packs the trails of the (up to kMaxWakes) enabled wakes of `runtime` nearest to `viewer`.
WakeUniforms PackWakes(const Runtime& runtime, const Vector3& viewer);
/// GLSL of the foam pass's vertex stage, to follow the grade's vertex code (and the "#version" line): two
/// triangles (six vertices, no attributes) covering one wake's quad `uWakeCorners` on the water plane, seen
/// through `uViewProj`, and the foam's colour `uWakeColor` fogged and graded.
const char* WakeFoamVertexShader();
/// GLSL of the foam pass's fragment stage, to follow the lighting code: one wake's foam from
/// `uWakeShape`, `uWakePoints` and `uWakeSegments` at `uTime`, as colour and coverage.
const char* WakeFoamFragmentShader();

} // namespace Engine
