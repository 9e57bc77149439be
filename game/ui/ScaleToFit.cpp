/*
 * Compares the element's unscaled rectangle with its parent's and writes one factor to both x and
 * y. Enabling and each late frame run the same Apply, so a resized parent is followed without an
 * event. An element or parent without a RectTransform is left alone.
 */
#include "game/ui/ScaleToFit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{

float ScaleToFit::ScaleFor(const Engine::Vector2& size, const Engine::Vector2& room) const
{
    if (size.x <= 0.0f || size.y <= 0.0f)
    {
        return m_minScale;
    }
    const float fits = std::min((room.x - 2.0f * m_margin.x) / size.x, (room.y - 2.0f * m_margin.y) / size.y);
    // The inner max keeps the bounds in order when m_maxScale is below m_minScale; the minimum
    // then wins. A block 400 wide in a room of 600 with a margin of 40 gives 520 / 400 = 1.3
    // before clamping.
    return std::clamp(fits, m_minScale, std::max(m_minScale, m_maxScale));
}

void ScaleToFit::OnEnable()
{
    Apply();
}

void ScaleToFit::OnLateFrame()
{
    Apply();
}

void ScaleToFit::Apply()
{
    const auto* rect = sceneObject().Find<Engine::RectTransform>();
    Engine::Transform* parent = transform().parent();
    const auto* parentRect = parent ? parent->sceneObject().Find<Engine::RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr)
    {
        return;
    }
    // Both in screen pixels, before any scale: their ratio is the same in canvas pixels.
    const Engine::Rect own = rect->ScreenRect();
    const Engine::Rect room = parentRect->ScreenRect();
    const float canvas = std::max(Engine::CanvasScale::factor(), 1e-4f);
    const float scale =
        ScaleFor({own.width / canvas, own.height / canvas}, {room.width / canvas, room.height / canvas});
    const Engine::Vector3 now = transform().localScale();
    if (std::abs(now.x - scale) > 1e-4f || std::abs(now.y - scale) > 1e-4f)
    {
        transform().SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace Orvane
