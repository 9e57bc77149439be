#pragma once
// The canvas elements in the order they are drawn, with what their canvas groups make of them: the
// drawing pass walks the list front to back, the pointer routing walks it back to front (the last one
// drawn under a finger is the one it touches).
//
//   for (const CanvasItem& item : CollectCanvasItems(runtime)) { Draw(*item.graphic, item.rect,
//       item.placement, item.groupAlpha); }

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine
{

class Graphic;
class Runtime;

/// One shown element.
struct CanvasItem
{
    const Graphic* graphic = nullptr;
    /// Its layout rectangle, in screen pixels, before any scale or rotation.
    Rect rect;
    /// How `rect` is placed on screen: the scale and rotation of it and its ancestors.
    CanvasPlacement placement;
    /// The screen rectangle its masks leave visible; only meaningful when `clipped`.
    Rect clip;
    /// True when a ClipRect above it clips it to `clip`.
    bool clipped = false;
    /// The product of the alphas of its canvas groups (its own colour not included).
    float groupAlpha = 1.0f;
    /// True when it takes pointer events: a pointer receiver that no group blocks.
    bool takesPointer = false;
};

/// Every active and enabled Graphic under an active Canvas, depth first, parents before children and
/// siblings in order; canvases by sorting order, then as they were enabled. Elements of no canvas are
/// not listed.
std::vector<CanvasItem> CollectCanvasItems(const Runtime& runtime);

/// True when `screenPoint` falls on the item as drawn: inside its placed rectangle and its clip.
bool ShowsAt(const CanvasItem& item, const Vector2& screenPoint);

/// The last listed item shown at `screenPoint` (ShowsAt) that takes pointer events, or null.
const CanvasItem* TopmostAt(const std::vector<CanvasItem>& items, const Vector2& screenPoint);

} // namespace Engine
