/*
 * Checks the on/off switch, the record of impulses and the output callback of Haptics. The tests
 * call Play and compare what was recorded with what the callback collected. The state sits behind
 * static functions, so the fixture builds a new Runtime for each test and a switch or callback set
 * by one test does not reach the next.
 */
#include "engine/platform/Haptics.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine
{
namespace
{
class HapticsTest : public ::testing::Test
{
protected:
    Runtime m_runtime; ///< a clean world: haptics on, nothing recorded, no output

    // Reduces impulses to their types, in order, so a whole sequence can be compared with one
    // vector.
    static std::vector<HapticType> Types(const std::vector<HapticImpulse>& impulses)
    {
        std::vector<HapticType> types;
        for (const HapticImpulse& impulse : impulses)
        {
            types.push_back(impulse.type);
        }
        return types;
    }
};

TEST_F(HapticsTest, SwitchedOffNothingIsRecordedOrPlayed)
{
    std::vector<HapticImpulse> played;
    Haptics::SetOutput([&](const HapticImpulse& impulse) { played.push_back(impulse); });
    EXPECT_TRUE(Haptics::HapticsActive()) << "on at start";
    Haptics::SetHapticsActive(false);
    Haptics::Play(HapticType::Success);
    Haptics::Play(HapticType::HeavyImpact);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(played.empty());
    // The count stays at zero too, so it does not include calls made while haptics are off.
    EXPECT_EQ(Haptics::PlayedCount(), 0u);
}

TEST_F(HapticsTest, SwitchedOnImpulsesAreRecordedAndPlayedInOrder)
{
    std::vector<HapticImpulse> played;
    Haptics::SetOutput([&](const HapticImpulse& impulse) { played.push_back(impulse); });
    const std::vector<HapticType> sequence = {HapticType::LightImpact, HapticType::Failure,
                                              HapticType::LightImpact, HapticType::Selection};
    for (const HapticType type : sequence)
    {
        Haptics::Play(type);
    }
    // An impulse played while switched off is dropped, not held back: SoftImpact does not turn up
    // after haptics are on again.
    Haptics::SetHapticsActive(false);
    Haptics::Play(HapticType::SoftImpact);
    Haptics::SetHapticsActive(true);
    Haptics::Play(HapticType::Success);

    std::vector<HapticType> expected = sequence;
    expected.push_back(HapticType::Success);
    EXPECT_EQ(Types(Haptics::Recorded()), expected);
    EXPECT_EQ(Types(played), expected);

    Haptics::ClearRecord();
    EXPECT_TRUE(Haptics::Recorded().empty());
    Haptics::SetOutput({}); // no sink: still recorded
    Haptics::Play(HapticType::MediumImpact);
    EXPECT_EQ(Types(Haptics::Recorded()), std::vector<HapticType>{HapticType::MediumImpact});
}

TEST_F(HapticsTest, RecordKeepsTheLatestImpulses)
{
    for (std::size_t i = 0; i < Haptics::kRecordCapacity; ++i)
    {
        Haptics::Play(HapticType::Selection);
    }
    // One impulse more than the record can hold pushes out the oldest. The size stays at the
    // capacity, while PlayedCount goes on to capacity + 1.
    Haptics::Play(HapticType::Warning);
    const auto recorded = Haptics::Recorded();
    EXPECT_EQ(recorded.size(), Haptics::kRecordCapacity);
    EXPECT_EQ(recorded.back().type, HapticType::Warning);
    EXPECT_EQ(Haptics::PlayedCount(), Haptics::kRecordCapacity + 1);
}

TEST_F(HapticsTest, EveryTypeHasItsOwnName)
{
    std::set<std::string_view> names;
    // The loop needs the enum values to run without gaps from 0 to SoftImpact. A type added after
    // SoftImpact would not be covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(HapticType::SoftImpact); ++i)
    {
        names.insert(ToString(static_cast<HapticType>(i)));
    }
    // The set drops duplicates, so two types sharing a name would make it too small.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(HapticType::SoftImpact) + 1);
    EXPECT_EQ(names.count("Unknown"), 0u);
    EXPECT_EQ(ToString(HapticType::LightImpact), "LightImpact");
}

} // namespace
} // namespace Engine
