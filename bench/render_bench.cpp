// The cost of drawing a typical level of the real game headless at 540x960 on this machine's GL
// (Mesa's software rasteriser where there is no GPU): a frame that only clears the picture (the
// baseline), the world alone (sky, water, meshes, particles, the grade), the canvas alone, and the
// whole frame (game update, world and canvas); the whole frame again with a live 512x512 render target
// (a preview stage: a hull turning on a stand, its own camera and see-through background, shown by a
// raw image) and that target drawn alone; one 128x128 snapshot as icons are drawn at start. Every
// measurement ends with glFinish, so the time is the picture's, not the time to queue it. Target: the
// whole frame under 16 ms.

#include "BaselineReporter.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/platform/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/GameManager.h"
#include "game/scenes/Scenes.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr std::size_t kLevelIndex = 4; // level_05: islands, pickups and a home boat, nothing extreme

/// The game on one of its shipped levels, in play with the bot steering, and a GL picture of it.
class DrawnGame
{
public:
    DrawnGame()
    {
        char pattern[] = "/tmp/orvane-render-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        // The data folder, preferences, clock and screen below belong to the runtime: make it first.
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Engine::Clock::SetDriven(true);
        Orvane::ApplicationManager::ResetStatics();
        std::string error;
        if (!m_context.Create(kWidth, kHeight, error) || !m_renderer.Initialize(error))
        {
            m_error = error;
            return;
        }
        Engine::Screen::SetSize(kWidth, kHeight);
        auto content = std::make_shared<Orvane::GameContent>(*Orvane::LoadGameContent());
        const std::size_t index = std::min(kLevelIndex, content->levels.size() - 1);
        content->levels = {content->levels[index]};
        content->assets.gameLevels = {content->assets.gameLevels[index]};
        Orvane::RegisterScenes(*m_runtime, content);
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
        Orvane::DevInput::Current().autoplay = true;
        Orvane::DevInput::Current().startRequested = true;
        for (int i = 0; i < 300 && !InPlay(); ++i)
        {
            OnFrame();
        }
        // Mesa compiles each shader variant on its first draw: two seconds of drawn play first.
        for (int i = 0; i < 120; ++i)
        {
            WholeFrame();
        }
    }
    ~DrawnGame()
    {
        m_runtime.reset();
        Orvane::ApplicationManager::ResetStatics();
        std::filesystem::remove_all(m_folder);
    }
    const std::string& error() const { return m_error; }
    bool InPlay() const
    {
        return Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InGame;
    }
    void OnFrame()
    {
        m_runtime->Frame(kFrame);
        Engine::Clock::Advance(kFrame);
    }
    void Clear()
    {
        m_context.BindFramebuffer();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    void World()
    {
        m_context.BindFramebuffer();
        m_renderer.RenderWorld(*m_runtime, Engine::GlRenderer::MainCamera(*m_runtime),
                               Engine::Time::seconds());
        glFinish();
    }
    void Canvas()
    {
        m_context.BindFramebuffer();
        m_renderer.RenderCanvas(*m_runtime);
        glFinish();
    }
    void WholeFrame()
    {
        ShowPreview(false);
        DrawWholeFrame();
    }
    void WholeFrameWithTarget()
    {
        ShowPreview(true);
        m_previewModel->transform().SetLocalEulerAngles(
            {0.0f, static_cast<float>(Engine::Time::frameIndex() % 360), 0.0f});
        DrawWholeFrame();
    }
    void Target512Only()
    {
        ShowPreview(true);
        m_renderer.RenderTargetCameras(*m_runtime, Engine::Time::seconds());
        glFinish();
    }
    void Snapshot128()
    {
        ShowPreview(false);
        m_renderer.Snapshot(*m_runtime, *PreviewCamera(), "bench-icon", 128, 128, Engine::Time::seconds());
        glFinish();
    }

private:
    void DrawWholeFrame()
    {
        OnFrame();
        m_context.BindFramebuffer();
        m_renderer.Render(*m_runtime, Engine::GlRenderer::MainCamera(*m_runtime), Engine::Time::seconds());
        glFinish();
    }
    Engine::Camera* PreviewCamera()
    {
        if (!m_preview)
        {
            MakePreview();
        }
        return m_previewCamera;
    }
    /// The preview stage far below the level on a layer of its own, and a raw image showing it.
    void MakePreview()
    {
        constexpr int kStageLayer = 30;
        m_preview = Engine::SceneObject::Create("BenchPreview");
        Engine::KeepAcrossSceneLoads(m_preview);
        m_preview->transform().SetPosition({0.0f, -500.0f, 0.0f});
        m_previewModel = Engine::SceneObject::Create("Model", &m_preview->transform());
        m_previewModel->SetLayer(kStageLayer);
        auto* hull = m_previewModel->Add<Engine::MeshRenderer>();
        hull->meshName = "Hull";
        hull->bounds = Engine::Vector3{1.0f, 0.6f, 2.0f};
        auto* stand = Engine::SceneObject::Create("Stand", &m_preview->transform());
        stand->SetLayer(kStageLayer);
        stand->transform().SetLocalPosition({0.0f, -1.2f, 0.0f});
        auto* disc = stand->Add<Engine::MeshRenderer>();
        disc->meshName = "Cylinder";
        disc->bounds = Engine::Vector3{2.5f, 0.2f, 2.5f};
        auto* cameraObject = Engine::SceneObject::Create("PreviewCamera", &m_preview->transform());
        cameraObject->transform().SetLocalPosition({0.0f, 2.0f, -7.0f});
        cameraObject->transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
        auto* camera = cameraObject->Add<Engine::Camera>();
        m_previewCamera = camera;
        camera->cullingMask = 1u << kStageLayer;
        camera->background = Engine::CameraBackground::SolidColor;
        camera->targetTexture = "bench-preview";
        camera->targetWidth = camera->targetHeight = 512;
        if (Engine::Canvas* canvas = m_runtime->FindFirst<Engine::Canvas>())
        {
            auto* element = Engine::SceneObject::Create("BenchPreviewImage", &canvas->transform());
            auto* rect = element->Add<Engine::RectTransform>();
            rect->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
            rect->size = {300.0f, 300.0f};
            element->Add<Engine::RawImage>()->texture = "bench-preview";
            m_previewImage = element;
        }
    }
    void ShowPreview(bool shown)
    {
        if (!m_preview)
        {
            MakePreview();
        }
        m_preview->SetActive(shown);
        if (m_previewImage)
        {
            m_previewImage->SetActive(shown);
        }
    }

    std::string m_folder, m_error;
    Engine::SceneObject* m_preview = nullptr;
    Engine::SceneObject* m_previewModel = nullptr;
    Engine::SceneObject* m_previewImage = nullptr;
    Engine::Camera* m_previewCamera = nullptr; // kept while its stage is switched off
    Engine::GlContext m_context;
    Engine::GlRenderer m_renderer;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

/// One game for all the measurements: booting it and warming the shaders up takes seconds.
DrawnGame& Game()
{
    static DrawnGame game;
    return game;
}

template <void (DrawnGame::*Step)()> void Measure(benchmark::State& state)
{
    DrawnGame& game = Game();
    if (!game.error().empty())
    {
        state.SkipWithError(("no GL context: " + game.error()).c_str());
        return;
    }
    for (auto _ : state)
    {
        (game.*Step)();
    }
    state.SetLabel(game.InPlay() ? "in play" : "not in play");
}

void BM_Render_ClearOnly(benchmark::State& state)
{
    Measure<&DrawnGame::Clear>(state);
}
void BM_Render_World(benchmark::State& state)
{
    Measure<&DrawnGame::World>(state);
}
void BM_Render_Canvas(benchmark::State& state)
{
    Measure<&DrawnGame::Canvas>(state);
}
void BM_Render_WholeFrame(benchmark::State& state)
{
    Measure<&DrawnGame::WholeFrame>(state);
}
BENCHMARK(BM_Render_ClearOnly)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Render_World)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Render_Canvas)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_Render_WholeFrameWithTarget512(benchmark::State& state)
{
    Measure<&DrawnGame::WholeFrameWithTarget>(state);
}
void BM_Render_Target512Only(benchmark::State& state)
{
    Measure<&DrawnGame::Target512Only>(state);
}
void BM_Render_Snapshot128(benchmark::State& state)
{
    Measure<&DrawnGame::Snapshot128>(state);
}
BENCHMARK(BM_Render_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Render_WholeFrameWithTarget512)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Render_Target512Only)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Render_Snapshot128)->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    Engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    OrvaneBench::BaselineReporter reporter("BM_Render_ClearOnly");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
