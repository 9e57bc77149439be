#pragma once
// Services the game expects from a phone platform that here connect to nothing and answer at once.
// Each records what it was asked, so tests and the state dump can see it.
//
//   Engine::Analytics::Initialize();
//   Engine::Social::Initialize([](bool ok) { Engine::Log::Info(ok ? "social ready" : "social failed"); });
//   const auto id = Engine::RemoteSettings::AddUpdatedListener([] { config.Reload(); });
//   Engine::UrlOpener::Open("https://example.org/privacy");
//
// Each runtime has its own state of every service (a new runtime starts from defaults; with no runtime
// alive, one process-wide state); main thread only. Reset() puts the current one back to defaults.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Analytics: events are kept in memory, nothing leaves the device.
class Analytics
{
public:
    /// Marks the service initialised.
    static void Initialize();
    /// True after Initialize.
    static bool IsInitialized();
    /// Records an event by name (whether or not initialised).
    static void LogEvent(std::string_view name);
    /// The events logged, oldest first.
    static const std::vector<std::string>& Events();
    /// Not initialised, no events (tests).
    static void Reset();
};

/// Social sign-in and activation reports.
class Social
{
public:
    /// Signs in at once: calls `onDone(true)` before returning (when set).
    static void Initialize(std::function<void(bool)> onDone);
    /// True after Initialize.
    static bool IsAuthenticated();
    /// Records one app activation.
    static void ReportAppActivation();
    /// Activations reported.
    static std::size_t AppActivationCount();
    /// Signed out, no activations (tests).
    static void Reset();
};

/// Remote settings: listeners for an update that, with no server, only tests raise.
class RemoteSettings
{
public:
    /// Identifies a listener for removal; 0 is never used.
    using ListenerId = std::uint64_t;

    /// Adds a listener called on every RaiseUpdated(); returns its id.
    static ListenerId AddUpdatedListener(std::function<void()> listener);
    /// Removes the listener; false when the id is unknown. Safe from inside a listener.
    static bool RemoveUpdatedListener(ListenerId id);
    /// Calls the listeners in the order added. Listeners added during the call first run on the next
    /// one; listeners removed during the call are not called any more.
    static void RaiseUpdated();
    /// Listeners currently added.
    static std::size_t ListenerCount();
    /// No listeners; ids start again from 1 (tests).
    static void Reset();
};

/// Settings of the rating prompt, as authored.
struct RatingPromptSettings
{
    int minimumCustomEventCount = 0;    ///< custom events needed before a prompt may show
    float postponeCooldownHours = 0.0f; ///< wait after the player postpones
    float delayAfterLaunchHours = 0.0f; ///< wait after the first launch
};

/// What the player answered when asked to rate the game.
enum class RatingAnswer
{
    Rate,    ///< yes: a review is requested
    Decline, ///< no, not this game
    Later    ///< not now
};

/// The in-app rating prompt. The game supplies the face that asks; a review request is recorded and no
/// store sheet appears.
class RatingPrompt
{
public:
    /// Stores the authored settings (they only matter to a real prompt).
    static void SetSettings(const RatingPromptSettings& settings);
    /// The settings last stored.
    static const RatingPromptSettings& Settings();
    /// Marks the prompt initialised.
    static void Initialize();
    /// True after Initialize.
    static bool IsInitialized();
    /// Records a review request (a real platform would open its store review sheet here).
    static void RequestReview();
    /// Review requests recorded.
    static std::size_t ReviewRequestCount();

    /// The game's own screen that asks the player: `show` puts it up, `hide` takes it down. Empty
    /// functions remove it. The service keeps no reference to the screen beyond these functions.
    static void SetFace(std::function<void()> show, std::function<void()> hide);
    /// True while a face is set.
    static bool HasFace();
    /// Puts the face up when the prompt is initialised and has a face; false (and nothing shown)
    /// otherwise. Whether the player should be asked at all is the caller's rule.
    static bool Prompt();
    /// Times the face was put up.
    static std::size_t PromptCount();
    /// The player's answer through the face: the face is taken down, and `Rate` requests a review.
    static void Answer(RatingAnswer answer);
    /// The answers given, oldest first.
    static const std::vector<RatingAnswer>& Answers();
    /// Default settings, not initialised, no face, no requests or answers (tests).
    static void Reset();
};

/// Opening web links in the player's browser. Only http and https links are opened; anything else
/// (a file, a script scheme, a command line) is refused and logged. Every accepted link is recorded.
/// With the browser launch on (the window host), Linux runs `xdg-open` with the link as its single
/// argument, spawned directly: never through a shell, so nothing in the link is interpreted.
class UrlOpener
{
public:
    /// Opens `url` when IsWebLink(url): recorded, logged, and handed to the browser when launching is
    /// on. False (nothing recorded or launched) for any other text.
    static bool Open(std::string_view url);
    /// True for "http://" or "https://" (either case) followed by a host, with no blank or control
    /// character anywhere.
    static bool IsWebLink(std::string_view url);
    /// Whether Open starts the browser; off by default (headless runs and tests only record).
    static void SetLaunchesBrowser(bool launches);
    static bool LaunchesBrowser();
    /// The links accepted, oldest first.
    static const std::vector<std::string>& Opened();
    /// The links refused, oldest first.
    static const std::vector<std::string>& Refused();
    /// Forgets the links; launching off (tests).
    static void Reset();
};

} // namespace Engine
