/*
 * Keeps the tree of game objects and their activity. A parent owns its children, a scene owns its
 * roots, and each object owns its components. Whether an object is active in the hierarchy is
 * cached: Create sets it, and SetActive recomputes it downwards, telling the runtime of each
 * change. Destroy only queues the object with the runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <cassert>

namespace Engine
{

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject()
{
    // Children go first so that nothing below outlives the transform it hangs from.
    m_children.clear();
    m_components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool active)
{
    Runtime* runtime = Runtime::Current();
    assert(runtime && "GameObject::Create needs a Runtime");
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->m_activeSelf = active;

    // The transform is wired by hand instead of through Attach, so no activation is requested for
    // it. Its m_isTransform mark is what makes SetEnabled ignore it and Destroy refuse it.
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = raw;
    transform->m_isTransform = true;
    transform->m_awoken = true;
    raw->m_transform = transform.get();
    raw->m_components.push_back(std::move(transform));

    if (parent)
    {
        GameObject& owner = parent->gameObject();
        raw->m_parent = &owner;
        // An object created active under an inactive parent starts inactive in the hierarchy, yet
        // keeps m_activeSelf true and so follows when the parent is activated.
        raw->m_activeInHierarchy = active && owner.m_activeInHierarchy;
        // A child added to an object already due for destruction carries the same mark.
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
        // Only a root records its scene here; scene() climbs to the root to find it.
        raw->m_scene = scene;
        raw->m_activeInHierarchy = active;
        scene->m_roots.push_back(std::move(object));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_gameObject = this;
    raw->m_destroyRequested = m_destroyRequested;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy)
    {
        Runtime& runtime = *Runtime::Current();
        // While activation is deferred, the object is queued rather than this one component.
        if (runtime.m_deferActivation > 0)
        {
            runtime.m_deferredActivations.emplace_back(this);
        }
        else
        {
            runtime.ActivateComponent(*raw);
        }
    }
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
    {
        return;
    }
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const bool now = m_activeSelf && (m_parent == nullptr || m_parent->m_activeInHierarchy);
    // An unchanged result ends the descent, since children depend on this object only through this
    // flag. For example, switching on a child of an inactive parent gives false again, and no hook
    // is called.
    if (now == m_activeInHierarchy)
    {
        return;
    }
    // Stored before the runtime call and the walk below, because each child reads its parent's
    // flag; parents are therefore reported before their children.
    m_activeInHierarchy = now;
    Runtime& runtime = *Runtime::Current();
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
        m_children[i]->RefreshActiveInHierarchy();
    }
}

Scene* GameObject::scene() const
{
    const GameObject* object = this;
    while (object->m_parent)
    {
        object = object->m_parent;
    }
    return object->m_scene;
}

std::string GameObject::Path() const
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
        Log::Error("Destroying the transform component is not allowed; destroy its game object instead");
        return;
    }
    Runtime::Current()->QueueDestroy(*object);
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object)
    {
        return;
    }
    // Only the root has to move: its descendants are owned through it and find their scene by
    // climbing to it.
    GameObject* root = object;
    while (root->m_parent)
    {
        root = root->m_parent;
    }
    Runtime& runtime = *Runtime::Current();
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
            // Ownership is taken out before the erase, which would otherwise destroy the whole
            // tree. The erase also invalidates the iterator, so the loop must not continue.
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots.erase(it);
            owned->m_scene = to;
            to->m_roots.push_back(std::move(owned));
            return;
        }
    }
}

} // namespace Engine
