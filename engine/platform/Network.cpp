/*
 * Answers whether the device is online from three sources in order: an override, a recent cached
 * answer, then a check. The check is the installed probe or, without one, ProbeSystem, which
 * parses the kernel's route table and falls back to scanning interfaces. Override, probe and cache
 * share one state object per runtime, so changing the probe must also drop the cached answer. The
 * route parser takes plain text and touches no state.
 */
#include "engine/platform/Network.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ifaddrs.h>
#include <net/if.h>
#include <string>
#include <sys/socket.h>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine
{
namespace
{
struct NetworkState
{
    std::optional<bool> override;
    std::function<bool()> probe;
    std::optional<bool> cached;
    // Read only when cached holds a value. The steady clock keeps changes of the wall clock from
    // stretching or cutting short the reuse.
    std::chrono::steady_clock::time_point checkedAt;
};

NetworkState& State()
{
    return Runtime::CurrentExtension<NetworkState>();
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size())
    {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
        {
            break;
        }
        // The last field has no blank after it, so the search gives npos; min turns that into the
        // line's end.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

unsigned long Hex(std::string_view field)
{
    const std::string text(field);
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // All bits set marks a field that is empty or not wholly hexadecimal. It is not zero, so an
    // unreadable destination or mask never passes for a default route.
    return end != nullptr && *end == '\0' && !text.empty() ? value : ~0ul;
}

// /proc files report a size of 0, so they are read until the end rather than by their size.
std::string ReadProcFile(const char* path, std::size_t maxBytes)
{
    std::string text;
    if (std::FILE* file = std::fopen(path, "re"))
    {
        char buffer[4096];
        std::size_t got = 0;
        // The limit is tested before each read, so the text can end up to 4095 bytes past
        // maxBytes.
        while (text.size() < maxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    return text;
}

bool HasUpInterface()
{
#ifdef __EMSCRIPTEN__
    return false; // a page has no interfaces to read
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
    {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next)
    {
        const unsigned flags = entry->ifa_flags;
        const bool hasAddress = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                               entry->ifa_addr->sa_family == AF_INET6);
        found = hasAddress && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return found;
#endif
}
} // namespace

std::string_view ToString(Reachability reachability)
{
    switch (reachability)
    {
    case Reachability::Offline:
        return "Offline";
    case Reachability::MobileData:
        return "MobileData";
    case Reachability::LocalNetwork:
        return "LocalNetwork";
    }
    return "Unknown";
}

Reachability Network::CurrentReachability()
{
    NetworkState& state = State();
    if (!state.override)
    {
        const auto now = std::chrono::steady_clock::now();
        // An answer taken at 10.0 s still serves at 12.9 s; at 13.0 s the check runs again.
        if (!state.cached || now - state.checkedAt >= std::chrono::duration<double>(kCheckIntervalSeconds))
        {
            state.cached = state.probe ? state.probe() : ProbeSystem();
            state.checkedAt = now;
        }
    }
    // Without an override the block above has just filled cached or found it fresh, so reading it
    // here is valid.
    const bool reachable = state.override ? *state.override : *state.cached;
    return reachable ? Reachability::LocalNetwork : Reachability::Offline;
}

void Network::SetOverride(std::optional<bool> reachable)
{
    State().override = reachable;
}

std::optional<bool> Network::Override()
{
    return State().override;
}

void Network::Refresh()
{
    State().cached.reset();
}

void Network::SetProbe(std::function<bool()> probe)
{
    State().probe = std::move(probe);
    // Otherwise the previous probe's answer could be served until its interval ran out.
    Refresh();
}

void Network::Reset()
{
    State() = NetworkState{};
}

bool Network::ProbeSystem()
{
#ifdef __EMSCRIPTEN__
    // A page has no interfaces to look at: the browser says whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    return HasDefaultRoute(ReadProcFile("/proc/net/route", 1u << 20)) || HasUpInterface();
#endif
}

bool Network::HasDefaultRoute(std::string_view procNetRoute)
{
    constexpr unsigned long kRouteUp = 0x1; // RTF_UP
    bool header = true;
    while (!procNetRoute.empty())
    {
        const std::size_t newline = procNetRoute.find('\n');
        const std::string_view line = procNetRoute.substr(0, newline);
        procNetRoute =
            newline == std::string_view::npos ? std::string_view{} : procNetRoute.substr(newline + 1);
        if (header)
        {
            header = false;
            continue;
        }
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        const auto fields = Fields(line);
        if (fields.size() < 8 || fields[0] == "lo")
        {
            continue;
        }
        // A default route has destination and mask both zero: "eth0 00000000 0102A8C0 0003 0 0 100
        // 00000000" matches, as flags 3 include bit 1. The test against all bits set comes first
        // because that marker would itself pass the bit test.
        if (Hex(fields[1]) == 0 && Hex(fields[7]) == 0 && Hex(fields[3]) != ~0ul &&
            (Hex(fields[3]) & kRouteUp))
        {
            return true;
        }
    }
    return false;
}

} // namespace Engine
