/*
 * Keeps an element's rectangle and scale matched to the screen's proportions. Enabling and the
 * late frame both run the same pass, which remembers the authored placement, tests the current
 * screen size and rewrites the element if the answer has changed.
 */
#include "game/ui/WideLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"

namespace Orvane
{

void WideLayout::OnEnable()
{
    Apply();
}

void WideLayout::OnLateFrame()
{
    Apply();
}

void WideLayout::Apply()
{
    auto* rect = sceneObject().Find<Engine::RectTransform>();
    if (rect == nullptr)
    {
        return;
    }
    // Must come before the first write below, or wide values would be remembered as the authored
    // ones.
    if (!m_authored)
    {
        m_authored = Authored{rect->anchorLow,    rect->anchorHigh, rect->hinge,
                              rect->anchorOffset, rect->size,       transform().localScale().x};
    }
    // With the default 1.6, 1536 x 2048 is wide (2048 <= 2457.6) and 1080 x 1920 is not (1920 >
    // 1728).
    const bool wide =
        IsWide(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    // An empty optional equals neither bool, so the first pass gets through.
    if (m_wideApplied == wide)
    {
        return;
    }
    m_wideApplied = wide;
    const Authored& a = *m_authored;
    rect->anchorLow = wide ? m_wide.anchorLow.value_or(a.anchorLow) : a.anchorLow;
    rect->anchorHigh = wide ? m_wide.anchorHigh.value_or(a.anchorHigh) : a.anchorHigh;
    rect->hinge = wide ? m_wide.hinge.value_or(a.hinge) : a.hinge;
    rect->anchorOffset = wide ? m_wide.position.value_or(a.position) : a.position;
    rect->size = wide ? m_wide.size.value_or(a.size) : a.size;
    const float scale = wide ? m_wide.scale.value_or(a.scale) : a.scale;
    transform().SetLocalScale({scale, scale, 1.0f});
    // A button animating its own scale on a press comes back to this one.
    if (auto* button = sceneObject().Find<PushButton>();
        button && button->m_animationTransform.Get() == nullptr)
    {
        button->m_restScale = scale;
    }
}

} // namespace Orvane
