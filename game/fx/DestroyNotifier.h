#pragma once
// Tells listeners when its object goes away, so that lists keyed by that object can drop it.
//
//   auto* notifier = camera.sceneObject().Add<Orvane::DestroyNotifier>();
//   notifier->onDestroy.AddOwned(this, [this](Engine::SceneObject* gone) { Forget(gone); });

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"

namespace Orvane
{

/// Raises onDestroy with its own object when that object (or this component) is destroyed.
class DestroyNotifier : public Engine::Component
{
public:
    /// Raised once, from the destruction at the end of the frame; the object is still readable then.
    Engine::Event<Engine::SceneObject*> onDestroy;

protected:
    void OnDestroy() override { onDestroy.Raise(&sceneObject()); }
};

} // namespace Orvane
