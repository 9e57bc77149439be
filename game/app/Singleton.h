#pragma once
// Base of the game's one-per-scene managers (GameManager, GameIndicators, TouchManager, ...).
//
//   class GameManager : public Singleton<GameManager> { void OnCreate() override { Singleton::OnCreate(); ...
//   } }; if (GameManager* game = GameManager::Instance()) { ... }
//
// The first instance created wins; a later one destroys its own object at creation. Nothing clears
// the instance when its object is destroyed: a destroyed instance simply reads as absent, so the manager
// of a newly loaded scene takes the place of the previous scene's.
//
// The instance is the current runtime's (RuntimeInstance below): a new runtime has none until its own
// manager is created, and two runtimes side by side each answer their own.

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace Orvane
{

/// The runtime extension that holds a runtime's one T.
template <typename T> struct RuntimeInstanceSlot
{
    Engine::Ref<T> instance;
};

/// The current runtime's reference to its one T: empty in a new runtime, and empty again once the object
/// is destroyed. What Singleton<T>::Instance() and the other one-instance components read.
template <typename T> Engine::Ref<T>& RuntimeInstance()
{
    return Engine::Runtime::CurrentExtension<RuntimeInstanceSlot<T>>().instance;
}

template <typename T> class Singleton : public Engine::Component
{
public:
    /// The current runtime's live instance, or nullptr.
    static T* Instance() { return RuntimeInstance<T>().Get(); }

protected:
    /// Derived creation hooks call this first and stop when IsDuplicate() is true afterwards.
    void OnCreate() override
    {
        Engine::Ref<T>& instance = RuntimeInstance<T>();
        if (instance.Get() != nullptr && instance.Get() != this)
        {
            m_duplicate = true;
            Engine::Destroy(&sceneObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    /// True when this component lost to an existing instance and is being destroyed.
    bool IsDuplicate() const { return m_duplicate; }

private:
    bool m_duplicate = false;
};

} // namespace Orvane
