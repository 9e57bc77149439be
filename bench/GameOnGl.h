#pragma once
// The real game booted headless on a GL context of its own (Mesa's software rasteriser where there is no
// GPU), for the benchmarks that time its pictures: one game frame at a time, and the parts of a picture,
// each ending with glFinish so that a time is the picture's, not the time to queue it.
//
//   OrvaneBench::GameOnGl game("menu", 540, 960);            // boots to the menu over the first level
//   game.WholeFrame();                                        // a game frame and its whole picture
//
// RunDrawnBenchmarks gives every such benchmark the same main: the offscreen video driver, the software
// rasteriser on the benchmark's thread, a quiet log, and the times as medians and ratios of a baseline
// measured in the same run (BaselineReporter.h).

#include "BaselineReporter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFile.h"
#include "game/data/SavedDatas.h"
#include "game/devtools/DevInput.h"
#include "game/scenes/Scenes.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace OrvaneBench
{

class GameOnGl
{
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// Boots the game in a fresh data folder; `adjust` may change the content first (keep one level...).
    /// The player has had today's daily offer, so no offer comes up over the menu.
    GameOnGl(const std::string& name, int width, int height,
             const std::function<void(Orvane::GameContent&)>& adjust = {})
    {
        std::string pattern = "/tmp/orvane-" + name + "-bench-XXXXXX";
        m_folder = mkdtemp(pattern.data());
        Orvane::SavedDatas saved;
        saved.lastDailyGiftDate = std::numeric_limits<std::uint32_t>::max();
        Orvane::WriteSaveFile(m_folder + "/product.sav", saved);
        // The data folder, preferences, clock and screen below belong to the runtime: make it first.
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Engine::Clock::SetDriven(true);
        std::string error;
        if (!m_context.Create(width, height, error) || !m_renderer.Initialize(error))
        {
            m_error = error;
            return;
        }
        Engine::Screen::SetSize(width, height);
        auto content = std::make_shared<Orvane::GameContent>(*Orvane::LoadGameContent());
        if (adjust)
        {
            adjust(*content);
        }
        Orvane::RegisterScenes(*m_runtime, content, Orvane::DevToolsInScenes());
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
    }
    ~GameOnGl()
    {
        m_runtime.reset();
        std::filesystem::remove_all(m_folder);
    }
    GameOnGl(const GameOnGl&) = delete;
    GameOnGl& operator=(const GameOnGl&) = delete;

    /// Why there is no GL picture ("" when there is one).
    const std::string& error() const { return m_error; }
    Engine::Runtime& runtime() { return *m_runtime; }
    Engine::GlRenderer& renderer() { return m_renderer; }

    /// One game frame, no picture.
    void Step()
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
    /// The world as the main camera sees it, no canvas.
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
    /// A game frame and its whole picture (render targets, world, canvas).
    void WholeFrame()
    {
        Step();
        m_context.BindFramebuffer();
        m_renderer.Render(*m_runtime, Engine::GlRenderer::MainCamera(*m_runtime), Engine::Time::seconds());
        glFinish();
    }

private:
    std::string m_folder, m_error;
    Engine::GlContext m_context;
    Engine::GlRenderer m_renderer;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

/// The main of a drawing benchmark: times reported against `baseline`, a benchmark of the same run.
inline int RunDrawnBenchmarks(int argc, char** argv, const char* baseline)
{
    PrepareDrawnBenchmarks();
    Engine::Log::SetEchoToStderr(false);
    return OrvaneBench::RunWithBaseline(argc, argv, baseline);
}

} // namespace OrvaneBench
