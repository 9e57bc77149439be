// The cost of drawing a typical level of the real game headless at 540x960 on this machine's GL
// (Mesa's software rasteriser where there is no GPU): a frame that only clears the picture (the
// baseline), the world alone (sky, water, meshes, particles, the grade), the canvas alone, and the
// whole frame (game update, world and canvas); the whole frame again with a live 512x512 render target
// (a preview stage: a hull turning on a stand, its own camera and see-through background, shown by a
// raw image) and that target drawn alone; one 128x128 snapshot as icons are drawn at start. Every
// measurement ends with glFinish, so the time is the picture's, not the time to queue it. Target: the
// whole frame under 16 ms.

#include "GameOnGl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>

namespace
{
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr std::size_t kLevelIndex = 4; // level_05: islands, pickups and a home boat, nothing extreme

/// The game on one of its shipped levels, in play with the bot steering, and a GL picture of it.
class DrawnGame : public OrvaneBench::GameOnGl
{
public:
    DrawnGame()
        : GameOnGl("render", kWidth, kHeight,
                   [](Orvane::GameContent& content)
                   {
                       const std::size_t index = std::min(kLevelIndex, content.levels.size() - 1);
                       content.levels = {content.levels[index]};
                       content.assets.gameLevels = {content.assets.gameLevels[index]};
                   })
    {
        if (!error().empty())
        {
            return;
        }
        Orvane::DevInput::Current().autoplay = true;
        Orvane::DevInput::Current().startRequested = true;
        for (int i = 0; i < 300 && !InPlay(); ++i)
        {
            Step();
        }
        // Mesa compiles each shader variant on its first draw: two seconds of drawn play first.
        for (int i = 0; i < 120; ++i)
        {
            WholeFrame();
        }
    }
    bool InPlay() const
    {
        return Orvane::GameManager::Instance() &&
               Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InGame;
    }
    void PlainFrame()
    {
        ShowPreview(false);
        WholeFrame();
    }
    void WholeFrameWithTarget()
    {
        ShowPreview(true);
        m_previewModel->transform().SetLocalAnglesDegrees(
            {0.0f, static_cast<float>(Engine::Time::frameIndex() % 360), 0.0f});
        WholeFrame();
    }
    void Target512Only()
    {
        ShowPreview(true);
        renderer().RenderTargetCameras(runtime(), Engine::Time::seconds());
        glFinish();
    }
    void Snapshot128()
    {
        ShowPreview(false);
        renderer().Snapshot(runtime(), *PreviewCamera(), "bench-icon", 128, 128, Engine::Time::seconds());
        glFinish();
    }

private:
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
        cameraObject->transform().SetLocalAnglesDegrees({15.0f, 0.0f, 0.0f});
        auto* camera = cameraObject->Add<Engine::Camera>();
        m_previewCamera = camera;
        camera->seenLayers = 1u << kStageLayer;
        camera->backdrop = Engine::CameraBackdrop::Flat;
        camera->pictureName = "bench-preview";
        camera->pictureWidth = camera->pictureHeight = 512;
        if (Engine::Canvas* canvas = runtime().FindFirst<Engine::Canvas>())
        {
            auto* element = Engine::SceneObject::Create("BenchPreviewImage", &canvas->transform());
            auto* rect = element->Add<Engine::RectTransform>();
            rect->SetScreenPosition({kWidth / 2.0f, kHeight / 2.0f});
            rect->size = {300.0f, 300.0f};
            element->Add<Engine::TextureImage>()->texture = "bench-preview";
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

    Engine::SceneObject* m_preview = nullptr;
    Engine::SceneObject* m_previewModel = nullptr;
    Engine::SceneObject* m_previewImage = nullptr;
    Engine::Camera* m_previewCamera = nullptr; // kept while its stage is switched off
};

/// One game for all the measurements: booting it and warming the shaders up takes seconds.
DrawnGame& Game()
{
    static DrawnGame game;
    return game;
}

template <auto Step> void Measure(benchmark::State& state)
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
    Measure<&DrawnGame::PlainFrame>(state);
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
    return OrvaneBench::RunDrawnBenchmarks(argc, argv, "BM_Render_ClearOnly");
}
