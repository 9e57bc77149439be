/*
 * Resolves a slash-separated path by matching its first name among the roots and handing the rest
 * to that root's transform.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace Engine
{

SceneObject* Scene::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : m_roots)
    {
        if (root->Name() == rootName && !root->IsDestroying())
        {
            if (slash == std::string_view::npos)
            {
                return root.get();
            }
            // For "Canvas/MainPanel" the slash is at 6, so FindChild gets "MainPanel".
            Transform* found = root->transform().FindChild(path.substr(slash + 1));
            return found ? &found->sceneObject() : nullptr;
        }
    }
    return nullptr;
}

} // namespace Engine
