/*
 * Holds the state behind five services: analytics events, social sign-in, remote settings
 * listeners, the rating prompt and opening links. Each keeps its own struct in the current
 * runtime, fetched anew by the small accessor functions, and most calls just record what was asked
 * so that it can be read back. Control leaves this code through callbacks (sign-in done, settings
 * updated, prompt shown or hidden) and through the browser launch. Callbacks may call back into
 * the same service, so stored functions are copied before they run. A prompt needs both Initialize
 * and SetFace beforehand.
 */
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <cctype>
#include <utility>

#if defined(__linux__)
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
extern char** environ;
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine
{
namespace
{
struct AnalyticsState
{
    bool initialized = false;
    std::vector<std::string> events;
};

struct SocialState
{
    bool authenticated = false;
    std::size_t activations = 0;
};

struct RemoteSettingsState
{
    // Counts up from 1 and starts over after Reset, so an id obtained before a Reset must not be
    // used after it.
    RemoteSettings::ListenerId nextId = 1;
    // Ordered by id, which is the order of adding.
    std::map<RemoteSettings::ListenerId, std::function<void()>> listeners;
};

struct RatingPromptState
{
    RatingPromptSettings settings;
    bool initialized = false;
    std::size_t requests = 0;
    std::function<void()> show;
    std::function<void()> hide;
    std::size_t prompts = 0;
    std::vector<RatingAnswer> answers;
};

AnalyticsState& AnalyticsData()
{
    return Runtime::CurrentExtension<AnalyticsState>();
}

SocialState& SocialData()
{
    return Runtime::CurrentExtension<SocialState>();
}

RemoteSettingsState& RemoteData()
{
    return Runtime::CurrentExtension<RemoteSettingsState>();
}

RatingPromptState& RatingData()
{
    return Runtime::CurrentExtension<RatingPromptState>();
}

struct UrlOpenerState
{
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    bool launchesBrowser = false;
#if defined(__linux__)
    /// Browsers started and not yet reaped; reaped without waiting at the next Open.
    std::vector<pid_t> children;
#endif
};

UrlOpenerState& UrlData()
{
    return Runtime::CurrentExtension<UrlOpenerState>();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
        {
            return false;
        }
    }
    return true;
}

void LaunchBrowser(UrlOpenerState& state, const std::string& url)
{
#if defined(__linux__)
    // Finished children stay as zombies until waited for, so each launch first collects those that
    // have ended.
    for (auto it = state.children.begin(); it != state.children.end();)
    {
        int status = 0;
        // With WNOHANG, 0 means the child is still running and stays listed. Its pid (just reaped)
        // or -1 (nothing to wait for) drops the entry.
        it = waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : state.children.erase(it);
    }
    // The link is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    // argv takes pointers to writable characters, hence the local copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Returns the error number itself instead of setting errno. The child inherits the
    // environment, and the program is looked up through PATH.
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0)
    {
        Log::Warning("UrlOpener - could not start xdg-open (error " + std::to_string(failed) + ")");
        return;
    }
    state.children.push_back(child);
#elif defined(__EMSCRIPTEN__)
    // A page opens the link in a tab of its own, which cannot reach back to the game's.
    (void)state;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
    (void)state;
    Log::Warning("UrlOpener - no browser launch on this platform: " + url);
#endif
}
} // namespace

void Analytics::Initialize()
{
    AnalyticsData().initialized = true;
}
bool Analytics::IsInitialized()
{
    return AnalyticsData().initialized;
}
void Analytics::LogEvent(std::string_view name)
{
    AnalyticsData().events.emplace_back(name);
}
const std::vector<std::string>& Analytics::Events()
{
    // This refers to the live list: a later LogEvent may reallocate it, so iterators and element
    // references must not be kept across calls.
    return AnalyticsData().events;
}
void Analytics::Reset()
{
    AnalyticsData() = AnalyticsState{};
}

void Social::Initialize(std::function<void(bool)> onDone)
{
    SocialData().authenticated = true;
    // The flag is already set, so IsAuthenticated() is true inside the callback.
    if (onDone)
    {
        onDone(true);
    }
}
bool Social::IsAuthenticated()
{
    return SocialData().authenticated;
}
void Social::ReportAppActivation()
{
    ++SocialData().activations;
}
std::size_t Social::AppActivationCount()
{
    return SocialData().activations;
}
void Social::Reset()
{
    SocialData() = SocialState{};
}

