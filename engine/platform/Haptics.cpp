/*
 * Keeps a bounded history of haptic impulses and forwards each one to an optional sink. Play()
 * does the work: it checks the switch, stamps the impulse with time and frame, records and counts
 * it, then calls the sink. All of this sits in one HapticsState per runtime.
 */
#include "engine/platform/Haptics.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"

namespace Engine
{
namespace
{
struct HapticsState
{
    bool active = true;
    std::deque<HapticImpulse> record;
    // Counted apart from the record, which forgets old entries: after 300 impulses the record
    // holds 256 and this says 300.
    std::size_t played = 0;
    std::function<void(const HapticImpulse&)> output;
};

HapticsState& State()
{
    return Runtime::CurrentExtension<HapticsState>();
}
} // namespace

std::string_view ToString(HapticType type)
{
    switch (type)
    {
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::Failure:
        return "Failure";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    case HapticType::RigidImpact:
        return "RigidImpact";
    case HapticType::SoftImpact:
        return "SoftImpact";
    }
    // The switch has no default, so compilers can warn about an enumerator without a case; only a
    // value cast from outside the enum gets here.
    return "Unknown";
}

void Haptics::SetHapticsActive(bool active)
{
    State().active = active;
}

bool Haptics::HapticsActive()
{
    return State().active;
}

void Haptics::Play(HapticType type)
{
    HapticsState& state = State();
    if (!state.active)
    {
        return;
    }
    const HapticImpulse impulse{type, Time::realSecondsSinceLaunch(), Time::frameIndex()};
    state.record.push_back(impulse);
    // One impulse is added per call, so dropping one is enough to hold the limit.
    if (state.record.size() > kRecordCapacity)
    {
        state.record.pop_front();
    }
    ++state.played;
    if (state.output)
    {
        // A copy, so a sink that replaces itself does not destroy the function while it runs.
        const auto output = state.output;
        // Called last, with the state already updated and a local impulse, so a sink may clear the
        // record or call Reset() from inside.
        output(impulse);
    }
}

void Haptics::SetOutput(std::function<void(const HapticImpulse&)> output)
{
    State().output = std::move(output);
}

std::vector<HapticImpulse> Haptics::Recorded()
{
    const auto& record = State().record;
    // A copy, which later calls to Play() do not change.
    return {record.begin(), record.end()};
}

std::size_t Haptics::PlayedCount()
{
    return State().played;
}

void Haptics::ClearRecord()
{
    State().record.clear();
    State().played = 0;
}

void Haptics::Reset()
{
    State() = HapticsState{};
}

} // namespace Engine
