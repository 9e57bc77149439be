/*
 * Builds scene objects, keeps their activity in step with the hierarchy, and passes lifecycle
 * events to the current runtime. Each object sits in one owning list, either its parent's children
 * or a scene's roots, and m_scene is set on roots only. m_active caches an object's own switch
 * combined with its parent's m_active, so a change of switch or parent has to be followed by
 * RefreshActive.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectModelHost.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <stdexcept>

namespace Engine
{

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject()
{
    // Children go first so that nothing below outlives the transform it hangs from.
    m_children.clear();
    m_components.clear();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent, bool active)
{
    // Without a runtime the object would belong to nobody: a plain error in every build, not only where
    // assertions are compiled in.
    ObjectModelHost* runtime = ObjectModelHost::Current();
    if (runtime == nullptr)
    {
        throw std::logic_error("SceneObject::Create needs a Runtime");
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    raw->m_selfActive = active;

    // The transform is wired by hand instead of through Attach, so the runtime is never told of it
    // as an attached component. m_isTransform is the mark Destroy checks to refuse it.
    auto transform = std::make_unique<Transform>();
    transform->m_sceneObject = raw;
    transform->m_isTransform = true;
    transform->m_created = true;
    raw->m_transform = transform.get();
    raw->m_components.push_back(std::move(transform));

    if (parent)
    {
        SceneObject& owner = parent->sceneObject();
        raw->m_parent = &owner;
        // An active child of an inactive parent starts with m_selfActive true and m_active false;
        // RefreshActive turns it on with the parent.
        raw->m_active = active && owner.m_active;
        raw->m_destroyRequested = owner.m_destroyRequested;
        owner.m_children.push_back(std::move(object));
    }
    else
    {
        Scene* scene = runtime->ActiveScene();
        if (!scene)
        {
            scene = &runtime->PersistentScene();
        }
        raw->m_scene = scene;
        raw->m_active = active;
        scene->m_roots.push_back(std::move(object));
    }
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_sceneObject = this;
    // A component added to an object already marked for destruction takes the mark too, so Find
    // and FindAll skip it at once.
    raw->m_destroyRequested = m_destroyRequested;
    m_components.push_back(std::move(component));
    if (m_active)
    {
        ObjectModelHost::Current()->OnComponentAttached(*this, *raw);
    }
}

void SceneObject::SetActive(bool active)
{
    if (m_selfActive == active)
    {
        return;
    }
    m_selfActive = active;
    RefreshActive();
}

void SceneObject::RefreshActive()
{
    // Reads the parent's cached value, so a parent must be updated before its children; the walk
    // below goes top down for that reason.
    const bool now = m_selfActive && (m_parent == nullptr || m_parent->m_active);
    // An unchanged result ends the walk here, because the children depend on this object only
    // through m_active.
    if (now == m_active)
    {
        return;
    }
    // Stored before the runtime is called, so hooks that query this object see the new state.
    m_active = now;
    ObjectModelHost& runtime = *ObjectModelHost::Current();
    if (now)
    {
        runtime.OnHierarchyActivated(*this);
    }
    else
    {
        runtime.OnHierarchyDeactivated(*this);
    }
    // Hooks may add or remove children while we walk: index, and re-read the size.
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        m_children[i]->RefreshActive();
    }
}

Scene* SceneObject::scene() const
{
    const SceneObject* object = this;
    while (object->m_parent)
    {
        object = object->m_parent;
    }
    // Only the root knows its scene, which is why the loop climbs first.
    return object->m_scene;
}

std::string SceneObject::Path() const
{
    return m_parent ? m_parent->Path() + "/" + Name() : Name();
}

void Destroy(Object* object)
{
    if (!object || !ObjectTable::IsAlive(object->Id()))
    {
        return;
    }
    if (auto* component = dynamic_cast<Component*>(object); component && component->m_isTransform)
    {
        Log::Error("Destroying the transform component is not allowed; destroy its scene object instead");
        return;
    }
    ObjectModelHost::Current()->QueueDestroy(*object);
}

void KeepAcrossSceneLoads(SceneObject* object)
{
    if (!object)
    {
        return;
    }
    // Scenes own roots only, so a nested object is kept by moving its whole tree.
    SceneObject* root = object;
    while (root->m_parent)
    {
        root = root->m_parent;
    }
    ObjectModelHost& runtime = *ObjectModelHost::Current();
    Scene* from = root->m_scene;
    Scene* to = &runtime.PersistentScene();
    if (from == to || from == nullptr)
    {
        return;
    }
    auto& roots = from->m_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it)
    {
        if (it->get() == root)
        {
            // Ownership is taken out before the erase, which would otherwise destroy the object.
            // The erase also invalidates the iterator, hence the return straight after the move.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            roots.erase(it);
            owned->m_scene = to;
            to->m_roots.push_back(std::move(owned));
            return;
        }
    }
}

} // namespace Engine
