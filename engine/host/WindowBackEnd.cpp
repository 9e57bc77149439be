#include "engine/host/WindowBackEnd.h"

#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/host/CommandLine.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/Session.h"
#include "engine/host/StopSignals.h"
#include "engine/host/detail/WindowInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace Engine
{
namespace
{
/// Takes the window's pending events; true when the window was closed.
bool PollWindow(GlContext& gl, WindowInput& input, Session& session)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(gl.window(), &windowWidth, &windowHeight);
    const Vector2 windowSize{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    const Vector2 drawableSize{static_cast<float>(gl.width()), static_cast<float>(gl.height())};
    bool closed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
        {
            closed = true;
        }
        else if (event.type != SDL_WINDOWEVENT)
        {
            input.Handle(event, windowSize, drawableSize);
        }
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        {
            // Keys and fingers lifted while away are never reported: let go of them all now.
            input.ReleaseAll();
            const bool wasPaused = session.pause().paused();
            session.pause().Set(session.runtime(), true);
            if (!wasPaused)
            {
                gl.Present(); // what the game put up for the pause stays on screen while away
            }
        }
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED)
        {
            session.pause().Set(session.runtime(), false);
        }
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(gl.window(), &width, &height);
            if (gl.Resize(width, height))
            {
                Screen::SetSize(width, height);
            }
        }
    }
    return closed;
}
} // namespace

bool WindowBackEnd::Run(HostLoop& loop, std::string& error)
{
    const HostOptions& options = loop.options;
    Session& session = loop.session;
    Runtime& runtime = session.runtime();
    std::string glError;
    if (!loop.drawer.Open(runtime, options.pictureWidth, options.pictureHeight, true, glError))
    {
        error = "Cannot open the game's window: " + glError + "\n(--headless runs without one.)";
        return false;
    }
    GlContext& gl = *loop.drawer.context();
    AudioDevice::Main().Open(); // without a sound device the game plays silently
    m_audioOpen = true;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // The time the game has been given, frame by frame (at most a tenth of a second a frame): scripts
    // and --seconds run on it, so a flow plays the same on a busy machine as on an idle one, and the
    // same as headless.
    double hostTime = 0.0;
    WindowInput input(runtime, loop.pressKey);
    long long framesRun = 0;
    for (;;)
    {
        if (PollWindow(gl, input, session) || StopSignals::Received() != 0)
        {
            return true;
        }
        input.UpdateAxes();
        input.FollowTextFocus();
        // A script plays in a window too: the same flows as headless, on screen.
        switch (loop.script.RunDue(hostTime, error))
        {
        case ScriptPlayer::Progress::Quit:
            return true;
        case ScriptPlayer::Progress::Failed:
            return false;
        case ScriptPlayer::Progress::Playing:
            break;
        }

        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        const bool timeUp = options.seconds && hostTime >= *options.seconds;
        if (session.pause().paused())
        {
            if (timeUp)
            {
                return true;
            }
            session.Step(elapsed); // the session's tick: a suspended game runs no frames, but time goes on
            hostTime += elapsed;
            SDL_Delay(50);
            continue;
        }
        const double step = std::min(elapsed, 0.1);
        session.Step(step);
        hostTime += step;
        gl.Present();
        ++framesRun;
        if (runtime.QuitRequested() || timeUp || (options.frames && framesRun >= *options.frames))
        {
            return true;
        }
        // Vertical sync paces the loop where the display offers it; elsewhere wait out the frame.
        const double frame = 1.0 / std::max(1, Application::targetFrameRate());
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < frame)
        {
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
        }
    }
}

void WindowBackEnd::Close()
{
    if (m_audioOpen)
    {
        AudioDevice::Main().Close();
        m_audioOpen = false;
    }
}

} // namespace Engine
