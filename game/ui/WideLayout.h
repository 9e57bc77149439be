#pragma once
// An element's other placement for wide screens (tablets): on a screen at most `m_maxAspect` times as
// high as it is wide, the element takes the wide rectangle and scale the layout gives it ("wide": {...}
// in the layout file); on a phone it keeps the one it was authored with. Each is written only when the
// screen changes from one kind to the other, so what animates the element in between is left alone.
//
//   "wide": {"maxAspect": 1.6, "anchorLow": [0, 0.5], "position": [80, 0], "scale": 1.2}

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace Orvane
{

class WideLayout : public Engine::Component
{
public:
    /// The wide placement; a member left out keeps the authored value.
    struct Placement
    {
        std::optional<Engine::Vector2> anchorLow;
        std::optional<Engine::Vector2> anchorHigh;
        std::optional<Engine::Vector2> hinge;
        std::optional<Engine::Vector2> position;
        std::optional<Engine::Vector2> size;
        std::optional<float> scale;
    };
    /// Height over width at or below which the screen counts as wide.
    float m_maxAspect = 1.6f;
    Placement m_wide;

    /// True for a screen of `width` x `height` pixels that takes the wide placement.
    bool IsWide(float width, float height) const { return width > 0.0f && height <= m_maxAspect * width; }
    /// Places the element for the current screen now.
    void Apply();

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Authored
    {
        Engine::Vector2 anchorLow;
        Engine::Vector2 anchorHigh;
        Engine::Vector2 hinge;
        Engine::Vector2 position;
        Engine::Vector2 size;
        float scale = 1.0f;
    };
    std::optional<Authored> m_authored;
    /// Which placement was written last; none before the first.
    std::optional<bool> m_wideApplied;
};

} // namespace Orvane
