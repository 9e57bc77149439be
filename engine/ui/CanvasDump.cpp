/*
 * Finds scene objects by a slash-separated path of names below a canvas, and lists the canvas
 * elements as JSON. A lookup first tries the exact path below each canvas and, only if that finds
 * nothing, a loose search that may skip levels. Both collect their matches in walk order, so that
 * an active object can be preferred to an earlier inactive one. The dump works the other way
 * round: it starts from the collected canvas items and names each with CanvasPath.
 */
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
            // Overwritten at each canvas on the way up, so the last one found, the outermost,
            // remains.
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
        // Nested canvases are tried as starting points too, so a path may also be given from an
        // inner canvas.
        if (Transform* found = canvas->transform().FindChild(path))
        {
            matches.push_back(&found->sceneObject());
        }
    }
}

/// Every object below `node` (at any depth) named `names[0]`, then below it `names[1]`, and so on.
void CollectLoose(Transform& node, const std::vector<std::string_view>& names, std::size_t index,
                  std::vector<SceneObject*>& matches)
{
    for (int i = 0; i < node.ChildCount(); ++i)
    {
        Transform& child = *node.GetChild(i);
        // Skips the whole subtree of an object being destroyed, not just the object.
        if (child.sceneObject().IsDestroying())
        {
            continue;
        }
        if (child.sceneObject().Name() == names[index])
        {
            if (index + 1 == names.size())
            {
                matches.push_back(&child.sceneObject());
            }
            else
            {
                CollectLoose(child, names, index + 1, matches);
            }
        }
        // Searched with the same name even after a match, since a deeper object may carry it too.
        // For "A/B" in a tree A/A/B, B is collected twice, which does no harm because the caller
        // returns a single match.
        CollectLoose(child, names, index, matches);
    }
}

// The names are views into `path` and live no longer than its text. "A/B" gives A and B, "A//B"
// has an empty name in the middle, and a trailing slash adds nothing. A non-empty path gives at
// least one name, which CollectLoose needs to read `names[0]`.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> names;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        names.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return names;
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
    // Stops below the canvas; with no canvas at all, `canvas` is null and the walk goes on to the
    // root. For MainPanel/Label the path grows from "Label" to "MainPanel/Label".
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
    // The active scene comes first, so it wins over the persistent one between equally visible
    // matches.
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
    if (matches.empty())
    {
        // The names in between may be left out: "MainPanel/m_startBtn" reaches
        // "MainPanel/Buttons/m_startBtn".
        const std::vector<std::string_view> names = SplitPath(path);
        for (Scene* scene : {runtime.ActiveScene(), &runtime.PersistentScene()})
        {
            if (!scene)
            {
                continue;
            }
            for (const auto& root : scene->roots())
            {
                if (root->IsDestroying())
                {
                    continue;
                }
                for (Canvas* canvas : root->FindAllBelow<Canvas>(true))
                {
                    // Only outermost canvases start a loose search, because it descends into
                    // nested ones by itself and would otherwise go through them again.
                    if (OutermostCanvas(canvas->sceneObject()) == &canvas->sceneObject())
                    {
                        CollectLoose(canvas->transform(), names, 0, matches);
                    }
                }
            }
        }
    }
    for (SceneObject* match : matches)
    {
        // An inactive match is returned only when no active one exists, so scripts can still reach
        // hidden elements.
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
        // Text with colour alpha 1 in a group faded to 0 has a product of 0 and is left out,
        // unless it takes the pointer.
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
        // The key is absent, not false, for elements without a Selectable.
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
