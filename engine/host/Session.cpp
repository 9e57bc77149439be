#include "engine/host/Session.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FrameHold.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoredPreferences.h"

#include <ctime>
#include <string>
#include <vector>

namespace Engine
{
namespace
{
// A folder, a named pipe or a device where the saved data belongs is refused before the game starts:
// reading it would wait on it or fail, and playing on would mean either throwing it away as damaged or
// saving nothing of the run. The player is told what is in the way and it is left untouched.
bool CheckDataFiles(StoreMode store, std::string& error)
{
    std::vector<std::string> names = Application::identity().dataFileNames;
    names.emplace_back(PreferenceFile::kFileName);
    if (store == StoreMode::Sandbox)
    {
        names.emplace_back(Store::kSandboxFileName);
    }
    for (const std::string& name : names)
    {
        std::string why;
        if (!IsRegularFileOrAbsent(DataFolder::FilePath(name), &why))
        {
            error = "Cannot use the data folder: " + why + ".\nMove it out of the way and start again; " +
                    "nothing in the data folder was changed.";
            return false;
        }
    }
    return true;
}
} // namespace

void PauseState::Set(Runtime& runtime, bool paused)
{
    if (paused != m_paused)
    {
        m_paused = paused;
        runtime.SendAppPause(paused);
        if (paused && FrameHold::IsHeld() && runtime.ActiveScene() != nullptr)
        {
            // The game put something up for the pause (a veil over the frozen world): one frame of no
            // time lays it out and draws it, so the picture left on screen shows it.
            runtime.Frame(0.0);
        }
    }
}

Session::Session() = default;
Session::~Session() = default;

Runtime& Session::EnsureRuntime()
{
    if (!m_runtime)
    {
        m_runtime = std::make_unique<Runtime>();
    }
    return *m_runtime;
}

bool Session::Prepare(const SessionSettings& settings, std::string& error)
{
    EnsureRuntime();
    if (!settings.dataDir.empty())
    {
        DataFolder::SetOverride(settings.dataDir);
    }
    if (!DataFolder::EnsureExists(&error))
    {
        error = "Cannot use the data folder: " + error;
        return false;
    }
    if (!CheckDataFiles(settings.store.mode, error))
    {
        return false;
    }
    StoredPreferences::Reset(DataFolder::Path());
    Random::Seed(settings.seed);
    Store::Configure(settings.store);
    if (settings.drivenClock)
    {
        Clock::SetDriven(true);
        Clock::SetDrivenNow(settings.nowEpochSeconds ? static_cast<double>(*settings.nowEpochSeconds)
                                                     : static_cast<double>(std::time(nullptr)));
    }
    else if (settings.nowEpochSeconds)
    {
        Clock::SetLaunchOverride(*settings.nowEpochSeconds);
    }
    return true;
}

void Session::Begin(const std::function<void(Runtime&)>& setup, const std::string& firstScene)
{
    EnsureRuntime();
    m_started = true;
    setup(*m_runtime);
    m_runtime->LoadScene(firstScene);
    m_runtime->FlushSceneLoad();
}

void Session::Step(double dtSeconds)
{
    if (m_pause.paused())
    {
        m_runtime->AdvanceRealTime(dtSeconds); // a suspended game runs no frames, but time goes on
    }
    else if (FrameHold::IsHeld())
    {
        // Back in the foreground but held by the game: frames of no time, drawn and taking taps.
        m_runtime->Frame(0.0);
        m_runtime->AdvanceRealTime(dtSeconds);
    }
    else
    {
        m_runtime->Frame(dtSeconds);
    }
    Clock::Advance(dtSeconds);
}

void Session::SendQuit()
{
    if (m_runtime && !m_quitSent)
    {
        // Raised before the call, so a quit handler that comes back here sends no second quit.
        m_quitSent = true;
        m_runtime->SendAppQuit();
    }
}

void Session::Shutdown()
{
    if (m_runtime)
    {
        m_runtime->Shutdown();
    }
}

} // namespace Engine
