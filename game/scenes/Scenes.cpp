#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"
#include "game/app/ThemeManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/scenes/InitSceneFlow.h"

namespace Orvane
{

std::shared_ptr<const GameContent> LoadGameContent()
{
    auto content = std::make_shared<GameContent>();
    content->config = GameConfig::LoadFromContent();
    content->assets = GameAssets::LoadFromContent(content->config);
    return content;
}

namespace
{
void BuildInitScene(const GameContent& content)
{
    // Built inactive so that the designer-set fields are in place before its creation hook runs.
    auto* appObject = Engine::GameObject::Create("ApplicationManager", nullptr, false);
    auto* app = appObject->AddComponent<ApplicationManager>();
    app->m_gameConfig = content.config;
    app->m_gameAssets = content.assets;
    app->m_isRewardedAvailable = true;

    auto* cameraObject = Engine::GameObject::Create("Main Camera", &appObject->transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->fieldOfView = 60.0f;
    app->m_mainCamera = camera;
    appObject->SetActive(true);

    Engine::GameObject::Create("InitSceneFlow")->AddComponent<InitSceneFlow>();
}

void BuildMainScene()
{
    Engine::GameObject::Create("MainSceneManager")->AddComponent<MainSceneManager>();
    Engine::GameObject::Create("ThemeManager")->AddComponent<ThemeManager>();
    Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}
} // namespace

void RegisterScenes(Engine::Runtime& runtime, std::shared_ptr<const GameContent> content)
{
    runtime.RegisterScene(ASceneManager::SceneName(ASceneManager::Scene::InitScene),
                          [content](Engine::Scene&) { BuildInitScene(*content); });
    runtime.RegisterScene(ASceneManager::SceneName(ASceneManager::Scene::MainScene),
                          [](Engine::Scene&) { BuildMainScene(); });
}

} // namespace Orvane
