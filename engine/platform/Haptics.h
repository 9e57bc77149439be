#pragma once
// The haptics service: kinds of impulse, a global switch, a record of every impulse played.
//
//   Engine::Haptics::SetHapticsActive(prefs.vibrationActive);
//   Engine::Haptics::Play(Engine::HapticType::LightImpact);
//
// The record is what tests and the state dump look at; the output sink is where the window host
// plugs in gamepad rumble. With the switch off nothing is recorded and nothing reaches the sink.

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine
{

/// Kinds of haptic impulse.
enum class HapticType
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// The enumerator's name ("LightImpact"); "Unknown" for a value outside the enum.
std::string_view ToString(HapticType type);

/// One impulse played.
struct HapticImpulse
{
    HapticType type = HapticType::Selection;
    double realtime = 0.0; ///< Time::realSecondsSinceLaunch() when played
    long long frame = 0;   ///< Time::frameIndex() when played
};

/// Haptics of the current runtime (record, output and switch; with no runtime alive, one process-wide
/// set); main thread only.
class Haptics
{
public:
    /// At most this many impulses are kept; older ones are dropped first. Small on purpose: a level
    /// plays a dozen or so, and a record that kept thousands grew with every level played (the state
    /// dump, which lists them all, by about 1 KB an impulse).
    static constexpr std::size_t kRecordCapacity = 256;

    /// Turns haptics on or off (on at start).
    static void SetHapticsActive(bool active);
    /// The switch.
    static bool HapticsActive();
    /// When active: records the impulse and hands it to the output sink, if any.
    static void Play(HapticType type);
    /// Where played impulses go besides the record (gamepad rumble); an empty function removes it.
    static void SetOutput(std::function<void(const HapticImpulse&)> output);

    /// The impulses played, oldest first (the latest kRecordCapacity).
    static std::vector<HapticImpulse> Recorded();
    /// Impulses played since start or the last ClearRecord, dropped ones included.
    static std::size_t PlayedCount();
    /// Empties the record.
    static void ClearRecord();
    /// Switch on, empty record, no sink (tests).
    static void Reset();
};

} // namespace Engine
