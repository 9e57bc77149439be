#pragma once
// The animator of one panel container: fades its canvas group between 0 and 1 and slides its rect
// between the authored (shown) position and that position plus a hide offset.
//
//   container->m_rectTfm = rect;  container->m_canvasGroup = group;  container->m_HideOffset = {0, -400};
//   container->SetVisible(false, true);   // hidden at once: the first call records the shown position
//   container->SetVisible(true);          // slides and fades in over m_duration

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

#include <array>

namespace Orvane
{

class MoveAndFadeRectTransform : public Engine::Component
{
public:
    /// Raised when an animated fade completes (never without a canvas group).
    Engine::Event<> onTweenFinishAction;

    // Designer-set fields.
    /// Faded between alpha 0 and 1 when present.
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    /// Moved between its hidden and shown anchored positions.
    Engine::Ref<Engine::RectTransform> m_rectTfm;
    /// Offset from the shown position to the hidden one; (0, 0) means no movement.
    Engine::Vector2 m_HideOffset = Engine::Vector2::Zero();
    Engine::Easing m_easeType = Engine::Easing::OutQuad;
    /// Length of the fade and of the movement, in seconds.
    float m_duration = 0.5f;

    /// Shows or hides the container, at once or animated.
    void SetVisible(bool visible, bool instant = false);
    /// Index 1 means visible, any other index hidden.
    void SetVisible(int posIndex, bool instant = false) { SetVisible(posIndex == 1, instant); }
    /// The last requested state.
    bool IsVisible() const { return m_isVisible; }

private:
    void BuildPositions();

    Engine::TweenHandle m_fadeTween;
    Engine::TweenHandle m_moveTween;
    /// [0] hidden, [1] shown; built on first use.
    std::array<Engine::Vector2, 2> m_posesArray{};
    bool m_posesBuilt = false;
    bool m_isVisible = false;
};

} // namespace Orvane
