#include "game/scenes/Scenes.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlender.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/app/ThemeManager.h"
#include "game/art/GameArt.h"
#include "game/cameras/CameraResizers.h"
#include "game/cameras/LookAt.h"
#include "game/fx/EffectReaders.h"
#include "game/cameras/OrvaneCamera.h"
#include "game/fx/FXManager.h"
#include "game/fx/GameSounds.h"
#include "game/ui/UISounds.h"
#include "game/fx/ScreenShaker.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IndicatorRig.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/gameplay/SurvivorRig.h"
#include "game/scenes/InitSceneFlow.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/ItemIcons.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/ScreenComponentReaders.h"

namespace Orvane
{

namespace
{
/// What level files may put on their decorations and their sea: the effects and billboards.
TemplateComponentReaders LevelComponentReaders()
{
    TemplateComponentReaders readers;
    for (const auto& [name, read] : EffectReaders())
    {
        readers.emplace_back(name, [read = read](Engine::JsonReader& reader)
                             { return TemplateComponentApply(read(reader, TemplateEffectContext())); });
    }
    readers.emplace_back(
        "lookAt", [](Engine::JsonReader&)
        { return TemplateComponentApply([](Engine::SceneObject& object) { object.Add<LookAt>(); }); });
    return readers;
}
} // namespace

std::shared_ptr<const GameContent> LoadGameContent()
{
    RegisterGameArt(); // the layouts name the game's sprites
    auto content = std::make_shared<GameContent>();
    content->config = GameConfig::LoadFromContent();
    content->assets = GameAssets::LoadFromContent(content->config);
    content->templates = LoadObjectTemplates();
    const TemplateComponentReaders readers = LevelComponentReaders();
    for (const LevelEntry& entry : content->assets.levels())
    {
        content->levels.push_back(LoadLevelTemplate(entry.templatePath, readers));
    }
    content->screens = ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders);
    return content;
}

