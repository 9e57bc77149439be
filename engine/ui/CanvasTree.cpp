#include "engine/ui/CanvasTree.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct GroupState
{
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    /// The nearest rectangle above (the screen at a canvas) and how it is placed, so each element is
    /// laid out once from its parent's rectangle instead of walking up the tree again.
    const RectTransform* rect = nullptr;
    Rect layout;
    CanvasPlacement placement;
    Rect clip;
    bool clipped = false;
};

Rect Intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::FromEdges(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Walk(const Transform& node, GroupState state, std::vector<CanvasItem>& items)
{
    const SceneObject& object = node.sceneObject();
    if (!object.IsActive())
    {
        return;
    }
    if (const CanvasGroup* group = object.Find<CanvasGroup>(); group && group->IsLive())
    {
        if (group->ignoreParentGroups)
        {
            state = GroupState{};
        }
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (const RectTransform* own = object.Find<RectTransform>())
    {
        const Rect parentLayout = state.rect ? state.layout : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()),
                                                                   static_cast<float>(Screen::height())};
        const CanvasPlacement outer = object.Find<Canvas>() ? CanvasPlacement{} : state.placement;
        state.rect = own;
        state.layout = own->ScreenRectIn(parentLayout);
        state.placement = outer.Then(own->LocalPlacement(state.layout));
    }
    // A graphic with no rectangle of its own (a badge's label, say) fills its parent's.
    for (const Graphic* graphic : object.FindAll<Graphic>())
    {
        if (!state.rect || !graphic->IsLive())
        {
            continue;
        }
        CanvasItem item{graphic, state.layout, state.placement, state.clip, state.clipped, state.alpha,
                        graphic->raycastTarget && state.blocksRaycasts};
        items.push_back(item);
    }
    // Only what lies below the mask is clipped, not the mask's own image.
    if (const RectMask* mask = object.Find<RectMask>(); mask && mask->IsLive() && state.rect)
    {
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
                      const Transform* parent = canvas->transform().parent();
                      return parent && parent->sceneObject().FindAbove<Canvas>();
                  });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<CanvasItem> items;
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
    return item.placement.ToLocal(screenPoint, local) && item.rect.Contains(local);
}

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
