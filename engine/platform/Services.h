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

/// The in-app rating prompt; a request is recorded, no prompt appears.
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
    /// Records a review request.
    static void RequestReview();
    /// Review requests recorded.
    static std::size_t ReviewRequestCount();
    /// Default settings, not initialised, no requests (tests).
    static void Reset();
};

/// Opening links in a browser. Records and logs only; never goes through a shell.
class UrlOpener
{
public:
    /// Records `url` and logs it.
    static void Open(std::string_view url);
    /// The links asked for, oldest first.
    static const std::vector<std::string>& Opened();
    /// Forgets the links (tests).
    static void Reset();
};

} // namespace Engine
