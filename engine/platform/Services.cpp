/*
 * Keeps what the game asks of its phone services in memory, one plain struct of state for each
 * service. The static methods hold nothing themselves: each fetches the current runtime's struct
 * through a small accessor and reads or changes it there. Callbacks run inside the call that
 * triggers them, so a callback may re-enter the same service before that call returns.
 */
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <utility>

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
    RemoteSettings::ListenerId nextId = 1;
    // Ordered by id, which is the order of adding.
    std::map<RemoteSettings::ListenerId, std::function<void()>> listeners;
};

struct RatingPromptState
{
    RatingPromptSettings settings;
    bool initialized = false;
    std::size_t requests = 0;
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

// Wraps the bare vector so that the list has a type of its own to be looked up by.
struct OpenedUrlList
{
    std::vector<std::string> urls;
};

std::vector<std::string>& OpenedUrls()
{
    return Runtime::CurrentExtension<OpenedUrlList>().urls;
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
// Copies the name into a string, so the caller's buffer need not outlive the call.
void Analytics::LogEvent(std::string_view name)
{
    AnalyticsData().events.emplace_back(name);
}
// Refers to the live list: later LogEvent calls show up in it and Reset empties it.
const std::vector<std::string>& Analytics::Events()
{
    return AnalyticsData().events;
}
void Analytics::Reset()
{
    AnalyticsData() = AnalyticsState{};
}

void Social::Initialize(std::function<void(bool)> onDone)
{
    // Set before the callback, so onDone already sees IsAuthenticated() as true.
    SocialData().authenticated = true;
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
    // Removing a listener does not give its id back: after 1 and 2 are added and 2 is removed, the
    // next one gets 3.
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
    for (const ListenerId id : ids)
    {
        // Looked up again for each id, because an earlier listener may have removed it. With ids
        // 1, 2 and 3, if 1 removes 2 and adds 4, this round runs 1 and 3. An empty function is
        // skipped, since calling one throws.
        const auto found = RemoteData().listeners.find(id);
        if (found == RemoteData().listeners.end() || !found->second)
        {
            continue;
        }
        // A copy, so that a listener which removes itself does not destroy the function while it
        // is running.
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
// Counts the request whatever the settings say and whether or not Initialize was called.
void RatingPrompt::RequestReview()
{
    ++RatingData().requests;
}
std::size_t RatingPrompt::ReviewRequestCount()
{
    return RatingData().requests;
}
void RatingPrompt::Reset()
{
    RatingData() = RatingPromptState{};
}

void UrlOpener::Open(std::string_view url)
{
    OpenedUrls().emplace_back(url);
    Log::Info("UrlOpener - open " + std::string(url));
}
const std::vector<std::string>& UrlOpener::Opened()
{
    return OpenedUrls();
}
void UrlOpener::Reset()
{
    OpenedUrls().clear();
}

} // namespace Engine
