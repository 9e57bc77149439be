#pragma once
// Authored 1D curves: keys with in and out slopes, cubic Hermite between them, held flat outside.
// Used for easing (tweens, popups), arcs (a player's jump) and shakes.
//
//     Curve arc({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
//     float height = arc.Evaluate(t) * jumpHeight;

#include <initializer_list>
#include <vector>

namespace Engine
{

/// One key: the curve passes through (time, value); the tangents are slopes (value per time unit)
/// arriving at and leaving the key. An infinite tangent makes the segment a step.
struct CurveKey
{
    /// Where the key sits, its value and its slopes.
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    /// Key at (0, 0), flat.
    constexpr CurveKey() = default;
    /// Flat key at (time, value).
    constexpr CurveKey(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
    /// Key at (time, value) with the given slopes.
    constexpr CurveKey(float timeValue, float valueValue, float inSlope, float outSlope)
        : time(timeValue), value(valueValue), inTangent(inSlope), outTangent(outSlope)
    {
    }
    /// Exact field equality.
    constexpr bool operator==(const CurveKey& o) const = default;
};

/// What a curve reads past its last key (and before its first): the end keys held, the keys again from
/// the first, or the keys forth and back.
enum class CurveWrap
{
    Clamp,
    Loop,
    PingPong,
};

/// A curve through keys sorted by time; a value type. An empty curve evaluates to 0.
class Curve
{
public:
    /// How times outside the keys read; Clamp by default (the end keys hold).
    CurveWrap wrap = CurveWrap::Clamp;

    /// An empty curve.
    Curve() = default;
    /// A curve through `keys` (sorted here, stable for equal times).
    explicit Curve(std::vector<CurveKey> keys);
    /// A curve through `keys` (sorted here, stable for equal times).
    Curve(std::initializer_list<CurveKey> keys);

    /// Straight line from (t0, v0) to (t1, v1); flat when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// S-curve from (t0, v0) to (t1, v1) with flat ends (zero tangents).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    /// `value` from t0 to t1.
    static Curve Constant(float t0, float t1, float value);

    /// Value at `time`: cubic Hermite between neighbouring keys. Outside the keys `wrap` says: Clamp
    /// reads the first or last key's value, Loop and PingPong fold the time back into the keys' span.
    /// A NaN time reads the first key.
    float Evaluate(float time) const;

    /// The keys, sorted by time.
    const std::vector<CurveKey>& keys() const { return m_keys; }
    /// Replaces all keys (sorted here).
    void SetKeys(std::vector<CurveKey> keys);
    /// Number of keys.
    int length() const { return static_cast<int>(m_keys.size()); }
    /// Key at `index`, 0-based; the index must be in range.
    const CurveKey& operator[](int index) const { return m_keys[static_cast<std::size_t>(index)]; }

    /// Inserts a flat key at (time, value); returns its index, or -1 if a key already has that time.
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value}); }
    /// Inserts `key` in time order; returns its index, or -1 if a key already has that time.
    int AddKey(const CurveKey& key);
    /// Replaces the key at `index` with `key` and re-sorts; returns its new index, or -1 (and changes
    /// nothing) when the index is out of range or another key already has that time.
    int MoveKey(int index, const CurveKey& key);
    /// Removes the key at `index`; out-of-range indices are ignored.
    void RemoveKey(int index);

private:
    std::vector<CurveKey> m_keys;
};

} // namespace Engine
