/*
 * Turns a curve and a normalised time into a progress value, and converts between curves and their
 * names. The two-argument Evaluate settles the ends itself and passes the rest to the inline
 * formulas in EaseMath. The four-argument one defers to it unless a back or elastic curve has a
 * shape other than the default, which the local Back and Elastic compute. Punch stands apart: it
 * gives an offset that leaves 0 and comes back to it. No state is kept, so results depend on the
 * arguments alone.
 */
#include "engine/tween/Easing.h"

#include <array>

namespace Engine
{
namespace
{
// Indexed by the enum's value; the static_assert below keeps the two lists the same length.
constexpr std::array<std::string_view, kEasingCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(kNames.size() == kEasingCount);
} // namespace

float EaseMath::Evaluate(Easing ease, float t)
{
    // `!(t > 0)` also sends NaN to the start rather than letting it reach a setter.
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    // With both ends handled first, the formulas below see only 0 < t < 1, and rounding in them
    // cannot shift a tween's final value.
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    switch (ease)
    {
    case Easing::Linear:
        return Linear(t);
    case Easing::InSine:
        return InSine(t);
    case Easing::OutSine:
        return OutSine(t);
    case Easing::InOutSine:
        return InOutSine(t);
    case Easing::InQuad:
        return InQuad(t);
    case Easing::OutQuad:
        return OutQuad(t);
    case Easing::InOutQuad:
        return InOutQuad(t);
    case Easing::InCubic:
        return InCubic(t);
    case Easing::OutCubic:
        return OutCubic(t);
    case Easing::InOutCubic:
        return InOutCubic(t);
    case Easing::InQuart:
        return InQuart(t);
    case Easing::OutQuart:
        return OutQuart(t);
    case Easing::InOutQuart:
        return InOutQuart(t);
    case Easing::InQuint:
        return InQuint(t);
    case Easing::OutQuint:
        return OutQuint(t);
    case Easing::InOutQuint:
        return InOutQuint(t);
    case Easing::InExpo:
        return InExpo(t);
    case Easing::OutExpo:
        return OutExpo(t);
    case Easing::InOutExpo:
        return InOutExpo(t);
    case Easing::InCirc:
        return InCirc(t);
    case Easing::OutCirc:
        return OutCirc(t);
    case Easing::InOutCirc:
        return InOutCirc(t);
    case Easing::InBack:
        return InBack(t);
    case Easing::OutBack:
        return OutBack(t);
    case Easing::InOutBack:
        return InOutBack(t);
    case Easing::InElastic:
        return InElastic(t);
    case Easing::OutElastic:
        return OutElastic(t);
    case Easing::InOutElastic:
        return InOutElastic(t);
    case Easing::InBounce:
        return InBounce(t);
    case Easing::OutBounce:
        return OutBounce(t);
    case Easing::InOutBounce:
        return InOutBounce(t);
    }
    // Reached only by a value outside the enum, such as a cast integer. OutQuad is also the
    // fallback of ToString and EaseFromName, so keep the three in step.
    return OutQuad(t);
}

namespace
{
// The formulas of InBack, OutBack and InOutBack with the overshoot as a parameter. For InBack with
// overshoot 3 at t = 0.5, c3 is 4 and the result is 4 * 0.125 - 3 * 0.25 = -0.25, a dip below the
// start.
float Back(Easing ease, float t, float overshoot)
{
    const float c3 = overshoot + 1.0f;
    if (ease == Easing::InBack)
    {
        return c3 * t * t * t - overshoot * t * t;
    }
    if (ease == Easing::OutBack)
    {
        // u runs from -1 to 0, which makes this 1 - InBack(1 - t): the example above becomes 1.25.
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + overshoot * u * u;
    }
    // What remains is InOutBack. At t = 0.5 both branches give 0.5 whatever the overshoot, so the
    // halves join without a jump.
    const float c2 = overshoot * 1.525f;
    const float a = 2.0f * t;
    const float b = 2.0f * t - 2.0f;
    return t < 0.5f ? (a * a * ((c2 + 1.0f) * a - c2)) * 0.5f
                    : (b * b * ((c2 + 1.0f) * b + c2) + 2.0f) * 0.5f;
}

// The classic elastic curve: a sine of `period` (fraction of the curve) under an exponential envelope,
// phase-shifted so that the swing of height `amplitude` still starts at 0 and ends at 1.
float Elastic(Easing ease, float t, float amplitude, float period)
{
    constexpr float kTwoPi = 2.0f * EaseMath::kPi;
    if (ease == Easing::InOutElastic)
    {
        period *= 1.5f;
    }
    // Keeps the divisions by period below finite; zero, negative and NaN periods all end up at the
    // floor.
    period = period > 1e-4f ? period : 1e-4f;
    // asin needs 1 / a to be at most 1, hence the lower bound on the amplitude.
    const float a = amplitude < 1.0f ? 1.0f : amplitude;
    // The shift that makes a * sin(-s * kTwoPi / period) equal -1, which OutElastic's + 1 cancels
    // at t = 0. With a = 1 it is a quarter period: 0.075 for a period of 0.3.
    const float s = period / kTwoPi * std::asin(1.0f / a);
    if (ease == Easing::InElastic)
    {
        const float u = t - 1.0f;
        return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / period));
    }
    if (ease == Easing::OutElastic)
    {
        return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
    }
    // u runs from -1 to 1 and the envelope peaks at the middle, where both branches give 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * kTwoPi / period);
    return u < 0.0f ? -0.5f * a * std::exp2(10.0f * u) * wave
                    : a * std::exp2(-10.0f * u) * wave * 0.5f + 1.0f;
}
} // namespace

