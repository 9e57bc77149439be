#include "engine/host/Host.h"

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/Screenshot.h"
#include "engine/host/WindowInput.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/ui/PointerRouter.h"

#include <SDL2/SDL.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace Engine
{
namespace
{
const char* const kHostCommands[] = {"pause", "resume", "offline", "online", "dump", "screenshot", "touch", "quit"};

bool ParseFloat(const std::string& text, float& value)
{
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ExpectArgs(const ScriptCommand& command, std::size_t count, std::string& error)
{
    if (command.args.size() == count)
    {
        return true;
    }
    error = "'" + command.name + "' takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
    return false;
}
} // namespace

Host::Host() = default;
Host::~Host() = default;

void Host::RegisterCommand(const std::string& name, CommandHandler handler) { m_commands[name] = std::move(handler); }

void Host::RegisterDumpSection(const std::string& name, std::function<nlohmann::json()> section)
{
    m_dumpSections.emplace_back(name, std::move(section));
}

void Host::AddFlag(const std::string& name, const std::string& help, bool* target)
{
    m_flags.push_back({name, help, target});
}

void Host::AddOption(const std::string& name, const std::string& help, std::string* target)
{
    m_extraOptions.push_back({name, help, target});
}

int Host::Run(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
              const std::string& firstScene)
{
    CLI::App app{"Orvane: steer the rescue boat, bring the survivors home."};
    app.add_flag("--headless", m_options.headless, "Run without a window; frames advance by --dt");
    app.add_option("--dt", m_options.dtSeconds, "Seconds per headless frame (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_option("--frames", m_options.frames, "Stop after N frames, then quit as a player would")
        ->check(CLI::PositiveNumber);
    app.add_option("--seconds", m_options.seconds, "Stop after S seconds, then quit as a player would")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", m_options.dataDir, "Folder of the save file and the preferences");
    app.add_option("--seed", m_options.seed, "Seed of the random source");
    app.add_option("--now", m_options.nowEpochSeconds, "Launch time as UTC seconds since 1970")
        ->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(4294967295LL)));
    app.add_option("--script", m_options.scriptPath, "Timed input: lines of 'at SECONDS COMMAND ARGS...'")
        ->check(CLI::ExistingFile);
    app.add_option("--dump-state", m_options.dumpStatePath, "Write the state of the run as JSON at exit");
    app.add_option("--screenshot", m_options.screenshotPath, "Write a PNG of the last frame at exit");
    std::string sizeText;
    app.add_option("--size", sizeText, "Picture and screen size in pixels, WIDTHxHEIGHT (default 540x960)");
    for (Flag& flag : m_flags)
    {
        app.add_flag(flag.name, *flag.target, flag.help);
    }
    for (Option& option : m_extraOptions)
    {
        app.add_option(option.name, *option.target, option.help);
    }
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        return app.exit(error);
    }

    if (m_options.headless && !m_options.frames && !m_options.seconds && m_options.scriptPath.empty())
    {
        std::cerr << "--headless needs --frames, --seconds or a --script that quits.\n";
        return 2;
    }
    std::string error;
    if (!sizeText.empty() &&
        !ParsePictureSize(sizeText, m_options.pictureWidth, m_options.pictureHeight, error))
    {
        std::cerr << error << "\n";
        return 2;
    }
    // The screen, data folder, preferences and clock below belong to the runtime: make it first.
    Runtime runtime;
    Screen::SetSize(m_options.pictureWidth, m_options.pictureHeight);
    if (!LoadScript(error))
    {
        std::cerr << error << "\n";
        return 2;
    }
    if (!m_options.dataDir.empty())
    {
        DataFolder::SetOverride(m_options.dataDir);
    }
    if (!DataFolder::EnsureExists(&error))
    {
        std::cerr << "Cannot use the data folder: " << error << "\n";
        return 2;
    }
    StoredPreferences::Reset(DataFolder::Path());
    Random::Seed(m_options.seed.value_or(1u));
    if (m_options.headless)
    {
        // Headless runs are exactly repeatable: the UTC clock advances with the frames, not the wall.
        Clock::SetDriven(true);
        Clock::SetDrivenNow(m_options.nowEpochSeconds ? static_cast<double>(*m_options.nowEpochSeconds)
                                                      : static_cast<double>(std::time(nullptr)));
    }
    else if (m_options.nowEpochSeconds)
    {
        Clock::SetLaunchOverride(*m_options.nowEpochSeconds);
    }

    try
    {
        setup(runtime, m_options);
        runtime.LoadScene(firstScene);
        runtime.FlushSceneLoad();
        if (!m_options.headless)
        {
            const int code = RunWindow(runtime);
            m_renderer.reset();
            m_gl.reset();
            return code;
        }
        StartDrawing(runtime);
        const int code = RunHeadless(runtime);
        m_renderer.reset();
        m_gl.reset();
        return code;
    }
    catch (const ContentError& contentError)
    {
        std::cerr << "Content error: " << contentError.what() << "\n";
        return 3;
    }
}

