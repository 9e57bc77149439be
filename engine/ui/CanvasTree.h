#pragma once
// The canvas elements in the order they are drawn, with what their canvas groups make of them: the
// drawing pass walks the list front to back, the pointer routing walks it back to front (the last one
// drawn under a finger is the one it touches).
//
//   for (const CanvasItem& item : CollectCanvasItems(runtime)) { Draw(*item.graphic, item.rect, item.alpha);
//   }

#include "engine/math/Rect.h"

#include <vector>

namespace Engine
{

class Graphic;
class Runtime;

/// One shown element.
struct CanvasItem
{
    const Graphic* graphic = nullptr;
    /// Its rectangle on screen, in screen pixels.
    Rect rect;
    /// The product of the alphas of its canvas groups (its own colour not included).
    float groupAlpha = 1.0f;
    /// True when it takes pointer events: a raycast target that no group blocks.
    bool takesPointer = false;
};

/// Every active and enabled Graphic under an active Canvas, depth first, parents before children and
/// siblings in order; canvases by sorting order, then as they were enabled. Elements of no canvas are
/// not listed.
std::vector<CanvasItem> CollectCanvasItems(const Runtime& runtime);

/// The last listed item whose rectangle holds `screenPoint` and that takes pointer events, or null.
const CanvasItem* TopmostAt(const std::vector<CanvasItem>& items, const Vector2& screenPoint);

} // namespace Engine
