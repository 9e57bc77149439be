#pragma once
// Scales its element evenly, about its hinge, so that it fills as much of its parent's rectangle as it
// can within a range of scales: a block laid out for the reference screen grows on a tall phone or a
// tablet instead of leaving wide empty bands around it, and shrinks on a short screen.
//
//   auto* fit = shelf->Add<ScaleToFit>();
//   fit->m_minScale = 0.8f;  fit->m_maxScale = 1.35f;  fit->m_margin = {40.0f, 20.0f};

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Orvane
{

class ScaleToFit : public Engine::Component
{
public:
    /// Bounds of the scale.
    float m_minScale = 1.0f;
    float m_maxScale = 1.0f;
    /// Room kept free inside the parent on each side, in canvas pixels (horizontal, vertical).
    Engine::Vector2 m_margin = Engine::Vector2::Zero();

    /// The scale that fits a `size` block into `room` (both in canvas pixels), within the bounds.
    float ScaleFor(const Engine::Vector2& size, const Engine::Vector2& room) const;
    /// Scales the element for its parent's rectangle now.
    void Apply();

protected:
    void OnEnable() override;
    void OnLateFrame() override;
};

} // namespace Orvane
