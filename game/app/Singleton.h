#pragma once
// Base of the game's one-per-scene managers (GameManager, GameIndicators, TouchManager, ...).
//
//   class GameManager : public Singleton<GameManager> { void OnCreate() override { Singleton::OnCreate(); ...
//   } }; if (GameManager* game = GameManager::Instance()) { ... }
//
// The first instance created wins; a later one destroys its own object at creation. Nothing clears
// the instance when its object is destroyed: a destroyed instance simply reads as absent, so the manager
// of a newly loaded scene takes the place of the previous scene's.

#include "engine/core/SceneObject.h"

namespace Orvane
{

template <typename T> class Singleton : public Engine::Component
{
public:
    /// The live instance, or nullptr.
    static T* Instance() { return instance.Get(); }

protected:
    /// Derived creation hooks call this first and stop when IsDuplicate() is true afterwards.
    void OnCreate() override
    {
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

    static inline Engine::Ref<T> instance;

private:
    bool m_duplicate = false;
};

} // namespace Orvane
