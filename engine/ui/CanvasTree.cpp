#include "engine/ui/CanvasTree.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct GroupState
{
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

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
    // A graphic with no rectangle of its own (a badge's label, say) fills its parent's.
    const RectTransform* rect = object.FindAbove<RectTransform>();
    for (const Graphic* graphic : object.FindAll<Graphic>())
    {
        if (!rect || !graphic->IsLive())
        {
            continue;
        }
        items.push_back(
            {graphic, rect->ScreenRect(), state.alpha, graphic->raycastTarget && state.blocksRaycasts});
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

const CanvasItem* TopmostAt(const std::vector<CanvasItem>& items, const Vector2& screenPoint)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (it->takesPointer && it->rect.Contains(screenPoint))
        {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace Engine
