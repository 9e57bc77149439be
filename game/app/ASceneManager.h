#pragma once
// The per-scene manager: registers itself with the application object at creation (its UI manager then
// knows it as its scene's), or sends the player back to the first scene when a scene was started
// without it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

#include <string>

namespace Orvane
{

class AUIManager;

/// Abstract base of the scenes' managers, one per scene.
class ASceneManager : public Engine::Component
{
public:
    /// The game's scenes; a scene's name is its enumerator's name.
    enum class Scene
    {
        InitScene = 0,
        MainScene = 1
    };
    /// "InitScene", "MainScene".
    static std::string SceneName(Scene scene);

    /// The scene's UI manager (set by the scene before the manager's object is activated); may be empty.
    Engine::Ref<AUIManager> m_UIManager;
    /// The scene's UI manager, or nullptr.
    AUIManager* UI() const;

    /// Raised by SetSceneReady(); no argument. The current runtime's event.
    static Engine::Event<>& onSceneReady();

    /// Raises onSceneReady.
    void SetSceneReady();
    /// The platform's back or quit request reaches the scene through this hook.
    virtual void OnQuit() {}

protected:
    /// Registers with the application object, or loads the first scene when there is none.
    void OnCreate() override;
    void OnStart() override {}
};

} // namespace Orvane