namespace
{
void BuildInitScene(const GameContent& content)
{
    // Built inactive so that the designer-set fields are in place before its creation hook runs.
    auto* appObject = Engine::SceneObject::Create("ApplicationManager", nullptr, false);
    auto* app = appObject->Add<ApplicationManager>();
    app->m_gameConfig = content.config;
    app->m_gameAssets = content.assets;
    app->m_isRewardedAvailable = true;

    auto* cameraObject = Engine::SceneObject::Create("Main Camera", &appObject->transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->Add<Engine::Camera>();
    camera->fieldOfView = 60.0f;
    cameraObject->Add<Engine::CameraBlender>();
    // After the brain: the sky offset reads the camera where the brain has put it.
    // The clouds are laid out once across the view and scroll as the camera turns.
    Engine::RenderSettings::Current().skyTiling = Engine::Vector2{1.0f, 1.0f};
    cameraObject->Add<OrvaneCamera>()->m_offsetSkyboxTexture = true;
    auto* resizer = cameraObject->Add<Camera3DResizer>();
    // The whole screen shows the sea: a taller phone widens the lens so the sides stay in view, a
    // wider screen simply shows more water at the sides.
    resizer->narrowResizeMode = ResizeMode::Zoom;
    resizer->largestResizeMode = ResizeMode::None;
    cameraObject->Add<ScreenShaker>();
    app->m_mainCamera = camera;
    appObject->SetActive(true);

    Engine::SceneObject::Create("InitSceneFlow")->Add<InitSceneFlow>();

    // From the first frame the player sees the game's logo and a loading mark, the same cover the main
    // scene keeps up until its level has loaded.
    Engine::SceneObject* canvas = Engine::SceneObject::Create("LaunchCanvas");
    canvas->Add<Engine::RectTransform>();
    canvas->Add<Engine::Canvas>();
    canvas->Add<Engine::CanvasScaling>();
    content.screens.Load("LaunchCover", &canvas->transform());
}

/// The screen effects: the fade veil, confetti and shakes (the shaker sits on the main camera).
void BuildEffects(Engine::Transform& canvas)
{
    Engine::SceneObject* fxObject = Engine::SceneObject::Create("FXManager", &canvas, false);
    auto* fx = fxObject->Add<FXManager>();
    if (Engine::Camera* camera = ApplicationManager::mainCamera())
    {
        fx->m_screenShaker = camera->Find<ScreenShaker>();
    }
    fx->m_fadeColors = {Engine::Color(0.04f, 0.07f, 0.12f, 0.0f), Engine::Color(0.04f, 0.07f, 0.12f, 1.0f)};
    Engine::ParticleSystem::Settings& confetti = fx->m_confettiTemplate;
    confetti.looping = false;
    confetti.duration = 2.5f;
    confetti.rateOverTime = 0.0f;
    confetti.burstCount = 90;
    confetti.startLifetime = 2.4f;
    confetti.startSpeed = 6.0f;
    confetti.startSize = 0.16f;
    confetti.flakes = true;
    confetti.gravityModifier = 0.45f;
    confetti.shape = "Cone";
    confetti.shapeRadius = 1.5f;
    confetti.palette = {Engine::Color(1.0f, 0.84f, 0.2f), Engine::Color(1.0f, 0.36f, 0.42f),
                        Engine::Color(0.3f, 0.8f, 1.0f),  Engine::Color(0.45f, 0.92f, 0.45f),
                        Engine::Color(0.8f, 0.5f, 1.0f),  Engine::Color::White()};
    // Full colour while in the air, fading only at the very end.
    confetti.colorOverLifetime.SetKeys({{Engine::Color::White(), 0.0f}, {Engine::Color::White(), 1.0f}},
                                       {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    fxObject->SetActive(true);
}

void BuildMainScene(const std::shared_ptr<const GameContent>& content, const SceneExtras& extras)
{
    // The canvas and the scene manager wait, inactive, until the screens are in place.
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
    canvas->Add<Engine::RectTransform>();
    canvas->Add<Engine::Canvas>();
    canvas->Add<Engine::CanvasScaling>();
    BuildIndicators(&canvas->transform());
    MainSceneUIManager* ui = BuildMainSceneScreens(content->screens, *canvas);
    BuildEffects(canvas->transform()); // over the screens: the fade veil covers them
    BuildLaunchCover(content->screens, *canvas);
    BuildPauseVeil(content->screens, *canvas);
    Engine::SceneObject* managerObject = Engine::SceneObject::Create("MainSceneManager", nullptr, false);
    ui->ServeSceneManager(*managerObject->Add<MainSceneManager>());
    auto* theme = Engine::SceneObject::Create("ThemeManager")->Add<ThemeManager>();
    // Heard before the listeners the scene's objects add at their creation, once this builder returns.
    GameManager::onLevelLoaded().Add<&ThemeManager::SetupTheme>(theme);
    if (extras.addToMainScene)
    {
        extras.addToMainScene();
    }
    Engine::SceneObject::Create("GameSounds")->Add<GameSounds>();
    Engine::SceneObject::Create("UISounds")->Add<UISounds>();
    Engine::SceneObject::Create("ItemIconStudio")->Add<ItemIconStudio>();
    canvas->SetActive(true);
    managerObject->SetActive(true);
    auto* game = Engine::SceneObject::Create("GameManager")->Add<GameManager>();
    game->m_levelBuilder = [content](int index) -> Level*
    {
        if (index < 0 || index >= static_cast<int>(content->levels.size()))
        {
            return nullptr;
        }
        return BuildLevel(content->levels[static_cast<std::size_t>(index)], content->templates);
    };
}

/// Names the game's physics layers and says which meet which.
void SetUpPhysicsLayers(const GameConfig& config)
{
    Engine::LayerMask::SetLayerName(kIslandLayer, "Island");
    Engine::LayerMask::SetLayerName(kFragmentLayer, "Fragments");
    Engine::LayerMask::SetLayerName(kShoreLayer, "Shore");
    Engine::LayerMask::SetLayerName(kBoatLayer, "Boat");
    for (int layer = 0; layer < 32; ++layer)
    {
        Engine::Physics::SeparateLayers(kFragmentLayer, layer, layer != kFragmentLayer);
        Engine::Physics::SeparateLayers(kShoreLayer, layer, layer != kBoatLayer);
    }
    // Hulls meet an island's steep shore, never the ground the survivors walk on.
    Engine::Physics::SeparateLayers(kBoatLayer, kIslandLayer, true);
    // A survivor's trigger is only heard by the layers the configuration names (the collect ranges).
    Engine::LayerMask::SetLayerName(kSurvivorLayer, "Survivors");
    Engine::LayerMask::SetLayerName(kCollectRangeLayer, "CollectRanges");
    for (int layer = 0; layer < 32; ++layer)
    {
        const bool meets = ((config.game.survivorTriggerMeets >> layer) & 1u) != 0;
        Engine::Physics::SeparateLayers(kSurvivorLayer, layer, !meets);
    }
}
} // namespace

void RegisterScenes(Engine::Runtime& runtime, std::shared_ptr<const GameContent> content, SceneExtras extras)
{
    RegisterGameArt();
    SetUpPhysicsLayers(content->config);
    runtime.RegisterScene(ASceneManager::SceneName(ASceneManager::Scene::InitScene),
                          [content](Engine::Scene&) { BuildInitScene(*content); });
    runtime.RegisterScene(ASceneManager::SceneName(ASceneManager::Scene::MainScene),
                          [content, extras](Engine::Scene&) { BuildMainScene(content, extras); });
}

} // namespace Orvane