float EaseMath::Evaluate(Easing ease, float t, float amplitude, float period)
{
    // The defaults take the plain formulas, so a default shape is bit for bit today's curve.
    const bool isBack = ease == Easing::InBack || ease == Easing::OutBack || ease == Easing::InOutBack;
    const bool defaultShape =
        isBack ? amplitude == kBackOvershoot : amplitude == kElasticAmplitude && period == kElasticPeriod;
    // The ends and NaN also go to the plain version, so Back and Elastic need no end checks of
    // their own.
    if (!TakesShape(ease) || defaultShape || !(t > 0.0f) || t >= 1.0f)
    {
        return Evaluate(ease, t);
    }
    return isBack ? Back(ease, t, amplitude) : Elastic(ease, t, amplitude, period);
}

float EaseMath::Punch(float t, int shakeCount, float elasticity)
{
    if (!(t > 0.0f) || t >= 1.0f)
    {
        return 0.0f;
    }
    elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    // Keys at i / segments: key 0 and the last are 0; between them the swings.
    const int segments = shakeCount < 1 ? 2 : shakeCount + 1;
    // For shakeCount 3 and elasticity 0.5 there are 4 segments and the keys are 0, 1, -0.333,
    // 0.333, 0. segments is at least 2, so the division is by 1 or more.
    const auto key = [segments, elasticity](int i)
    {
        if (i <= 0 || i >= segments)
        {
            return 0.0f;
        }
        const float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1);
        return (i % 2 == 1 ? 1.0f : -elasticity) * decay;
    };
    const float x = t * static_cast<float>(segments);
    int i = static_cast<int>(x);
    // For t just below 1 the product can round up to segments; staying in the last segment then
    // gives f = 1 and the final key.
    i = i >= segments ? segments - 1 : i;
    const float f = x - static_cast<float>(i);
    // The first segment leaves at full speed (a punch is a kick); later ones slow into each turn.
    const float w = i == 0 ? OutSine(f) : InOutSine(f);
    const float a = key(i);
    return a + (key(i + 1) - a) * w;
}

std::string_view ToString(Easing ease)
{
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEasingCount ? kNames[static_cast<std::size_t>(index)]
                                              : std::string_view("OutQuad");
}

// A linear search whose index is cast straight to the enum, so kNames must follow the enum's order
// as well as its length.
Easing EaseFromName(std::string_view name, bool* ok)
{
    for (int i = 0; i < kEasingCount; ++i)
    {
        if (kNames[static_cast<std::size_t>(i)] == name)
        {
            if (ok)
            {
                *ok = true;
            }
            return static_cast<Easing>(i);
        }
    }
    if (ok)
    {
        *ok = false;
    }
    return Easing::OutQuad;
}

} // namespace Engine
