#include "engine/render/WaterWake.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{
static_assert(WakeUniforms::kPoints == 17, "the foam shader's array size");

// The foam of one wake, drawn as its own pass over a quad around that wake only (the rest of the sea pays
// nothing for it), turned along the trail and narrowing to the bow as the V does, so that neither a trail
// running across the sea nor its narrow end pay for a square around it: a polyline of points (x, z, age,
// strength), newest first, and its segments.
// Follows the grade's vertex code (GradeVertexShaderCode): the foam's one colour, fogged and graded, is
// worked out at the quad's corners, where it changes slowly.
const char* const kFoamVertex = R"(
uniform mat4 uViewProj;
uniform vec4 uWakeCorners[2]; // the quad's four corners on the water, (x, z) each, around it
uniform vec4 uWakeColor;
uniform highp vec3 uCameraPos;
uniform highp int uFog;
uniform highp vec3 uFogColor;
uniform highp vec2 uFogRange;
out vec2 vXz;
out vec3 vFoamColor;
void main()
{
    // Two triangles over the quad, on the water plane.
    int corner = gl_VertexID == 3 ? 2 : (gl_VertexID == 4 ? 3 : (gl_VertexID == 5 ? 0 : gl_VertexID));
    vec4 pair = uWakeCorners[corner / 2];
    vec2 p = corner % 2 == 0 ? pair.xy : pair.zw;
    vXz = p;
    gl_Position = uViewProj * vec4(p.x, 0.0, p.y, 1.0);
    float d = distance(vec3(p.x, 0.0, p.y), uCameraPos);
    float fog = uFog != 0 ? clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    vec2 pixel = uGradeRect.xy + (gl_Position.xy / gl_Position.w * 0.5 + 0.5) * uGradeRect.zw;
    vFoamColor = GradedWith(mix(uWakeColor.rgb, uFogColor, fog), Vignette(pixel));
}
)";

// The nearest segment is found on squared distances alone; what depends on where along it the pixel
// lies (age, strength, the closing ends) is read once, for that segment.
const char* const kFoamFragment = R"(
#define WAKE_POINTS 17
in vec2 vXz;
in vec3 vFoamColor;
out vec4 oColor;
uniform float uTime;
uniform vec4 uWakeShape;                // point count, start half width, spread, lifetime
uniform vec4 uWakePoints[WAKE_POINTS];
uniform vec4 uWakeSegments[WAKE_POINTS]; // to the next point, 1 / length squared, length
void main()
{
    vec2 p = vXz;
    int count = int(uWakeShape.x);
    float best = 1e18, bestT = 0.0;
    int nearest = 0;
    for (int i = 0; i + 1 < count; ++i)
    {
        vec4 segment = uWakeSegments[i];
        vec2 ap = p - uWakePoints[i].xy;
        float t = clamp(dot(ap, segment.xy) * segment.z, 0.0, 1.0);
        vec2 off = ap - segment.xy * t;
        float d2 = dot(off, off);
        if (d2 < best)
        {
            best = d2;
            bestT = t;
            nearest = i;
        }
    }
    vec4 a = uWakePoints[nearest], b = uWakePoints[nearest + 1];
    vec4 segment = uWakeSegments[nearest];
    float distance = sqrt(best);
    float age = mix(a.z, b.z, bestT);
    float strength = mix(a.w, b.w, bestT);
    // Past the ends of the trail (ahead of the bow, behind its oldest point) the V closes.
    float raw = dot(p - a.xy, segment.xy) * segment.z;
    float over = nearest == 0 && raw < 0.0 ? -raw : (nearest + 2 == count && raw > 1.0 ? raw - 1.0 : 0.0);
    float beyond = over * segment.w;
    float life = clamp(age / max(uWakeShape.w, 0.001), 0.0, 1.0);
    float halfWidth = uWakeShape.y + uWakeShape.z * age;
    float arm = 0.22 + 0.35 * life;
    float arms = 1.0 - smoothstep(0.0, arm, abs(distance - halfWidth));
    float wash = (1.0 - smoothstep(0.15 * uWakeShape.y, uWakeShape.y * (1.1 - 0.5 * life), distance)) * (1.0 - life);
    float churn = 0.8 + 0.2 * FastSin(p.x * 5.3 + uTime * 3.1) * FastSin(p.y * 4.9 - uTime * 2.3);
    float foam = clamp(max(arms, wash) * strength * (1.0 - life) * churn * exp(-beyond * 4.0), 0.0, 1.0);
    if (foam < 0.004) discard;
    oColor = vec4(vFoamColor, foam * 0.95);
}
)";

} // namespace

const char* WakeFoamVertexShader()
{
    return kFoamVertex;
}

const char* WakeFoamFragmentShader()
{
    return kFoamFragment;
}

