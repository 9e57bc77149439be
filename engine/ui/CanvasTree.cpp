/*
 * Flattens the live canvas trees into one list in drawing order and finds which entry lies under a
 * screen point. CollectCanvasItems picks and orders the outermost canvases and runs Walk on each;
 * Walk hands a GroupState down by value, so what a node changes reaches its descendants but not
 * its siblings. The hit tests need only the rectangle, placement and clip stored in each item.
 * Items hold plain pointers to graphics, so a list must not be used after those components are
 * gone.
 */
#include "engine/ui/CanvasTree.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ClipRect.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct GroupState
{
    float alpha = 1.0f;
    bool blocksPointer = true;
    /// The nearest rectangle above (the screen at a canvas) and how it is placed, so each element is
    /// laid out once from its parent's rectangle instead of walking up the tree again.
    bool hasLayout = false;
    Rect layout;
    CanvasPlacement placement;
    // In screen pixels after placement, unlike `layout`, and without meaning until `clipped` is
    // true.
    Rect clip;
    bool clipped = false;
};

// Rectangles that do not meet give an empty one instead of a negative size: for x spans 0..10 and
// 20..30, x0 is 20 and x1 is 10, so the right edge is raised to 20.
Rect Intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::FromEdges(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Walk(const Transform& node, GroupState state, std::vector<CanvasItem>& items)
{
    const SceneObject& object = node.sceneObject();
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.IsActive())
    {
        return;
    }
    // One pass over the components: the casts are most of the walk's cost.
    const CanvasGroup* group = nullptr;
    const RectTransform* own = nullptr;
    const ClipRect* mask = nullptr;
    bool isCanvas = false;
    const std::size_t firstItem = items.size();
    for (const auto& component : object.components())
    {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()))
        {
            if (graphic->IsLive())
            {
                // Only the pointer is filled in for now: a group or rectangle later in the
                // component list still affects this item.
                CanvasItem item;
                item.graphic = graphic;
                items.push_back(item);
            }
        }
        else if (const auto* rect = dynamic_cast<const RectTransform*>(component.get()))
        {
            // The first rectangle, group or mask found on an object wins; further ones are
            // ignored.
            own = own ? own : rect;
        }
        else if (const auto* canvasGroup = dynamic_cast<const CanvasGroup*>(component.get()))
        {
            group = group ? group : canvasGroup;
        }
        else if (const auto* rectMask = dynamic_cast<const ClipRect*>(component.get()))
        {
            mask = mask ? mask : rectMask;
        }
        else if (dynamic_cast<const Canvas*>(component.get()))
        {
            isCanvas = true;
        }
    }
    if (group && group->IsLive())
    {
        // The reset comes before this group's own values: under a parent alpha of 0.5, an alpha of
        // 0.8 gives 0.4, or 0.8 when parents are ignored.
        if (group->ignoreParentGroups)
        {
            state.alpha = 1.0f;
            state.blocksPointer = true;
        }
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.blocksPointer = state.blocksPointer && group->blocksPointer;
    }
    if (own)
    {
        const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height())};
        // A nested canvas also returns to the full screen and drops its ancestors' scale and
        // rotation, but keeps their group state and clip.
        if (isCanvas)
        {
            state.layout = screen;
            state.placement = CanvasPlacement{};
        }
        else
        {
            // The layout must be updated first, because LocalPlacement finds the hinge from this
            // element's own rectangle.
            state.layout = own->ScreenRectIn(state.hasLayout ? state.layout : screen);
            state.placement = state.placement.Then(own->LocalPlacement(state.layout));
        }
        state.hasLayout = true;
    }
    // A graphic with no rectangle of its own (a badge's label, say) fills its parent's.
    if (!state.hasLayout)
    {
        // With no rectangle here or above, this node's entries are dropped again; those of earlier
        // nodes lie before `firstItem`.
        items.resize(firstItem);
    }
    for (std::size_t i = firstItem; i < items.size(); ++i)
    {
        const Graphic* graphic = items[i].graphic;
        items[i] = CanvasItem{graphic,
                              state.layout,
                              state.placement,
                              state.clip,
                              state.clipped,
                              state.alpha,
                              graphic->receivesPointer && state.blocksPointer};
    }
    // Only what lies below the mask is clipped, not the mask's own image.
    if (mask && mask->IsLive() && state.hasLayout)
    {
        // Padding is scaled to screen pixels: 10 at a factor of 1.5 adds 15 on each side, 30 to
        // the width.
        const float pad = mask->padding * CanvasScale::factor();
        const Rect padded{state.layout.x - pad, state.layout.y - pad, state.layout.width + 2.0f * pad,
                          state.layout.height + 2.0f * pad};
        const Rect shown = state.placement.Bounds(padded);
        state.clip = state.clipped ? Intersection(state.clip, shown) : shown;
        state.clipped = true;
    }
    for (int i = 0; i < node.ChildCount(); ++i)
    {
        Walk(*node.GetChild(i), state, items);
    }
}
} // namespace

std::vector<CanvasItem> CollectCanvasItems(const Runtime& runtime)
{
    std::vector<Canvas*> canvases = runtime.FindEvery<Canvas>();
    // A canvas inside another canvas is drawn as part of the outer one's tree.
    std::erase_if(canvases,
                  [](const Canvas* canvas)
                  {
                      // The search starts at the parent so that a canvas does not find itself.
                      const Transform* parent = canvas->transform().parent();
                      return parent && parent->sceneObject().FindAbove<Canvas>();
                  });
    // The sort is stable, so canvases with equal orders keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<CanvasItem> items;
    items.reserve(256);
    for (const Canvas* canvas : canvases)
    {
        Walk(canvas->transform(), GroupState{}, items);
    }
    return items;
}

bool ShowsAt(const CanvasItem& item, const Vector2& screenPoint)
{
    if (item.clipped && !item.clip.Contains(screenPoint))
    {
        return false;
    }
    Vector2 local;
    // The point is taken back into layout space, where `rect` is defined; a flat placement cannot
    // be inverted and is never hit.
    return item.placement.ToLocal(screenPoint, local) && item.rect.Contains(local);
}

// Items that take no pointer are passed over, so a touch reaches what lies beneath them. The
// result points into `items` and is valid only while that vector is unchanged.
const CanvasItem* TopmostAt(const std::vector<CanvasItem>& items, const Vector2& screenPoint)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (it->takesPointer && ShowsAt(*it, screenPoint))
        {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace Engine
