#pragma once
// Colour over a 0..1 parameter, from separate colour and alpha stops (a crate's colour by load, gauge
// colour by fill, particle colour over lifetime).
//
//     Gradient g;
//     g.SetKeys({{Color::Green(), 0.0f}, {Color::Red(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
//     Color tint = g.Evaluate(load / capacity);

#include "engine/math/Color.h"

#include <vector>

namespace Engine
{

/// How a gradient fills the space between keys.
enum class GradientMode
{
    /// Linear blend between the neighbouring keys.
    Blend,
    /// Steps: each key's value holds from the previous key's time up to its own time.
    Fixed,
};

/// Colour gradient; a value type. Default-constructed it is opaque white everywhere.
class Gradient
{
public:
    /// A colour at a time in 0..1 (alpha of `color` is ignored; alpha comes from the alpha keys).
    struct ColorStop
    {
        /// Key colour and its time.
        Color color;
        float time = 0.0f;
    };

    /// An alpha at a time in 0..1.
    struct AlphaStop
    {
        /// Key alpha and its time.
        float alpha = 1.0f;
        float time = 0.0f;
    };

    /// Opaque white from 0 to 1, blend mode.
    Gradient();

    /// Replaces all keys; each list is sorted by time (stable for equal times). An empty colour list
    /// reads as white, an empty alpha list as opaque.
    void SetKeys(std::vector<ColorStop> colorKeys, std::vector<AlphaStop> alphaKeys);
    /// The colour keys, sorted by time.
    const std::vector<ColorStop>& colorKeys() const { return m_colorKeys; }
    /// The alpha keys, sorted by time.
    const std::vector<AlphaStop>& alphaKeys() const { return m_alphaKeys; }
    /// How keys are blended; Blend by default.
    GradientMode mode() const { return m_mode; }
    /// Chooses Blend or Fixed evaluation.
    void SetMode(GradientMode mode) { m_mode = mode; }

    /// Colour (rgb from the colour keys, a from the alpha keys) at `time`; before the first key it is
    /// the first key's value, after the last key the last key's.
    Color Evaluate(float time) const;

private:
    std::vector<ColorStop> m_colorKeys;
    std::vector<AlphaStop> m_alphaKeys;
    GradientMode m_mode = GradientMode::Blend;
};

} // namespace Engine
