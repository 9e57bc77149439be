#pragma once
// The first scene's hand-over: once the application object has finished loading (its clock is
// initialised) and the splash time has passed, load the main scene.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Orvane
{

class InitSceneFlow : public Engine::Component
{
protected:
    void OnStart() override;

private:
    Engine::Routine LoadMainSceneWhenReady();
};

} // namespace Orvane
