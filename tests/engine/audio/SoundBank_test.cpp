/*
 * Covers a registry that turns names into shared clips, using makers that count their runs so that
 * lazy creation and caching become visible. The bank is reached through static functions and is
 * not reset between tests, so each test uses names of its own.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace
{
AudioClipPtr Tone(const char* name, int* made)
{
    ++*made;
    return AudioClip::Make(name, std::vector<float>(100, 0.25f));
}
} // namespace

TEST(SoundBankTest, AClipIsMadeOnItsFirstRequestAndThenShared)
{
    int made = 0;
    SoundBank::Register("test.bell", [&made] { return Tone("Bell", &made); });
    EXPECT_EQ(made, 0) << "registering makes nothing yet";
    const AudioClipPtr first = SoundBank::Get("test.bell");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Bell");
    // The same pointer shows that the clip is shared; the count shows that its maker did not run
    // again.
    EXPECT_EQ(SoundBank::Get("test.bell"), first);
    EXPECT_EQ(made, 1);
}

TEST(SoundBankTest, RegisteringANameAgainReplacesItsMakerAndForgetsItsClip)
{
    int made = 0;
    SoundBank::Register("test.horn", [&made] { return Tone("Horn", &made); });
    const AudioClipPtr old = SoundBank::Get("test.horn");
    SoundBank::Register("test.horn", [&made] { return Tone("Horn2", &made); });
    const AudioClipPtr replaced = SoundBank::Get("test.horn");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->name(), "Horn2");
    // old still keeps its clip alive, so the new clip cannot have been given the same address.
    EXPECT_NE(replaced, old);
    const std::vector<std::string> names = SoundBank::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.horn"), 1);
}

TEST(SoundBankTest, UnknownNamesGiveNoClip)
{
    EXPECT_EQ(SoundBank::Get("test.no such sound"), nullptr);
    EXPECT_FALSE(SoundBank::Has("test.no such sound"));
    // Has answers for the registration, even when the maker yields null.
    SoundBank::Register("test.empty", [] { return AudioClipPtr{}; });
    EXPECT_TRUE(SoundBank::Has("test.empty"));
    EXPECT_EQ(SoundBank::Get("test.empty"), nullptr)
        << "a maker that makes nothing is asked again, harmlessly";
}
