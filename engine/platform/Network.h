#pragma once
// Network reachability: whether the device has a way out, as the game's gates ask it.
//
//   if (Engine::Network::CurrentReachability() == Engine::Reachability::Offline) { showOffline(); }
//   Engine::Network::SetOverride(false);                // the scripts' "offline"
//
// The real check sends nothing: it looks for a default route in /proc/net/route, else for an
// interface other than loopback that is up and has an address. Its answer is kept for a few seconds,
// so asking every frame is cheap.

#include <functional>
#include <optional>
#include <string_view>

namespace Engine
{

/// How the device reaches the network. A desktop with a way out counts as a local-area network.
enum class Reachability
{
    Offline,
    MobileData,
    LocalNetwork
};

/// The enumerator's name, for logs and the state dump.
std::string_view ToString(Reachability reachability);

/// Reachability of the current runtime (override, probe and cache; with no runtime alive, one
/// process-wide set); main thread only.
class Network
{
public:
    /// How long a real check's answer is reused, in real seconds.
    static constexpr double kCheckIntervalSeconds = 3.0;

    /// The override when set, else the (cached) real check.
    static Reachability CurrentReachability();
    /// true: reachable, false: not reachable, nullopt: back to the real check.
    static void SetOverride(std::optional<bool> reachable);
    /// The override in force, if any.
    static std::optional<bool> Override();
    /// Forgets the cached answer, so the next Reachability() checks again.
    static void Refresh();
    /// Replaces the real check (tests); an empty function restores it. Clears the cache.
    static void SetProbe(std::function<bool()> probe);
    /// No override, the real check, nothing cached (tests).
    static void Reset();

    /// The real check, uncached.
    static bool ProbeSystem();
    /// True when the text of /proc/net/route holds an up default route on an interface other than "lo".
    static bool HasDefaultRoute(std::string_view procNetRoute);
};

} // namespace Engine