bool Host::LoadScript(std::string& error)
{
    if (m_options.scriptPath.empty())
    {
        return true;
    }
    std::string text;
    if (!ReadFileLimited(m_options.scriptPath, 4u << 20, text, &error))
    {
        return false;
    }
    auto known = [this](const std::string& name) {
        for (const char* own : kHostCommands)
        {
            if (name == own)
            {
                return true;
            }
        }
        return m_commands.count(name) != 0;
    };
    return ParseScript(text, m_options.scriptPath, known, m_script, error);
}

int Host::RunHeadless(Runtime& runtime)
{
    const double dt = m_options.dtSeconds;
    const long long frameLimit =
        m_options.frames ? *m_options.frames
                         : (m_options.seconds ? static_cast<long long>(std::ceil(*m_options.seconds / dt - 1e-9)) : -1);
    std::size_t next = 0;
    double hostTime = 0.0;
    for (long long tick = 0; frameLimit < 0 || tick < frameLimit; ++tick)
    {
        bool quit = false;
        while (next < m_script.size() && m_script[next].atSeconds <= hostTime + 1e-9)
        {
            const ScriptCommand& command = m_script[next++];
            std::string error;
            if (command.name == "quit")
            {
                quit = true;
                break;
            }
            if (!Execute(runtime, command, error))
            {
                std::cerr << m_options.scriptPath << ":" << command.line << ": " << error << "\n";
                return 2;
            }
        }
        if (quit)
        {
            break;
        }
        if (m_paused)
        {
            runtime.AdvanceRealTime(dt); // a suspended game runs no frames, but time goes on
        }
        else
        {
            runtime.Frame(dt);
        }
        Clock::Advance(dt);
        hostTime += dt;
        if (runtime.QuitRequested())
        {
            break;
        }
    }
    // The picture is taken before quitting, which tears the scene down.
    int code = 0;
    if (!m_options.screenshotPath.empty())
    {
        std::string error;
        if (!SaveScreenshot(runtime, m_options.screenshotPath, error))
        {
            std::cerr << "Cannot write the screenshot: " << error << "\n";
            code = 1;
        }
    }
    QuitAsPlayer(runtime);
    return code;
}

void Host::PressKey(const std::string& key)
{
    if (auto it = m_keyHandlers.find(key); it != m_keyHandlers.end() && it->second)
    {
        it->second();
    }
}

