#include "engine/tween/Easing.h"

#include <array>

namespace Engine
{
namespace
{
// Indexed by the enum's value; the static_assert below keeps the two lists the same length.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(kNames.size() == kEaseCount);
} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    // `!(t > 0)` also sends NaN to the start rather than letting it reach a setter.
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    switch (ease)
    {
    case Ease::Linear:
        return Linear(t);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return OutSine(t);
    case Ease::InOutSine:
        return InOutSine(t);
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return OutQuad(t);
    case Ease::InOutQuad:
        return InOutQuad(t);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return OutCubic(t);
    case Ease::InOutCubic:
        return InOutCubic(t);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return OutQuart(t);
    case Ease::InOutQuart:
        return InOutQuart(t);
    case Ease::InQuint:
        return InQuint(t);
    case Ease::OutQuint:
        return OutQuint(t);
    case Ease::InOutQuint:
        return InOutQuint(t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return OutBack(t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    }
    return OutQuad(t);
}

float Easing::Punch(float t, int vibrato, float elasticity)
{
    if (!(t > 0.0f) || t >= 1.0f)
    {
        return 0.0f;
    }
    elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    // Keys at i / segments: key 0 and the last are 0; between them the swings.
    const int segments = vibrato < 1 ? 2 : vibrato + 1;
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
    i = i >= segments ? segments - 1 : i;
    const float f = x - static_cast<float>(i);
    // The first segment leaves at full speed (a punch is a kick); later ones slow into each turn.
    const float w = i == 0 ? OutSine(f) : InOutSine(f);
    const float a = key(i);
    return a + (key(i + 1) - a) * w;
}

std::string_view ToString(Ease ease)
{
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[static_cast<std::size_t>(index)]
                                            : std::string_view("OutQuad");
}

Ease EaseFromName(std::string_view name, bool* ok)
{
    for (int i = 0; i < kEaseCount; ++i)
    {
        if (kNames[static_cast<std::size_t>(i)] == name)
        {
            if (ok)
            {
                *ok = true;
            }
            return static_cast<Ease>(i);
        }
    }
    if (ok)
    {
        *ok = false;
    }
    return Ease::OutQuad;
}

} // namespace Engine
