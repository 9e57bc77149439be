#pragma once
// One run of the game: the platform pointed at its data folder, seed and clock, the runtime with its
// first scene, and the one pause state both loops share. A headless loop steps it by fixed frames;
// tools such as the level check drive it the same way.
//
//   Engine::Session session;
//   if (!session.Prepare({folder, 7u, 1766448000}, error)) { ... }
//   session.Begin([](Engine::Runtime& runtime) { RegisterScenes(runtime); }, "InitScene");
//   for (int i = 0; i < 600; ++i) { session.Step(1.0 / 60.0); }
//   session.runtime().SendAppQuit();

#include "engine/platform/Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{

class Runtime;

/// Where a session keeps its files and how its clocks and random source start.
struct SessionSettings
{
    /// The data folder (save file, preferences); empty for the default one.
    std::string dataDir;
    std::uint32_t seed = 1u;
    /// The UTC launch time; the wall clock's when empty.
    std::optional<std::int64_t> nowEpochSeconds;
    /// True for fixed-step runs: the UTC clock advances with the frames, so runs repeat exactly.
    bool drivenClock = true;
    /// Which store answers the game's purchases.
    StoreSettings store;
};

/// Whether the game is suspended, as after a focus loss or a scripted pause; one state for every cause.
class PauseState
{
public:
    /// True while the game is suspended.
    bool paused() const { return m_paused; }
    /// Suspends or resumes; the game hears of it (OnAppPause) only when the state changes. When the game
    /// holds its frames on hearing of a suspension (FrameHold), one frame of no time is run at once so
    /// that what it put up is drawn.
    void Set(Runtime& runtime, bool paused);

private:
    bool m_paused = false;
};

/// A run of the game.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The session's runtime, made on first call: the screen, data folder, preferences and clock set
    /// up before Begin belong to it.
    Runtime& EnsureRuntime();
    /// Points the data folder, the preferences, the random source and the UTC clock of the runtime at
    /// `settings`; false with `error` set when the data folder cannot be made.
    bool Prepare(const SessionSettings& settings, std::string& error);
    /// Makes the runtime if needed, lets `setup` register the scenes, and loads `firstScene` before any
    /// frame. Content errors thrown by `setup` or the load pass through; the runtime then stays for Quit.
    void Begin(const std::function<void(Runtime&)>& setup, const std::string& firstScene);
    /// The runtime; only after Begin.
    Runtime& runtime() { return *m_runtime; }
    const Runtime& runtime() const { return *m_runtime; }
    /// True once Begin has run.
    bool started() const { return m_started; }
    /// The pause state every loop and script command of this session shares.
    PauseState& pause() { return m_pause; }
    const PauseState& pause() const { return m_pause; }

    /// One tick of `dtSeconds`, for every loop (headless, window, tools): a frame of the game, or only
    /// real time while paused, or a frame of no time while the game holds its frames (FrameHold); the
    /// driven UTC clock advances either way.
    void Step(double dtSeconds);
    /// Tells the game it quits (it saves), once; later calls do nothing.
    void SendQuit();
    /// Tears the scenes down; the runtime stays readable.
    void Shutdown();

private:
    std::unique_ptr<Runtime> m_runtime;
    bool m_started = false;
    PauseState m_pause;
    bool m_quitSent = false;
};

} // namespace Engine