int Host::RunWindow(Runtime& runtime)
{
    std::string error;
    auto context = std::make_unique<GlContext>();
    auto renderer = std::make_unique<GlRenderer>();
    if (!context->Create(m_options.pictureWidth, m_options.pictureHeight, error, true) ||
        !renderer->Initialize(error))
    {
        std::cerr << "Cannot open the game's window: " << error << "\n(--headless runs without one.)\n";
        return 1;
    }
    m_gl = std::move(context);
    m_renderer = std::move(renderer);
    runtime.onRender.AddOwned(nullptr, [this, &runtime] { DrawFrame(runtime); });
    AudioDevice::Main().Open(); // without a sound device the game plays silently

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto started = last;
    WindowInput input(runtime, [this](const std::string& key) { PressKey(key); });
    bool paused = false;
    std::size_t nextCommand = 0;
    int exitCode = 0;
    for (;;)
    {
        SDL_Event event;
        bool quit = false;
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(m_gl->window(), &windowWidth, &windowHeight);
        const Vector2 windowSize{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
        const Vector2 drawableSize{static_cast<float>(m_gl->width()), static_cast<float>(m_gl->height())};
        while (SDL_PollEvent(&event))
        {
            if (event.type == SDL_QUIT)
            {
                quit = true;
            }
            else if (event.type != SDL_WINDOWEVENT)
            {
                input.Handle(event, windowSize, drawableSize);
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            {
                // Keys and fingers lifted while away are never reported: let go of them all now.
                input.ReleaseAll();
                if (!paused)
                {
                    paused = true;
                    runtime.SendAppPause(true);
                }
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
            {
                if (paused)
                {
                    paused = false;
                    runtime.SendAppPause(false);
                }
            }
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                int width = 0, height = 0;
                SDL_GL_GetDrawableSize(m_gl->window(), &width, &height);
                if (m_gl->Resize(width, height))
                {
                    Screen::SetSize(width, height);
                }
            }
        }
        input.UpdateAxes();
        // A script plays in a window too, timed by the wall clock: the same flows as headless, on screen.
        const double sinceStart = std::chrono::duration<double>(Clock::now() - started).count();
        while (!quit && nextCommand < m_script.size() && m_script[nextCommand].atSeconds <= sinceStart)
        {
            const ScriptCommand& command = m_script[nextCommand++];
            std::string commandError;
            if (command.name == "quit")
            {
                quit = true;
            }
            else if (!Execute(runtime, command, commandError))
            {
                std::cerr << m_options.scriptPath << ":" << command.line << ": " << commandError << "\n";
                exitCode = 2;
                quit = true;
            }
        }
        if (quit)
        {
            break;
        }

        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        if (paused)
        {
            runtime.AdvanceRealTime(elapsed); // a suspended game runs no frames, but time goes on
            SDL_Delay(50);
            continue;
        }
        runtime.Frame(std::min(elapsed, 0.1));
        m_gl->Present();
        if (runtime.QuitRequested())
        {
            break;
        }
        if (m_options.seconds && std::chrono::duration<double>(now - started).count() >= *m_options.seconds)
        {
            break;
        }
        // Vertical sync paces the loop where the display offers it; elsewhere wait out the frame.
        const double frame = 1.0 / std::max(1, Application::targetFrameRate());
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < frame)
        {
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
        }
    }
    if (!m_options.screenshotPath.empty())
    {
        if (!SaveScreenshot(runtime, m_options.screenshotPath, error))
        {
            std::cerr << "Cannot write the screenshot: " << error << "\n";
            exitCode = exitCode ? exitCode : 1;
        }
    }
    QuitAsPlayer(runtime);
    AudioDevice::Main().Close();
    return exitCode;
}

bool Host::WantsPictures() const
{
    if (!m_options.screenshotPath.empty())
    {
        return true;
    }
    for (const ScriptCommand& command : m_script)
    {
        if (command.name == "screenshot")
        {
            return true;
        }
    }
    return false;
}

void Host::StartDrawing(Runtime& runtime)
{
    // Headless runs that take no picture skip GL entirely: they stay fast and need no GL at all.
    if (!WantsPictures())
    {
        return;
    }
    std::string error;
    auto context = std::make_unique<GlContext>();
    auto renderer = std::make_unique<GlRenderer>();
    if (!context->Create(m_options.pictureWidth, m_options.pictureHeight, error) || !renderer->Initialize(error))
    {
        Log::Warning("No picture will be drawn: " + error);
        return;
    }
    m_gl = std::move(context);
    m_renderer = std::move(renderer);
    runtime.onRender.AddOwned(nullptr, [this, &runtime] { DrawFrame(runtime); });
}

void Host::DrawFrame(const Runtime& runtime)
{
    if (!m_renderer)
    {
        return;
    }
    m_gl->BindFramebuffer();
    m_renderer->Render(runtime, GlRenderer::MainCamera(runtime), Time::seconds());
    m_frameDrawn = true;
}

bool Host::SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error)
{
    if (!m_renderer)
    {
        error = "there is no GL context to draw with";
        return false;
    }
    if (!m_frameDrawn)
    {
        DrawFrame(runtime);
    }
    return WritePng(path, m_gl->width(), m_gl->height(), m_gl->ReadPixels(), error);
}

