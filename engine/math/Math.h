#pragma once
// Scalar helpers shared by the whole math folder, and the conventions every type here follows:
// left-handed space, Y up, Z forward; angles in degrees at every public boundary; Euler angles are
// applied Z, then X, then Y; a positive turn about +Y takes +Z towards +X.
//
//     float t = Engine::Math::FractionBetween(0.0f, maxLoad, load);     // 0..1
//     int coins = Engine::Math::RoundToInt(2.5f);                   // 2 (half to even)
//     pos = Engine::Math::SmoothApproach(pos, goal, m_velocity, 0.3f, 100.0f, dt);

#include <cmath>
#include <limits>

namespace Engine::Math
{

/// The circle constant, in float.
inline constexpr float PI = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float kRadiansPerDegree = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float kDegreesPerRadian = 180.0f / PI;
/// The smallest positive float (a denormal): "anything above zero", not a tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// Positive infinity, handy as an "unlimited" speed.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Absolute value.
inline float Abs(float v)
{
    return std::fabs(v);
}
/// The smaller of two floats.
inline constexpr float Min(float a, float b)
{
    return a < b ? a : b;
}
/// The larger of two floats.
inline constexpr float Max(float a, float b)
{
    return a > b ? a : b;
}
/// The smaller of two ints.
inline constexpr int Min(int a, int b)
{
    return a < b ? a : b;
}
/// The larger of two ints.
inline constexpr int Max(int a, int b)
{
    return a > b ? a : b;
}

/// `value` limited to [min, max] (min wins when the range is inverted).
inline constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
/// `value` limited to [min, max] (min wins when the range is inverted).
inline constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
/// `value` limited to [0, 1].
inline constexpr float Saturate(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
inline constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Saturate(t);
}
/// a + (b - a) * t with t unclamped (extrapolates).
inline constexpr float LerpFree(float a, float b, float t)
{
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
inline constexpr float FractionBetween(float a, float b, float value)
{
    return a != b ? Saturate((value - a) / (b - a)) : 0.0f;
}

/// True when a and b differ by less than a millionth of the larger magnitude (or by a few denormals).
inline bool NearlyEqual(float a, float b)
{
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

/// Nearest integer as a float; exact halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
/// Does not depend on the floating-point rounding mode.
inline float RoundHalfToEven(float v)
{
    if (!std::isfinite(v))
    {
        return v;
    }
    const float down = std::floor(v);
    const float frac = v - down; // exact for floats
    float r = down;
    if (frac > 0.5f || (frac == 0.5f && std::fmod(down, 2.0f) != 0.0f))
    {
        r = down + 1.0f;
    }
    // Keeps the sign of zero, so -0.4 and -0.5 round to -0 like the hardware rounding would.
    return r == 0.0f ? std::copysign(0.0f, v) : r;
}

/// A float converted to int, saturated at the int limits; NaN gives 0 (a plain cast would be undefined).
inline int ToIntSaturated(float v)
{
    if (std::isnan(v))
    {
        return 0;
    }
    if (v >= 2147483648.0f)
    {
        return std::numeric_limits<int>::max();
    }
    if (v <= -2147483648.0f)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

/// Nearest int, halves to even (2.5 -> 2, 3.5 -> 4); saturates outside the int range.
inline int RoundToInt(float v)
{
    return ToIntSaturated(RoundHalfToEven(v));
}
/// Largest int not above v; saturates outside the int range.
inline int FloorToInt(float v)
{
    return ToIntSaturated(std::floor(v));
}
/// Smallest int not below v; saturates outside the int range.
inline int CeilToInt(float v)
{
    return ToIntSaturated(std::ceil(v));
}
/// Nearest integer as a float, halves to even.
inline float Round(float v)
{
    return RoundHalfToEven(v);
}
/// Largest integer not above v.
inline float Floor(float v)
{
    return std::floor(v);
}
/// Smallest integer not below v.
inline float Ceil(float v)
{
    return std::ceil(v);
}

/// 1 for v >= 0 (zero included), -1 otherwise.
inline constexpr float Sign(float v)
{
    return v >= 0.0f ? 1.0f : -1.0f;
}

/// Steps `current` towards `target` by at most `maxDelta`, never past it (a negative delta moves away).
inline float StepTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

/// t wrapped into [0, length): like fmod but also right for negative t.
inline float WrapWithin(float t, float length)
{
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

/// t bounced back and forth between 0 and length.
inline float Zigzag(float t, float length)
{
    t = WrapWithin(t, length * 2.0f);
    return length - std::fabs(t - length);
}

/// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
inline float AngleDifference(float current, float target)
{
    float delta = WrapWithin(target - current, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

/// Lerp between angles in degrees along the shortest way round; t clamped to [0, 1].
inline float LerpDegrees(float a, float b, float t)
{
    return a + AngleDifference(a, b) * Saturate(t);
}

/// Moves an angle in degrees towards `target` by at most `maxDelta` along the shortest way round.
inline float StepTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = AngleDifference(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    return StepTowards(current, current + delta, maxDelta);
}

/// Hermite ease between from and to: flat at both ends; t clamped to [0, 1].
inline constexpr float SmoothStep(float from, float to, float t)
{
    t = Saturate(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

/// Critically damped approach of `current` to `target`, reaching it in about `smoothTime` seconds,
/// never faster than `maxSpeed` and never overshooting. `velocity` is the caller's state between calls.
/// A non-positive frameSeconds leaves everything unchanged.
inline float SmoothApproach(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float frameSeconds)
{
    if (!(frameSeconds > 0.0f))
    {
        // A paused frame must change nothing; the overshoot test below would otherwise zero the velocity.
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * frameSeconds;
    // A cheap, accurate stand-in for exp(-x) over the range a frame can produce.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * frameSeconds;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

} // namespace Engine::Math
