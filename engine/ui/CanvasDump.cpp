#include "engine/ui/CanvasDump.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine
{
namespace
{
/// The outermost object with a canvas at or above `object`, or null.
const SceneObject* OutermostCanvas(const SceneObject& object)
{
    const SceneObject* outermost = nullptr;
    for (const Transform* node = &object.transform(); node; node = node->parent())
    {
        if (node->sceneObject().Find<Canvas>())
        {
            outermost = &node->sceneObject();
        }
    }
    return outermost;
}

/// Looks for `path` below every canvas under `root` (inactive ones included).
void CollectMatches(SceneObject& root, std::string_view path, std::vector<SceneObject*>& matches)
{
    for (Canvas* canvas : root.FindAllBelow<Canvas>(true))
    {
        if (Transform* found = canvas->transform().FindChild(path))
        {
            matches.push_back(&found->sceneObject());
        }
    }
}
} // namespace

std::string CanvasPath(const SceneObject& object)
{
    const SceneObject* canvas = OutermostCanvas(object);
    if (canvas == &object)
    {
        return object.Name();
    }
    std::string path = object.Name();
    for (const Transform* node = object.transform().parent(); node && &node->sceneObject() != canvas;
         node = node->parent())
    {
        path = node->sceneObject().Name() + "/" + path;
    }
    return path;
}

SceneObject* FindCanvasElement(Runtime& runtime, std::string_view path)
{
    if (path.empty())
    {
        return nullptr;
    }
    std::vector<SceneObject*> matches;
    for (Scene* scene : {runtime.ActiveScene(), &runtime.PersistentScene()})
    {
        if (!scene)
        {
            continue;
        }
        for (const auto& root : scene->roots())
        {
            if (!root->IsDestroying())
            {
                CollectMatches(*root, path, matches);
            }
        }
    }
    for (SceneObject* match : matches)
    {
        if (match->IsActive())
        {
            return match;
        }
    }
    return matches.empty() ? nullptr : matches.front();
}

nlohmann::json DumpCanvasElements(const Runtime& runtime)
{
    nlohmann::json elements = nlohmann::json::array();
    for (const CanvasItem& item : CollectCanvasItems(runtime))
    {
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        // A label shows when it says something and is not faded out; what takes touches counts even
        // when see-through, since it still stops a finger.
        const bool showsText = text && !text->text.empty() && item.groupAlpha * text->color.a > 0.0f;
        if (!item.takesPointer && !showsText)
        {
            continue;
        }
        const SceneObject& object = item.graphic->sceneObject();
        nlohmann::json element = nlohmann::json::object();
        element["path"] = CanvasPath(object);
        if (text)
        {
            element["text"] = text->text;
        }
        if (const Selectable* selectable = object.Find<Selectable>())
        {
            element["interactable"] = selectable->IsInteractable();
        }
        element["rect"] = {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
        elements.push_back(std::move(element));
    }
    return elements;
}

} // namespace Engine