WakeUniforms PackWakes(const Runtime& runtime, const Vector3& viewer)
{
    constexpr int kMaxWakes = WakeUniforms::kMaxWakes;
    constexpr int kPoints = WakeUniforms::kPoints;
    WakeUniforms packed;
    // The nearest wakes to the camera are the ones worth their foam.
    std::vector<std::pair<float, const WaterWake*>> wakes;
    for (const WaterWake* wake : runtime.FindEvery<WaterWake>())
    {
        const Vector3 p = wake->transform().position();
        wakes.emplace_back((p - viewer).LengthSquared(), wake);
    }
    const int count = std::min(kMaxWakes, static_cast<int>(wakes.size()));
    std::partial_sort(wakes.begin(), wakes.begin() + count, wakes.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    int& used = packed.count;
    float* const shapes = packed.shapes;
    float* const points = packed.points;
    float* const colors = packed.colors;
    for (int w = 0; w < count; ++w)
    {
        const WaterWake& wake = *wakes[static_cast<std::size_t>(w)].second;
        const WaterWake::Trail trail = wake.CurrentTrail();
        float strongest = 0.0f;
        for (int i = 0; i < trail.count; ++i)
        {
            strongest = std::max(strongest, trail.points[static_cast<std::size_t>(i)].strength);
        }
        if (trail.count < 2 || strongest <= 0.0f)
        {
            continue; // no foam at all (a boat at rest): not worth a pass
        }
        // The box runs from the newest point towards the oldest (any way for a trail that came back).
        const Vector3& newest = trail.points[0].position;
        const Vector3& oldest = trail.points[static_cast<std::size_t>(trail.count - 1)].position;
        float ux = oldest.x - newest.x, uz = oldest.z - newest.z;
        const float along = std::sqrt(ux * ux + uz * uz);
        ux = along > 1e-3f ? ux / along : 1.0f;
        uz = along > 1e-3f ? uz / along : 0.0f;
        // Every other sample is enough for the V (its arms bend by a few centimetres between two
        // samples even in a tight turn), and halves what each of its pixels pays; the object's place and
        // the oldest sample stay.
        int picked[kPoints] = {};
        int kept = 0;
        picked[kept++] = 0;
        for (int i = 2; i < trail.count - 1; i += 2)
        {
            picked[kept++] = i;
        }
        picked[kept++] = trail.count - 1;
        for (int k = 0; k < kept; ++k)
        {
            const WaterWake::TrailPoint& point = trail.points[static_cast<std::size_t>(picked[k])];
            const std::size_t slot = static_cast<std::size_t>((used * kPoints + k) * 4);
            float* out = points + slot;
            out[0] = point.position.x;
            out[1] = point.position.z;
            out[2] = point.ageSeconds;
            out[3] = point.strength;
            if (k + 1 < kept)
            {
                const Vector3& next = trail.points[static_cast<std::size_t>(picked[k + 1])].position;
                const float dx = next.x - point.position.x, dz = next.z - point.position.z;
                const float length2 = dx * dx + dz * dz;
                float* segment = packed.segments + slot;
                segment[0] = dx;
                segment[1] = dz;
                segment[2] = length2 > 1e-6f ? 1.0f / length2 : 0.0f;
                segment[3] = std::sqrt(length2);
            }
        }
        // Around every point, a disc wide enough for the arms there plus their own thickness; the quad holds
        // them all, its sides sloping from the narrow V at the bow out to the wide one at the oldest point.
        const auto reachOf = [&](int k)
        {
            return wake.startHalfWidth +
                   wake.spreadSpeed * trail.points[static_cast<std::size_t>(picked[k])].ageSeconds + 0.5f;
        };
        const auto uOf = [&](int k)
        {
            return trail.points[static_cast<std::size_t>(picked[k])].position.x * ux +
                   trail.points[static_cast<std::size_t>(picked[k])].position.z * uz;
        };
        const auto vOf = [&](int k)
        {
            return trail.points[static_cast<std::size_t>(picked[k])].position.z * ux -
                   trail.points[static_cast<std::size_t>(picked[k])].position.x * uz;
        };
        const int last = kept - 1;
        const float length = uOf(last) - uOf(0);
        // A short trail (a slow start) takes a plain box: its slopes would say nothing.
        const float upSlope =
            length > 1.0f ? (vOf(last) + reachOf(last) - vOf(0) - reachOf(0)) / length : 0.0f;
        const float downSlope =
            length > 1.0f ? (vOf(last) - reachOf(last) - vOf(0) + reachOf(0)) / length : 0.0f;
        const float upStretch = std::sqrt(1.0f + upSlope * upSlope);
        const float downStretch = std::sqrt(1.0f + downSlope * downSlope);
        float up = -1e30f, down = 1e30f, start = 1e30f, end = -1e30f;
        for (int k = 0; k < kept; ++k)
        {
            const float u = uOf(k), v = vOf(k), reach = reachOf(k);
            up = std::max(up, v + reach * upStretch - upSlope * u);
            down = std::min(down, v - reach * downStretch - downSlope * u);
            start = std::min(start, u - reach);
            end = std::max(end, u + reach);
        }
        // Lower near, lower far, upper far, upper near, as (x, z) on the water.
        const float corners[4][2] = {{start, down + downSlope * start},
                                     {end, down + downSlope * end},
                                     {end, up + upSlope * end},
                                     {start, up + upSlope * start}};
        float* quad = packed.corners + used * 8;
        for (int c = 0; c < 4; ++c)
        {
            quad[c * 2] = corners[c][0] * ux - corners[c][1] * uz;
            quad[c * 2 + 1] = corners[c][0] * uz + corners[c][1] * ux;
        }
        float* shape = shapes + used * 4;
        shape[0] = static_cast<float>(kept);
        shape[1] = wake.startHalfWidth;
        shape[2] = wake.spreadSpeed;
        shape[3] = wake.lifetimeSeconds;
        float* color = colors + used * 4;
        color[0] = wake.foamColor.r;
        color[1] = wake.foamColor.g;
        color[2] = wake.foamColor.b;
        color[3] = wake.foamColor.a;
        ++used;
    }
    return packed;
}

void WaterWake::OnEnable()
{
    Clear();
}

// The old samples stay in the array but are unreachable once the count is 0. Dropping the last
// position matters as much: otherwise a jump of 20 metres in a 0.02 second frame would read as a
// speed of 1000.
void WaterWake::Clear()
{
    m_newest = -1;
    m_count = 0;
    m_hasLast = false;
    m_speed = 0.0f;
}

float WaterWake::StrengthAt(const Vector3& position, float speed) const
{
    // The speed test also guards the division below. With the default full speed of 4, moving at 2
    // gives 0.5.
    if (position.y > maxHeightAboveWater || fullStrengthSpeed <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(speed / fullStrengthSpeed, 0.0f, 1.0f);
}

void WaterWake::OnLateFrame()
{
    const Vector3 position = transform().position();
    const float now = Time::seconds();
    const float dt = Time::frameSeconds();
    // Without an earlier position there is no step to measure, so the speed stays 0 on the first
    // frame after a clear. Height is left out, so bobbing up and down makes no foam.
    if (m_hasLast && dt > 0.0f)
    {
        const Vector3 step{position.x - m_lastPosition.x, 0.0f, position.z - m_lastPosition.z};
        m_speed = step.Length() / dt;
    }
    m_lastPosition = position;
    m_hasLast = true;
    if (dt <= 0.0f)
    {
        return; // paused: the trail keeps its shape
    }
    // The empty case must be tested first, because m_newest is then -1 and cannot be used as an
    // index.
    const bool due = m_count == 0 ||
                     now - m_samples[static_cast<std::size_t>(m_newest)].timeSeconds >= sampleIntervalSeconds;
    if (!due)
    {
        return;
    }
    // A resting object adds nothing, so the last moving samples fade out instead of being pushed out.
    const float strength = StrengthAt(position, m_speed);
    // The first sample of zero strength is still stored, so the foam has a point to fade towards;
    // only further ones are skipped.
    if (strength <= 0.0f && m_count > 0 && m_samples[static_cast<std::size_t>(m_newest)].strength <= 0.0f)
    {
        return;
    }
    // From -1 this gives slot 0, and after slot 15 it wraps to 0 and overwrites the oldest sample.
    m_newest = (m_newest + 1) % kCapacity;
    m_samples[static_cast<std::size_t>(m_newest)] = Sample{position, now, strength};
    m_count = std::min(m_count + 1, kCapacity);
}

WaterWake::Trail WaterWake::CurrentTrail() const
{
    Trail trail;
    if (!m_hasLast)
    {
        return trail;
    }
    const float now = Time::seconds();
    // This live head keeps the foam attached to the object between samples. It can coincide with
    // the newest sample, which the shader's segment length test allows for.
    trail.points[0] = TrailPoint{m_lastPosition, 0.0f, StrengthAt(m_lastPosition, m_speed)};
    trail.count = 1;
    for (int i = 0; i < m_count; ++i)
    {
        // Adding kCapacity keeps the index from going negative: with the newest in slot 0, i = 1
        // gives 15, the sample before it.
        const Sample& sample = m_samples[static_cast<std::size_t>((m_newest - i + kCapacity) % kCapacity)];
        const float age = now - sample.timeSeconds;
        if (age >= lifetimeSeconds)
        {
            break; // older ones are older still
        }
        // The head plus at most 16 samples fills the 17 places exactly, so the count cannot run
        // past the array.
        trail.points[static_cast<std::size_t>(trail.count++)] =
            TrailPoint{sample.position, std::max(age, 0.0f), sample.strength};
    }
    return trail;
}

} // namespace Engine
