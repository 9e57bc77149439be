#include "engine/math/Gradient.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <utility>

namespace Engine
{
namespace
{

/// Index of the first key at or after `time`, or keys.size() when all are before it.
template <typename Key> std::size_t FirstKeyAtOrAfter(const std::vector<Key>& keys, float time)
{
    const auto it = std::lower_bound(keys.begin(), keys.end(), time,
                                     [](const Key& key, float t) { return key.time < t; });
    return static_cast<std::size_t>(it - keys.begin());
}

/// Evaluates one channel set (T is Color or float) over sorted keys; `value` reads a key's payload.
template <typename Key, typename T, typename ValueOf>
T EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, ValueOf value)
{
    const std::size_t next = FirstKeyAtOrAfter(keys, time);
    if (next == 0)
    {
        return value(keys.front());
    }
    if (next == keys.size())
    {
        return value(keys.back());
    }
    const Key& after = keys[next];
    // Exactly on a key: return it as authored, not as a blend that may be off by rounding.
    if (mode == GradientMode::Fixed || after.time == time)
    {
        return value(after);
    }
    const Key& before = keys[next - 1];
    const float span = after.time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return value(before) + (value(after) - value(before)) * t;
}

} // namespace

Gradient::Gradient()
{
    SetKeys({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

void Gradient::SetKeys(std::vector<Gradient::ColorStop> colorKeys, std::vector<Gradient::AlphaStop> alphaKeys)
{
    if (colorKeys.empty())
    {
        colorKeys.push_back({Color::White(), 0.0f});
    }
    if (alphaKeys.empty())
    {
        alphaKeys.push_back({1.0f, 0.0f});
    }
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const Gradient::ColorStop& a, const Gradient::ColorStop& b)
                     { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const Gradient::AlphaStop& a, const Gradient::AlphaStop& b)
                     { return a.time < b.time; });
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const
{
    const Color rgb = EvaluateKeys<Gradient::ColorStop, Color>(
        m_colorKeys, time, m_mode, [](const Gradient::ColorStop& k) { return k.color; });
    const float alpha = EvaluateKeys<Gradient::AlphaStop, float>(
        m_alphaKeys, time, m_mode, [](const Gradient::AlphaStop& k) { return k.alpha; });
    return rgb.WithAlpha(alpha);
}

} // namespace Engine