void Host::QuitAsPlayer(Runtime& runtime)
{
    runtime.SendAppQuit();
    if (!m_options.dumpStatePath.empty())
    {
        std::string error;
        if (!WriteDump(runtime, m_options.dumpStatePath, error))
        {
            std::cerr << "Cannot write the state dump: " << error << "\n";
        }
    }
    runtime.Shutdown();
}

bool Host::Execute(Runtime& runtime, const ScriptCommand& command, std::string& error)
{
    const std::string& name = command.name;
    if (name == "pause" || name == "resume")
    {
        if (!ExpectArgs(command, 0, error))
        {
            return false;
        }
        const bool pause = name == "pause";
        if (pause != m_paused)
        {
            m_paused = pause;
            runtime.SendAppPause(pause);
        }
        return true;
    }
    if (name == "offline" || name == "online")
    {
        if (!ExpectArgs(command, 0, error))
        {
            return false;
        }
        Network::SetOverride(name == "online");
        return true;
    }
    if (name == "screenshot")
    {
        return ExpectArgs(command, 1, error) && SaveScreenshot(runtime, command.args[0], error);
    }
    if (name == "touch")
    {
        return Touch(runtime, command, error);
    }
    if (name == "dump")
    {
        return ExpectArgs(command, 1, error) && WriteDump(runtime, command.args[0], error);
    }
    auto it = m_commands.find(name);
    if (it == m_commands.end())
    {
        error = "unknown command '" + name + "'";
        return false;
    }
    return it->second(command, error);
}

bool Host::Touch(Runtime& runtime, const ScriptCommand& command, std::string& error)
{
    // "touch down|move|up X Y": one finger, in screen pixels from the bottom left.
    const auto& args = command.args;
    Vector2 where;
    const bool phaseKnown = !args.empty() && (args[0] == "down" || args[0] == "move" || args[0] == "up");
    if (args.size() != 3 || !phaseKnown || !ParseFloat(args[1], where.x) || !ParseFloat(args[2], where.y))
    {
        error = "'touch' takes down, move or up, then X and Y in screen pixels";
        return false;
    }
    constexpr int kScriptFinger = 0;
    PointerRouter& pointers = PointerRouter::Of(runtime);
    if (args[0] == "down")
    {
        pointers.PointerDown(kScriptFinger, where);
    }
    else if (args[0] == "move")
    {
        pointers.PointerMove(kScriptFinger, where);
    }
    else
    {
        pointers.PointerUp(kScriptFinger, where);
    }
    return true;
}

nlohmann::json Host::DumpState(const Runtime& runtime) const
{
    nlohmann::json dump = nlohmann::json::object();
    dump["frame"] = Time::frameIndex();
    dump["time"] = Time::seconds();
    dump["realtime"] = Time::realSecondsSinceLaunch();
    dump["timeScale"] = Time::timeScale();
    dump["scene"] = runtime.ActiveScene() ? runtime.ActiveScene()->name() : "";
    dump["paused"] = m_paused;
    dump["online"] = Network::CurrentReachability() != Reachability::Offline;
    for (const auto& [section, make] : m_dumpSections)
    {
        dump[section] = make();
    }
    dump["preferences"] = StoredPreferences::ToJson();
    nlohmann::json haptics = nlohmann::json::array();
    for (const HapticImpulse& impulse : Haptics::Recorded())
    {
        haptics.push_back({{"type", std::string(ToString(impulse.type))}, {"frame", impulse.frame}, {"realtime", impulse.realtime}});
    }
    dump["haptics"] = haptics;
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& line : Log::Tail())
    {
        const char* level = line.level == LogLevel::Error ? "error" : line.level == LogLevel::Warning ? "warning" : "info";
        log.push_back({{"level", level}, {"text", line.text}});
    }
    dump["log"] = log;
    return dump;
}

bool Host::WriteDump(const Runtime& runtime, const std::string& path, std::string& error) const
{
    // The log may hold bytes that are not UTF-8 (a file name, say): replace rather than fail.
    const std::string text =
        DumpState(runtime).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return WriteFileAtomically(path, text, &error);
}

} // namespace Engine
