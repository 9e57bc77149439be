/*
 * Keeps a list of keys in time order and interpolates between them. Constructors and the preset
 * shapes end in SetKeys, which sorts, while AddKey and MoveKey insert at the sorted position.
 * Evaluate depends on that order: it folds the time into the key span if wrapping is on, settles
 * the ends, then binary-searches for the segment to blend.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{
namespace
{

bool EarlierKey(const CurveKey& a, const CurveKey& b)
{
    return a.time < b.time;
}

/// Cubic Hermite between k0 and k1 at `time` (k0.time <= time < k1.time).
float EvaluateSegment(const CurveKey& k0, const CurveKey& k1, float time)
{
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f))
    {
        return k1.value;
    }
    // Tangents are slopes per time unit; the unit-interval Hermite basis wants them per segment.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // Only the two tangents facing this segment count. If either is infinite, the segment holds
    // k0's value until k1's time, instead of letting NaN into the sum.
    if (!std::isfinite(m0) || !std::isfinite(m1))
    {
        return k0.value;
    }
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

} // namespace

Curve::Curve(std::vector<CurveKey> keys)
{
    SetKeys(std::move(keys));
}

Curve::Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector<CurveKey>(keys)) {}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    // With both inner slopes equal to the chord, the cubic reduces to a line: (0, 0) to (2, 10)
    // gives slope 5.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({CurveKey{t0, v0, 0.0f, slope}, CurveKey{t1, v1, slope, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return Curve({CurveKey{t0, v0}, CurveKey{t1, v1}});
}

Curve Curve::Constant(float t0, float t1, float value)
{
    return Curve({CurveKey{t0, value}, CurveKey{t1, value}});
}

void Curve::SetKeys(std::vector<CurveKey> keys)
{
    // Equal times are kept here, unlike in AddKey. Between the end keys they make a jump, and the
    // last of them is read at that time.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    m_keys = std::move(keys);
}

float Curve::Evaluate(float time) const
{
    if (m_keys.empty())
    {
        return 0.0f;
    }
    const float first = m_keys.front().time, span = m_keys.back().time - first;
    if (wrap != CurveWrap::Clamp && span > 0.0f && std::isfinite(time) &&
        (time < first || time > m_keys.back().time))
    {
        // With keys from 1 to 3, PingPong has cycle 4: time 4 gives phase 3, mirrored to 1, so it
        // reads time 2.
        const float cycle = wrap == CurveWrap::PingPong ? 2.0f * span : span;
        float phase = std::fmod(time - first, cycle);
        if (phase < 0.0f)
        {
            phase += cycle;
        }
        time = first + (phase > span ? cycle - phase : phase);
    }
    // NaN must stop here, as the search below would return end().
    if (std::isnan(time) || time <= m_keys.front().time)
    {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time)
    {
        return m_keys.back().value;
    }
    // First key strictly after `time`; the range checks above keep it inside (0, size).
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

int Curve::AddKey(const CurveKey& key)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
    if (at != m_keys.end() && at->time == key.time)
    {
        return -1;
    }
    // Insert first: it may reallocate, so begin() must be read after it.
    const auto inserted = m_keys.insert(at, key);
    return static_cast<int>(inserted - m_keys.begin());
}

int Curve::MoveKey(int index, const CurveKey& key)
{
    if (index < 0 || index >= length())
    {
        return -1;
    }
    // Checked before the erase, so a clash leaves the curve intact.
    for (int i = 0; i < length(); ++i)
    {
        if (i != index && m_keys[static_cast<std::size_t>(i)].time == key.time)
        {
            return -1;
        }
    }
    m_keys.erase(m_keys.begin() + index);
    return AddKey(key);
}

void Curve::RemoveKey(int index)
{
    if (index >= 0 && index < length())
    {
        m_keys.erase(m_keys.begin() + index);
    }
}

} // namespace Engine
