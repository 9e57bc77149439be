#pragma once
// Scene objects: a name, an activation switch, a tag and a layer, a Transform, components, children.
// A parent owns its children; an object owns its components; a scene owns its root objects.
//
//   auto* crate = Engine::SceneObject::Create("Crate");
//   crate->Add<Crate>();             // OnCreate at once, since the object is active
//   auto* panel = Engine::SceneObject::Create("Shop", canvas, /*active=*/false);
//   panel->Add<ShopPanel>();         // OnCreate when the panel is first activated
//   Engine::Destroy(crate);                   // gone at the end of this frame

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class Scene;
class Transform;

/// A node of the scene graph.
class SceneObject : public Object
{
public:
    /// Creates an object under `parent` (or as a root of the active scene), active or not.
    static SceneObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
    ~SceneObject() override;

    /// Adds a component; it gets OnCreate and OnEnable at once when this object is active in the hierarchy.
    template <typename T, typename... A> T* Add(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        component->m_frameHooks = FrameHooksOf<T>();
        Attach(std::move(component));
        return raw;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <typename T> T* Find() const
    {
        for (const auto& component : m_components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->m_destroyRequested)
            {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object.
    template <typename T> std::vector<T*> FindAll() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
        {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyRequested)
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// The first T on this object or its descendants (depth first); inactive ones only when asked.
    template <typename T> T* FindBelow(bool includeInactive = false) const
    {
        if (!includeInactive && !m_active)
        {
            return nullptr;
        }
        if (T* own = Find<T>())
        {
            return own;
        }
        for (const auto& child : m_children)
        {
            if (T* found = child->FindBelow<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <typename T> std::vector<T*> FindAllBelow(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    /// The first T on this object or its ancestors.
    template <typename T> T* FindAbove() const
    {
        for (const SceneObject* object = this; object; object = object->m_parent)
        {
            if (T* found = object->Find<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    Transform& transform() const { return *m_transform; }
    /// The object's own switch.
    bool IsSelfActive() const { return m_selfActive; }
    /// True when this object and all its ancestors are active.
    bool IsActive() const { return m_active; }
    /// Switches the object; components get OnCreate/OnEnable or OnDisable as the hierarchy's activity
    /// changes.
    void SetActive(bool active);
    /// The tag the game sorts objects by ("Player"...); "NoTag" until set.
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// Physics and render layer, 0 to 31.
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    /// True once Destroy was asked for this object or an ancestor.
    bool IsDestroying() const { return m_destroyRequested; }
    /// The scene that owns this object's root.
    Scene* scene() const;

    SceneObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Path from the root, names joined by '/' ("Canvas/MainPanel/m_startBtn").
    std::string Path() const;

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend void Destroy(Object* object);
    friend void KeepAcrossSceneLoads(SceneObject* object);

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    /// Bit per FrameHook that T overrides, itself or through any class between it and Component.
    template <typename T> static constexpr std::uint8_t FrameHooksOf()
    {
        // `&T::OnFrame` has the type `void (X::*)()` of the class X that declares the name T finds, so
        // it reads `void (Component::*)()` exactly when nothing below Component redeclares the hook.
        // This class may name Component's own (protected) hooks; an override that is protected or
        // private in T's hierarchy is out of reach from here, which makes the test fail: an override
        // too. Either way a mistake can only walk a component that needs no walking, never skip one.
        using BaseHook = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), BaseHook>; })
        {
            hooks |= 1u << static_cast<unsigned>(FrameHook::PhysicsStep);
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), BaseHook>; })
        {
            hooks |= 1u << static_cast<unsigned>(FrameHook::Frame);
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateFrame), BaseHook>; })
        {
            hooks |= 1u << static_cast<unsigned>(FrameHook::LateFrame);
        }
        return hooks;
    }
    void RefreshActive();
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !m_active)
        {
            return;
        }
        for (T* own : FindAll<T>())
        {
            found.push_back(own);
        }
        for (const auto& child : m_children)
        {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; ///< set on roots only
    Transform* m_transform = nullptr;
    std::string m_tag = "NoTag";
    int m_layer = 0;
    bool m_selfActive = true;
    bool m_active = false;
    bool m_destroyRequested = false;
};

template <typename T> T* Component::Find() const
{
    return m_sceneObject->Find<T>();
}

/// Destroys an object (with its children and components) or a component at the end of this frame.
void Destroy(Object* object);
/// Marks a root object (or the root of an object) to survive scene loads.
void KeepAcrossSceneLoads(SceneObject* object);

} // namespace Engine