RemoteSettings::ListenerId RemoteSettings::AddUpdatedListener(std::function<void()> listener)
{
    RemoteSettingsState& state = RemoteData();
    const ListenerId id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

bool RemoteSettings::RemoveUpdatedListener(ListenerId id)
{
    return RemoteData().listeners.erase(id) > 0;
}

void RemoteSettings::RaiseUpdated()
{
    // Walk ids, not the map: a listener may add or remove listeners, and the one running may be removed.
    std::vector<ListenerId> ids;
    for (const auto& entry : RemoteData().listeners)
    {
        ids.push_back(entry.first);
    }
    // With ids 1, 2 and 3, if listener 1 removes 2 and adds 4, this round calls 1 and 3; 4 waits
    // for the next one.
    for (const ListenerId id : ids)
    {
        const auto found = RemoteData().listeners.find(id);
        if (found == RemoteData().listeners.end() || !found->second)
        {
            continue;
        }
        // The copy keeps the function alive when the listener removes itself, which destroys the
        // map's own.
        const auto listener = found->second;
        listener();
    }
}

std::size_t RemoteSettings::ListenerCount()
{
    return RemoteData().listeners.size();
}
void RemoteSettings::Reset()
{
    RemoteData() = RemoteSettingsState{};
}

void RatingPrompt::SetSettings(const RatingPromptSettings& settings)
{
    RatingData().settings = settings;
}
const RatingPromptSettings& RatingPrompt::Settings()
{
    return RatingData().settings;
}
void RatingPrompt::Initialize()
{
    RatingData().initialized = true;
}
bool RatingPrompt::IsInitialized()
{
    return RatingData().initialized;
}
void RatingPrompt::RequestReview()
{
    ++RatingData().requests;
}
std::size_t RatingPrompt::ReviewRequestCount()
{
    return RatingData().requests;
}
void RatingPrompt::SetFace(std::function<void()> show, std::function<void()> hide)
{
    RatingData().show = std::move(show);
    RatingData().hide = std::move(hide);
}
bool RatingPrompt::HasFace()
{
    return static_cast<bool>(RatingData().show);
}
bool RatingPrompt::Prompt()
{
    RatingPromptState& state = RatingData();
    // A refused prompt is not counted, and the false result tells the caller that nothing was
    // shown.
    if (!state.initialized || !state.show)
    {
        return false;
    }
    ++state.prompts;
    const auto show = state.show; // the face may replace itself while it shows
    show();
    return true;
}
std::size_t RatingPrompt::PromptCount()
{
    return RatingData().prompts;
}
void RatingPrompt::Answer(RatingAnswer answer)
{
    // The answer, and the review request for Rate, are stored before hide runs, so the callback
    // already sees them.
    RatingData().answers.push_back(answer);
    if (answer == RatingAnswer::Rate)
    {
        RequestReview();
    }
    // Runs for every kind of answer, on a copy, so the callback may call SetFace or Reset.
    if (const auto hide = RatingData().hide)
    {
        hide();
    }
}
const std::vector<RatingAnswer>& RatingPrompt::Answers()
{
    return RatingData().answers;
}
void RatingPrompt::Reset()
{
    RatingData() = RatingPromptState{};
}

bool UrlOpener::IsWebLink(std::string_view url)
{
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
    {
        hostStart = 8;
    }
    else if (StartsWithNoCase(url, "http://"))
    {
        hostStart = 7;
    }
    else
    {
        return false;
    }
    if (url.size() == hostStart || url[hostStart] == '/')
    {
        return false;
    }
    for (const char c : url)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL anywhere in the link. As unsigned values,
        // UTF-8 bytes from 0x80 up pass; signed, they would count as below 0x20.
        if (byte <= 0x20 || byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url)
{
    UrlOpenerState& state = UrlData();
    if (!IsWebLink(url))
    {
        state.refused.emplace_back(url);
        Log::Warning("UrlOpener - refused a link that is not http or https");
        return false;
    }
    state.opened.emplace_back(url);
    Log::Info("UrlOpener - open " + std::string(url));
    if (state.launchesBrowser)
    {
        LaunchBrowser(state, std::string(url));
    }
    // True means the link was accepted and recorded, even when launching is off or the browser
    // failed to start.
    return true;
}
void UrlOpener::SetLaunchesBrowser(bool launches)
{
    UrlData().launchesBrowser = launches;
}
bool UrlOpener::LaunchesBrowser()
{
    return UrlData().launchesBrowser;
}
const std::vector<std::string>& UrlOpener::Opened()
{
    return UrlData().opened;
}
const std::vector<std::string>& UrlOpener::Refused()
{
    return UrlData().refused;
}
void UrlOpener::Reset()
{
    // Clears field by field, unlike the other Resets: on Linux the list of children must survive,
    // or browsers still running would never be reaped.
    UrlOpenerState& state = UrlData();
    state.opened.clear();
    state.refused.clear();
    state.launchesBrowser = false;
}

} // namespace Engine
