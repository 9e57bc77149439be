#pragma once
// Named easing curves: pure functions of normalised time t in [0, 1] that map 0 to 0 and 1 to 1.
// The classic in / out / in-out families, with an overshoot of 1.70158 for "back" and a period of a
// third of the curve for "elastic".
//
//   float eased = Engine::EaseMath::Evaluate(Engine::Easing::OutQuad, 0.5f);   // 0.75
//   bool ok = false;
//   Engine::Easing ease = Engine::EaseFromName("InOutBack", &ok);             // names as in content files

#include <cmath>
#include <numbers>
#include <string_view>

namespace Engine
{

/// The named easing curves. Linear is a straight line; the others follow their classic formulas.
enum class Easing
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

/// Number of values in Easing (for tables and loops over every curve).
inline constexpr int kEasingCount = static_cast<int>(Easing::InOutBounce) + 1;

namespace EaseMath
{

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float Linear(float t)
{
    return t;
}

inline float InSine(float t)
{
    return 1.0f - std::cos(t * kPi * 0.5f);
}
inline float OutSine(float t)
{
    return std::sin(t * kPi * 0.5f);
}
inline float InOutSine(float t)
{
    return -(std::cos(kPi * t) - 1.0f) * 0.5f;
}

constexpr float InQuad(float t)
{
    return t * t;
}
constexpr float OutQuad(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t);
}
constexpr float InOutQuad(float t)
{
    const float u = -2.0f * t + 2.0f;
    return t < 0.5f ? 2.0f * t * t : 1.0f - u * u * 0.5f;
}

constexpr float InCubic(float t)
{
    return t * t * t;
}
constexpr float OutCubic(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
constexpr float InOutCubic(float t)
{
    const float u = -2.0f * t + 2.0f;
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - u * u * u * 0.5f;
}

constexpr float InQuart(float t)
{
    return t * t * t * t;
}
constexpr float OutQuart(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
constexpr float InOutQuart(float t)
{
    const float u = -2.0f * t + 2.0f;
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - u * u * u * u * 0.5f;
}

constexpr float InQuint(float t)
{
    return t * t * t * t * t;
}
constexpr float OutQuint(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u * u;
}
constexpr float InOutQuint(float t)
{
    const float u = -2.0f * t + 2.0f;
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - u * u * u * u * u * 0.5f;
}

// The exponential curves never reach 0 or 1 by their formula, hence the exact ends.
inline float InExpo(float t)
{
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
inline float OutExpo(float t)
{
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
inline float InOutExpo(float t)
{
    if (t <= 0.0f || t >= 1.0f)
    {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

inline float InCirc(float t)
{
    return 1.0f - std::sqrt(1.0f - t * t);
}
inline float OutCirc(float t)
{
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
inline float InOutCirc(float t)
{
    const float a = 2.0f * t;
    const float b = -2.0f * t + 2.0f;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - a * a)) * 0.5f : (std::sqrt(1.0f - b * b) + 1.0f) * 0.5f;
}

constexpr float InBack(float t)
{
    constexpr float c3 = kBackOvershoot + 1.0f;
    return c3 * t * t * t - kBackOvershoot * t * t;
}
constexpr float OutBack(float t)
{
    constexpr float c3 = kBackOvershoot + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + kBackOvershoot * u * u;
}
constexpr float InOutBack(float t)
{
    constexpr float c2 = kBackOvershoot * 1.525f;
    const float a = 2.0f * t;
    const float b = 2.0f * t - 2.0f;
    return t < 0.5f ? (a * a * ((c2 + 1.0f) * a - c2)) * 0.5f
                    : (b * b * ((c2 + 1.0f) * b + c2) + 2.0f) * 0.5f;
}

inline float InElastic(float t)
{
    constexpr float c4 = 2.0f * kPi / 3.0f;
    if (t <= 0.0f || t >= 1.0f)
    {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
}
inline float OutElastic(float t)
{
    constexpr float c4 = 2.0f * kPi / 3.0f;
    if (t <= 0.0f || t >= 1.0f)
    {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
}
inline float InOutElastic(float t)
{
    constexpr float c5 = 2.0f * kPi / 4.5f;
    if (t <= 0.0f || t >= 1.0f)
    {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = std::sin((20.0f * t - 11.125f) * c5);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f
                    : (std::exp2(-20.0f * t + 10.0f) * s) * 0.5f + 1.0f;
}

constexpr float OutBounce(float t)
{
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1)
    {
        return n1 * t * t;
    }
    if (t < 2.0f / d1)
    {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1)
    {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
constexpr float InBounce(float t)
{
    return 1.0f - OutBounce(1.0f - t);
}
constexpr float InOutBounce(float t)
{
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

/// The offset of a punch at t in [0, 1], as a fraction of the punch: 0 at both ends, a first swing to
/// exactly 1, then swings that alternate forward and back (back ones scaled by `elasticity` in [0, 1])
/// and shrink linearly to nothing. `shakeCount` is the number of swings (at least one).
float Punch(float t, int shakeCount, float elasticity);

/// The curve `ease` at t. t is clamped to [0, 1], and the ends are exact: 0 at t <= 0, 1 at t >= 1,
/// so a tween lands exactly on its end value whatever the curve.
float Evaluate(Easing ease, float t);

/// Default amplitude of the elastic curves: the swing reaches exactly one change past the end.
inline constexpr float kElasticAmplitude = 1.0f;
/// Default period of the elastic curves, as a fraction of the curve (in-out uses 1.5 times it).
inline constexpr float kElasticPeriod = 0.3f;

/// Evaluate with a shape: for the elastic curves `amplitude` is the height of the swings (values
/// below 1 count as 1) and `period` the length of one swing as a fraction of the curve (InOutElastic
/// uses 1.5 × period, as the classic curve does); for the back curves `amplitude` is the overshoot
/// (kBackOvershoot by default) and `period` is unused. Other curves ignore both. With the defaults it
/// gives exactly Evaluate(ease, t).
float Evaluate(Easing ease, float t, float amplitude, float period);

/// True for the curves whose shape Evaluate(ease, t, amplitude, period) changes: back and elastic.
constexpr bool TakesShape(Easing ease)
{
    return ease == Easing::InBack || ease == Easing::OutBack || ease == Easing::InOutBack ||
           ease == Easing::InElastic || ease == Easing::OutElastic || ease == Easing::InOutElastic;
}

/// The default amplitude of `ease` (the back overshoot or the elastic amplitude; 0 for other curves).
constexpr float DefaultAmplitude(Easing ease)
{
    if (ease == Easing::InBack || ease == Easing::OutBack || ease == Easing::InOutBack)
    {
        return kBackOvershoot;
    }
    return TakesShape(ease) ? kElasticAmplitude : 0.0f;
}

} // namespace EaseMath

/// The curve's name as content files write it ("OutQuad", "InOutBack").
std::string_view ToString(Easing ease);
/// The curve named `name` (exact, case-sensitive). Unknown names give OutQuad and set *ok to false;
/// `ok` may be null.
Easing EaseFromName(std::string_view name, bool* ok);

} // namespace Engine
