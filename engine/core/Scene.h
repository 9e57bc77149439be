#pragma once
// Scenes: named sets of root objects. Scenes are built by code: a builder registered under the
// scene's name creates its objects, and the runtime calls their OnCreate together once the builder returns.

#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// A loaded scene; owns its root objects.
class Scene
{
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    /// Root object by name, or a path from it ("Canvas/MainPanel"); nullptr when absent.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Transform;
    friend void Destroy(Object* object);
    friend void KeepAcrossSceneLoads(SceneObject* object);
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

/// Builds a scene's objects. Runs with activation deferred: OnCreate/OnEnable come after it returns.
using SceneBuilder = std::function<void(Scene&)>;

} // namespace Engine
