/*
 * Takes a program from its command line to its exit code. Run guards RunUnguarded, which parses
 * the options, makes the runtime, loads the script and prepares the session; Play then begins the
 * game and hands a back end the loop that plays the frames. Script commands are parsed when the
 * script is loaded but act later, through the session's runtime, so the game must register its
 * commands and options before Run. A normal end goes through QuitAsPlayer, and an exception during
 * play through QuitAfterFailure; m_playing tells whether there is still a game to quit. Both write
 * the state dump before the teardown and refresh part of it afterwards, through DumpSections.
 */
#include "engine/host/Host.h"

#include "engine/platform/Services.h"

#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessBackEnd.h"
#include "engine/host/ScreenCommands.h"
#include "engine/host/StopSignals.h"
#ifdef __EMSCRIPTEN__
#include "engine/host/web/WebBackEnd.h"
#else
#include "engine/host/WindowBackEnd.h"
#endif
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FrameHold.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/render/GlContext.h"
#include "engine/ui/TextField.h"
#include "engine/ui/PointerRouter.h"

#include <charconv>
#include <csignal>
#include <cmath>
#include <iostream>
#include <memory>

namespace Engine
{
namespace
{
// Accepts the text only when the whole of it is one finite number. from_chars skips no leading
// blanks and stops at the first character it cannot use, so "12px" leaves `end` at the 'p' and is
// refused, as is an empty text.
bool ParseFloat(const std::string& text, float& value)
{
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The isfinite test is needed because from_chars also reads "inf" and "nan" successfully.
    return status == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

/// Reads "touch down|move|up X Y": one finger, in screen pixels from the bottom left.
bool ParseTouch(const ScriptCommand& command, char& phase, Vector2& where, std::string& error)
{
    const auto& args = command.args;
    // The empty test comes first because args[0] does not exist for a bare "touch".
    const bool phaseKnown = !args.empty() && (args[0] == "down" || args[0] == "move" || args[0] == "up");
    // The count is checked before the numbers, so args[1] and args[2] are read only when there are
    // exactly three arguments.
    if (args.size() != 3 || !phaseKnown || !ParseFloat(args[1], where.x) || !ParseFloat(args[2], where.y))
    {
        error = "'touch' takes down, move or up, then X and Y in screen pixels";
        return false;
    }
    // The three accepted words differ in their first letter, so 'd', 'm' or 'u' is enough for the
    // touch action to tell them apart.
    phase = args[0][0];
    return true;
}

/// Reads "type TEXT...": the words, joined by single spaces, as typed into the focused text field.
ScriptAction ParseType(const ScriptCommand& command, std::string& error,
                       const std::function<Runtime&()>& runtime)
{
    // An empty action returned with `error` set is how the parsers here refuse a command; a
    // problem found only when the action runs is reported through `failure` and false instead.
    if (command.args.empty())
    {
        error = "'type' takes the text to type";
        return {};
    }
    std::string text = command.args[0];
    // Starts at the second word, since the first is already in `text`: the arguments "Ann" and
    // "Lee" become "Ann Lee". Extra spaces between words in the script cannot be restored from the
    // arguments.
    for (std::size_t i = 1; i < command.args.size(); ++i)
    {
        text += ' ' + command.args[i];
    }
    // Text and runtime getter are captured by value because the action runs long after this call
    // and its `command` are gone. The getter is called only then, and the focus is checked at that
    // moment, not when the script is loaded.
    return [text, runtime](std::string& failure)
    {
        TextEntry& entry = TextEntry::Of(runtime());
        if (!entry.IsTextWanted())
        {
            failure = "'type': no text field has the focus";
            return false;
        }
        entry.SendText(text);
        return true;
    };
}

/// Reads "key enter|backspace": the key pressed in the focused text field.
ScriptAction ParseKey(const ScriptCommand& command, std::string& error,
                      const std::function<Runtime&()>& runtime)
{
    if (command.args.size() != 1 || (command.args[0] != "enter" && command.args[0] != "backspace"))
    {
        error = "'key' takes enter or backspace";
        return {};
    }
    // Only two words get past the check above, so whatever is not "enter" is "backspace".
    const TextKey key = command.args[0] == "enter" ? TextKey::Enter : TextKey::Backspace;
    return [key, runtime](std::string& failure)
    {
        // SendKey itself reports whether a field took the key, so no separate focus check is made
        // as for "type".
        if (!TextEntry::Of(runtime()).SendKey(key))
        {
            failure = "'key': no text field has the focus";
            return false;
        }
        return true;
    };
}
} // namespace

// The --help text is headed by the program description the game registered before making the host.
Host::Host() : m_commandLine(Application::identity().description) {}
Host::~Host() = default;

// Keeps the parser until AddHostCommands copies it into the script during Run, so a command
// registered later is not known to the script. Registering a name again replaces the earlier
// parser.
void Host::RegisterCommand(const std::string& name, CommandParser parser)
{
    m_gameCommands[name] = std::move(parser);
}

// `timing` decides when the section is read for the exit dump: a Live one only before the
// teardown, an AfterTeardown one both before and after it. An AfterTeardown section must therefore
// be able to run once the scene is gone.
void Host::RegisterDumpSection(const std::string& name, std::function<nlohmann::json()> section,
                               DumpSectionTiming timing)
{
    m_dumpSections.push_back({name, std::move(section), timing});
}

// Must be called before Run, which parses the command line almost at once.
void Host::AddFlag(const std::string& name, const std::string& help, bool* target)
{
    m_commandLine.AddFlag(name, help, target);
}

void Host::AddOption(const std::string& name, const std::string& help, std::string* target)
{
    m_commandLine.AddOption(name, help, target);
}

// Fills the script's vocabulary with the game's commands and the host's own. RunUnguarded calls it
// before loading the script, so that the commands are known by then.
void Host::AddHostCommands()
{
    for (const auto& [name, parser] : m_gameCommands)
    {
        m_script.AddCommand(name, parser);
    }
    // Turns a plain function into a command parser: the outer lambda takes what to do, the middle
    // one refuses any arguments at load time, and the inner one does it at the scripted moment and
    // reports success. Each level copies `act`, since the level around it has returned by the time
    // it runs.
    auto noArguments = [](std::function<void()> act)
    {
        return [act](const ScriptCommand& command, std::string& error) -> ScriptAction
        {
            if (!ExpectArguments(command, 0, error))
            {
                return {};
            }
            return [act](std::string&)
            {
                act();
                return true;
            };
        };
    };
    m_script.AddCommand("pause", noArguments([this] { m_session.pause().Set(m_session.runtime(), true); }));
    m_script.AddCommand("resume", noArguments([this] { m_session.pause().Set(m_session.runtime(), false); }));
    m_script.AddCommand("offline", noArguments([] { Network::SetOverride(false); }));
    m_script.AddCommand("online", noArguments([] { Network::SetOverride(true); }));
    // The program dies on the spot, as a phone's system kills an app: no quit save, no dump. Tests use
    // it to stop the game at an exact moment of its clock, which a kill from outside cannot hit.
    m_script.AddCommand("kill", noArguments([] { std::raise(SIGKILL); }));
    m_script.AddCommand("dump",
                        [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                        {
                            if (!ExpectArguments(command, 1, error))
                            {
                                return {};
                            }
                            // The path is copied into the action because `command` does not
                            // outlive the parsing. The dump shows the state at the moment the
                            // action runs.
                            return [this, path = command.args[0]](std::string& failure)
                            { return WriteDump(m_session.runtime(), path, failure); };
                        });
    m_script.AddCommand("screenshot",
                        [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                        {
                            if (!ExpectArguments(command, 1, error))
                            {
                                return {};
                            }
                            return [this, path = command.args[0]](std::string& failure)
                            { return m_drawer.SaveScreenshot(m_session.runtime(), path, failure); };
                        });
    // The explicit Runtime& return type matters: without it the lambda would deduce a Runtime by
    // value, not the session's own.
    const std::function<Runtime&()> runtime = [this]() -> Runtime& { return m_session.runtime(); };
    m_script.AddCommand("type", [runtime](const ScriptCommand& command, std::string& error)
                        { return ParseType(command, error, runtime); });
    m_script.AddCommand("key", [runtime](const ScriptCommand& command, std::string& error)
                        { return ParseKey(command, error, runtime); });
    m_script.AddCommand("touch",
                        [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                        {
                            char phase = 0;
                            Vector2 where;
                            if (!ParseTouch(command, phase, where, error))
                            {
                                return {};
                            }
                            return [this, phase, where](std::string&)
                            {
                                // Down, move and up all use the same finger number, so that the
                                // router sees them as one continuing touch.
                                constexpr int kScriptFinger = 0;
                                PointerRouter& pointers = PointerRouter::Of(m_session.runtime());
                                if (phase == 'd')
                                {
                                    pointers.PointerDown(kScriptFinger, where);
                                }
                                else if (phase == 'm')
                                {
                                    pointers.PointerMove(kScriptFinger, where);
                                }
                                else
                                {
                                    pointers.PointerUp(kScriptFinger, where);
                                }
                                return true;
                            };
                        });
    // Key presses from the script go through PressKey, as the back end's do, so they also resume
    // held frames and reach the same handlers.
    AddScreenCommands(
        m_script, [this]() -> Runtime& { return m_session.runtime(); },
        [this](const std::string& key) { PressKey(key); });
}

// Returns the program's exit code. Content errors have a code of their own, so they are caught
// ahead of the general handlers; everything else that is thrown gives kRunFailedExitCode.
int Host::Run(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
              const std::string& firstScene)
{
    // Whatever escapes ends the run with a message; once the game runs, as a player quitting would.
    try
    {
        return RunUnguarded(argc, argv, setup, firstScene);
    }
    catch (const ContentError& contentError)
    {
        std::cerr << "Content error: " << contentError.what() << "\n";
        // Does nothing if the exception came before play began, so a failure during setup prints
        // its message and returns the code without a quit or a dump.
        QuitAfterFailure();
        return kContentErrorExitCode;
    }
    catch (const std::exception& failure)
    {
        std::cerr << "Error: " << failure.what() << "\n";
    }
    catch (...)
    {
        std::cerr << "Error: an exception that is not a std::exception\n";
    }
    QuitAfterFailure();
    return kRunFailedExitCode;
}

// Does the steps that can refuse a run, in the order they depend on each other. Arguments, script
// and session settings that cannot be used end with the usage exit code, a missing display with
// the run-failed one.
int Host::RunUnguarded(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
                       const std::string& firstScene)
{
    StopSignals::Install();
    // Parse gives -1 to go on. Help gives 0, which is also an answer to return, hence the test for
    // >= 0 rather than for non-zero.
    if (const int code = m_commandLine.Parse(argc, argv, m_options, std::cout, std::cerr); code >= 0)
    {
        return code;
    }
    // The screen, data folder, preferences and clock belong to the runtime: make it first.
    m_session.EnsureRuntime();
    Screen::SetSize(m_options.pictureWidth, m_options.pictureHeight);
    std::string error;
    AddHostCommands();
    if (!m_options.scriptPath.empty() && !m_script.Load(m_options.scriptPath, error))
    {
        std::cerr << error << "\n";
        return CommandLine::kUsageExitCode;
    }
    // Without a display the window would be drawn nowhere and the game would run unseen until stopped.
    if (!m_options.headless && !GlContext::HasDisplay())
    {
        std::cerr << "Cannot open the game's window: there is no display (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nRun with --headless to play without a window, or set "
                     "SDL_VIDEODRIVER=offscreen to draw into an invisible one.\n";
        return kRunFailedExitCode;
    }
    SessionSettings settings;
    settings.dataDir = m_options.dataDir;
    // Without --seed the seed is 1, not a random one, so runs that name none all start from the
    // same seed.
    settings.seed = m_options.seed.value_or(1u);
    settings.nowEpochSeconds = m_options.nowEpochSeconds;
    settings.store = m_options.store;
    // Headless runs are exactly repeatable: the UTC clock advances with the frames, not the wall.
    settings.drivenClock = m_options.headless;
    if (!m_session.Prepare(settings, error))
    {
        std::cerr << error << "\n";
        return CommandLine::kUsageExitCode;
    }
    return Play(setup, firstScene);
}

// Begins the game, lets a back end play it and quits it. Failures of the back end come back as
// false with a message and still take the full player's quit, so the save and dump steps run for
// them too.
int Host::Play(const std::function<void(Runtime&, const HostOptions&)>& setup, const std::string& firstScene)
{
    m_session.Begin(
        [&](Runtime& runtime)
        {
            // Only a player at a window gets a browser; headless runs record the links they were asked.
            UrlOpener::SetLaunchesBrowser(!m_options.headless);
            setup(runtime, m_options);
        },
        firstScene);
    // Set only once Begin has returned: an exception from Begin finds it false, and
    // QuitAfterFailure then leaves the session alone.
    m_playing = true;
    std::unique_ptr<HostBackEnd> backEnd;
#ifdef __EMSCRIPTEN__
    // In a page the browser drives the frames, headless or not.
    backEnd = std::make_unique<WebBackEnd>();
#else
    if (m_options.headless)
    {
        backEnd = std::make_unique<HeadlessBackEnd>();
    }
    else
    {
        backEnd = std::make_unique<WindowBackEnd>();
    }
#endif
    // The loop lends the back end the session, script, options and drawer, plus callbacks for key
    // presses, for ending the run and for the state as text. The ending callback does the same
    // quit and close as the code after Run and returns the exit code. It holds the back end as a
    // raw pointer, so it may be called only while `backEnd` exists.
    HostLoop loop{m_session,
                  m_script,
                  m_options,
                  m_drawer,
                  [this](const std::string& key) { PressKey(key); },
                  [this, running = backEnd.get()](bool ok, const std::string& error)
                  {
                      if (!ok)
                      {
                          std::cerr << error << "\n";
                      }
                      const int exitCode = QuitAsPlayer(ok ? 0 : kRunFailedExitCode);
                      running->Close();
                      return exitCode;
                  },
                  [this] {
                      // Bytes that are not UTF-8 are replaced, because dump() would otherwise
                      // throw on them.
                      return DumpState(m_session.runtime())
                          .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
                  }};
    int exitCode = 0;
    std::string error;
    if (!backEnd->Run(loop, error))
    {
        std::cerr << error << "\n";
        exitCode = kRunFailedExitCode;
    }
    // The quit comes before the back end is closed: it may still draw a screenshot, and it closes
    // the drawer itself.
    exitCode = QuitAsPlayer(exitCode);
    backEnd->Close();
    return exitCode;
}

// Ends the game in a fixed order: screenshot, quit message, dump, teardown, refreshed dump,
// drawer. A step that fails is reported and the rest still run. The first failure decides the
// code: 0 becomes kRunFailedExitCode, while a code that is already non-zero is kept.
int Host::QuitAsPlayer(int exitCode)
{
    // The picture is taken before quitting, which tears the scene down.
    std::string error;
    if (!m_options.screenshotPath.empty() &&
        !m_drawer.SaveScreenshot(m_session.runtime(), m_options.screenshotPath, error))
    {
        std::cerr << "Cannot write the screenshot: " << error << "\n";
        exitCode = exitCode != 0 ? exitCode : kRunFailedExitCode;
    }
    m_session.SendQuit();
    nlohmann::json dump;
    // `dumped` stays false when no dump was asked for or when writing it failed; in both cases the
    // rewrite after the teardown is skipped.
    const bool dumped = !m_options.dumpStatePath.empty() && WriteExitDump(dump, error);
    if (!m_options.dumpStatePath.empty() && !dumped)
    {
        std::cerr << "Cannot write the state dump: " << error << "\n";
        exitCode = exitCode != 0 ? exitCode : kRunFailedExitCode;
    }
    m_session.Shutdown();
    if (dumped && !RewriteExitDumpAfterTeardown(dump, error))
    {
        std::cerr << "Cannot write the state dump: " << error << "\n";
        exitCode = exitCode != 0 ? exitCode : kRunFailedExitCode;
    }
    m_drawer.Close();
    // Cleared only after the last step, so an exception from an earlier one still finds the game
    // playing and QuitAfterFailure goes through the quit again.
    m_playing = false;
    // A run ended by a stop signal reports it by the shell's convention, 128 plus the signal
    // number: SIGTERM, 15, gives 143. An error code from the run or from quitting takes
    // precedence.
    if (const int signalNumber = StopSignals::Received(); signalNumber != 0 && exitCode == 0)
    {
        exitCode = 128 + signalNumber;
    }
    return exitCode;
}

// Leaves the state in `dump` as well as in the file, because RewriteExitDumpAfterTeardown builds
// on it.
bool Host::WriteExitDump(nlohmann::json& dump, std::string& error) const
{
    // Written whole while the scene is up, so that a teardown that never ends still leaves a dump.
    dump = DumpState(m_session.runtime());
    return WriteDumpText(dump, m_options.dumpStatePath, error);
}

bool Host::RewriteExitDumpAfterTeardown(nlohmann::json& dump, std::string& error) const
{
    // Teardown may still credit and save (a screen handing over what it was counting): the sections of
    // what the game writes are read again, so that they hold what the files hold at exit.
    nlohmann::json late = DumpSections(m_session.runtime(), DumpSectionTiming::AfterTeardown);
    // With no AfterTeardown sections the file already holds everything, so it is not written a
    // second time.
    if (late.empty())
    {
        return true;
    }
    // Only the keys read again are replaced. The rest, such as the scene's name and the frame,
    // keep the values they had before the teardown.
    dump.update(late);
    return WriteDumpText(dump, m_options.dumpStatePath, error);
}

// The quit for a run that an exception ended. It follows QuitAsPlayer without the screenshot and
// the exit code, and catches what each stage throws, because it is called from Run's handlers,
// where nothing further out would catch it.
void Host::QuitAfterFailure()
{
    if (!m_playing)
    {
        return;
    }
    // Each step on its own: what fails (it may be what threw before) must not keep the rest from running.
    m_playing = false;
    try
    {
        m_session.SendQuit();
    }
    catch (...)
    {
        std::cerr << "The quit save may not be written.\n";
    }
    nlohmann::json dump;
    bool dumped = false;
    // Runs one dump step and turns both ways of failing, a false result and an exception, into a
    // message and false.
    const auto tryDumpStep = [](const std::function<bool(std::string&)>& step)
    {
        try
        {
            std::string error;
            if (step(error))
            {
                return true;
            }
            std::cerr << "Cannot write the state dump: " << error << "\n";
        }
        catch (const std::exception& failure)
        {
            std::cerr << "Cannot write the state dump: " << failure.what() << "\n";
        }
        catch (...)
        {
            std::cerr << "Cannot write the state dump.\n";
        }
        return false;
    };
    if (!m_options.dumpStatePath.empty())
    {
        dumped = tryDumpStep([&](std::string& error) { return WriteExitDump(dump, error); });
    }
    try
    {
        m_session.Shutdown();
        m_drawer.Close();
    }
    catch (...)
    {
    }
    // Without a complete first dump there is nothing to bring up to date.
    if (dumped)
    {
        tryDumpStep([&](std::string& error) { return RewriteExitDumpAfterTeardown(dump, error); });
    }
}

void Host::PressKey(const std::string& key)
{
    // While the game holds its frames (paused, waiting for the player) the first key resumes it and
    // does nothing else.
    if (FrameHold::TakeKey())
    {
        return;
    }
    // Keys without a handler are ignored. The second test covers a handler stored empty, since
    // calling an empty std::function throws.
    if (auto it = m_keyHandlers.find(key); it != m_keyHandlers.end() && it->second)
    {
        it->second();
    }
}

// The whole state: Live sections and the host's own entries first, then the AfterTeardown
// sections, which win where a name occurs in both.
nlohmann::json Host::DumpState(const Runtime& runtime) const
{
    nlohmann::json dump = DumpSections(runtime, DumpSectionTiming::Live);
    dump.update(DumpSections(runtime, DumpSectionTiming::AfterTeardown));
    return dump;
}

// Reads the registered sections of one timing. The host's own entries belong to Live alone, so an
// AfterTeardown read asks nothing of the scene and is empty when the game registered no such
// section.
nlohmann::json Host::DumpSections(const Runtime& runtime, DumpSectionTiming timing) const
{
    // Starts as an object rather than the default null, because update() in the callers throws
    // when it is given something that is not an object.
    nlohmann::json dump = nlohmann::json::object();
    for (const DumpSection& section : m_dumpSections)
    {
        if (section.timing == timing)
        {
            dump[section.name] = section.make();
        }
    }
    if (timing != DumpSectionTiming::Live)
    {
        return dump;
    }
    // The host's entries are written after the sections, so a Live section registered under one of
    // these names, "frame" for instance, is overwritten.
    dump["frame"] = Time::frameIndex();
    dump["time"] = Time::seconds();
    dump["realtime"] = Time::realSecondsSinceLaunch();
    dump["gameSpeed"] = Time::gameSpeed();
    // Between scenes there may be no active one; the name is then an empty string and the key is
    // still present.
    dump["scene"] = runtime.ActiveScene() ? runtime.ActiveScene()->name() : "";
    dump["paused"] = m_session.pause().paused();
    dump["online"] = Network::CurrentReachability() != Reachability::Offline;
    dump["preferences"] = StoredPreferences::ToJson();
    dump["store"] = {{"mode", Store::Mode() == StoreMode::Sandbox ? "sandbox" : "inert"},
                     {"initialized", Store::IsInitialized()},
                     {"busy", Store::IsBusy()},
                     {"owned", Store::OwnedProducts()}};
    // Made an array explicitly, so that a run without impulses dumps [] and not null; the same
    // holds for the sounds and the log below.
    nlohmann::json haptics = nlohmann::json::array();
    for (const HapticImpulse& impulse : Haptics::Recorded())
    {
        haptics.push_back({{"type", std::string(ToString(impulse.type))},
                           {"frame", impulse.frame},
                           {"realtime", impulse.realtime}});
    }
    dump["haptics"] = haptics;
    nlohmann::json sounds = nlohmann::json::array();
    for (const PlayedSound& sound : AudioDevice::Main().Played())
    {
        sounds.push_back({{"name", sound.name},
                          {"group", sound.group},
                          {"frame", sound.frame},
                          {"realtime", sound.realtime}});
    }
    dump["sounds"] = sounds;
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& line : Log::Tail())
    {
        // Any level other than error and warning is written as "info".
        const char* level = line.level == LogLevel::Error     ? "error"
                            : line.level == LogLevel::Warning ? "warning"
                                                              : "info";
        log.push_back({{"level", level}, {"text", line.text}});
    }
    dump["log"] = log;
    return dump;
}

bool Host::WriteDump(const Runtime& runtime, const std::string& path, std::string& error) const
{
    return WriteDumpText(DumpState(runtime), path, error);
}

// Shared by the script's "dump" command and both exit dumps, so all three files have the same
// form: indented by two spaces and ended by a newline. False comes with `error` filled in by the
// file writer.
bool Host::WriteDumpText(const nlohmann::json& dump, const std::string& path, std::string& error)
{
    // The log may hold bytes that are not UTF-8 (a file name, say): replace rather than fail.
    const std::string text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return WriteFileAtomically(path, text, &error);
}

} // namespace Engine
