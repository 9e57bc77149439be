#pragma once
// What the object model asks of the runtime that drives it. Scene objects and components call these
// when they are created, switched on or off, or destroyed; the runtime (engine/runtime/) implements
// them, so the object model needs no knowledge of routines, tweens or the frame.

namespace Engine
{

class Component;
class Object;
class Scene;
class SceneObject;
void Destroy(Object* object);

/// The driver of the object model: owns the scenes and delivers the hooks.
class ObjectModelHost
{
public:
    /// The host new objects go to: the one set by SetCurrent, or nullptr.
    static ObjectModelHost* Current();
    /// Makes `host` the current one (the runtime does this when it is made and when it goes).
    static void SetCurrent(ObjectModelHost* host);

    /// The scene new root objects go to; nullptr before the first load.
    virtual Scene* ActiveScene() const = 0;
    /// The scene of the objects that survive scene loads.
    virtual Scene& PersistentScene() = 0;

protected:
    ObjectModelHost() = default;
    ~ObjectModelHost() = default;
    ObjectModelHost(const ObjectModelHost&) = delete;
    ObjectModelHost& operator=(const ObjectModelHost&) = delete;

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(Object* object);

    /// A component was just attached to an active object: enable it now, or later in this activation.
    virtual void OnComponentAttached(SceneObject& object, Component& component) = 0;
    virtual void ActivateComponent(Component& component) = 0;
    virtual void DeactivateComponent(Component& component) = 0;
    virtual void OnHierarchyActivated(SceneObject& object) = 0;
    virtual void OnHierarchyDeactivated(SceneObject& object) = 0;
    virtual void QueueDestroy(Object& object) = 0;
};

} // namespace Engine
