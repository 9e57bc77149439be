/*
 * Registers makers under names in the bank and watches when they run: on the first Get, on the
 * background thread, or not at all when a kept file supplies the clips. The bank is reached
 * through static calls and shared by the tests of one process, so each test registers names of its
 * own. Counters inside the makers tell a clip that was made from one that was handed out again.
 * Where a file is involved the order is fixed: register, name the file and stamp, prepare, then
 * wait before looking at the results.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <stdlib.h>
#include <string>

using namespace Engine;

namespace
{
// Counts the call through the pointer, so a test can tell a second making from a second request.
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
    // Compares pointers: the second request must give the same clip object, not merely an equal
    // one.
    EXPECT_EQ(SoundBank::Get("test.bell"), first);
    EXPECT_EQ(made, 1);
}

TEST(SoundBankTest, RegisteringANameAgainReplacesItsMakerAndForgetsItsClip)
{
    int made = 0;
    SoundBank::Register("test.horn", [&made] { return Tone("Horn", &made); });
    // Fetched before the name is registered again, so there is a made clip to forget. Holding it
    // also keeps its address in use, so the new clip cannot match it by chance.
    const AudioClipPtr old = SoundBank::Get("test.horn");
    SoundBank::Register("test.horn", [&made] { return Tone("Horn2", &made); });
    const AudioClipPtr replaced = SoundBank::Get("test.horn");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->name(), "Horn2");
    EXPECT_NE(replaced, old);
    const std::vector<std::string> names = SoundBank::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.horn"), 1);
}

TEST(SoundBankTest, UnknownNamesGiveNoClip)
{
    EXPECT_EQ(SoundBank::Get("test.no such sound"), nullptr);
    EXPECT_FALSE(SoundBank::Has("test.no such sound"));
    SoundBank::Register("test.empty", [] { return AudioClipPtr{}; });
    // Has tells whether a maker is registered, not whether it yields a clip.
    EXPECT_TRUE(SoundBank::Has("test.empty"));
    EXPECT_EQ(SoundBank::Get("test.empty"), nullptr)
        << "a maker that makes nothing is asked again, harmlessly";
}

// The background thread makes each clip once; until then Ready answers nothing and Get waits for the
// clip in the making instead of making a second one.
TEST(SoundBankTest, ClipsMadeInTheBackgroundAreReadyOnceMadeAndNeverMadeTwice)
{
    // Atomic because the maker counts on the background thread while this thread reads.
    std::atomic<int> made = 0;
    // Two promises hold the maker in a known state: one reports that it has begun, the other keeps
    // it waiting until the checks in between are done.
    std::promise<void> release;
    // Shared so that the maker can capture a copy and remain copyable; a plain future can only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> startedPromise;
    std::future<void> started = startedPromise.get_future();
    SoundBank::Register("test.slow",
                        [&, released]
                        {
                            // A promise can be set only once, so a second making would throw here
                            // as well as raise the count.
                            startedPromise.set_value();
                            released.wait();
                            ++made;
                            return AudioClip::Make("Slow", std::vector<float>(100, 0.5f));
                        });
    SoundBank::PrepareInBackground();
    started.wait();
    // Ready has to answer without waiting: the maker is released further down on this same thread,
    // so a blocking call would never return.
    EXPECT_EQ(SoundBank::Ready("test.slow"), nullptr) << "still being made";
    // Runs on another thread because this Get blocks until the release below.
    std::future<AudioClipPtr> waited =
        std::async(std::launch::async, [] { return SoundBank::Get("test.slow"); });
    // A slow start of the other thread also ends in a timeout, so load on the machine does not
    // fail this check.
    EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout)
        << "Get waits for the clip in the making";
    release.set_value();
    const AudioClipPtr clip = waited.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Slow");
    SoundBank::WaitForPrepared();
    EXPECT_EQ(SoundBank::Ready("test.slow"), clip);
    EXPECT_EQ(SoundBank::Get("test.slow"), clip);
    EXPECT_EQ(made.load(), 1);
}

// Kept between launches: the first launch makes the clips and writes the file, the next reads them back
// without making any; a damaged file or another build's is not trusted, and made anew.
TEST(SoundBankTest, MadeClipsAreKeptForTheNextLaunchUnlessTheFileIsDamagedOrStale)
{
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/soundbank-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/sounds.bank";
    std::atomic<int> made = 0;
    // A launch: the program registers its makers, then the background thread prepares them.
    const auto launch = [&](const std::string& stamp)
    {
        // Registering the names again drops the clips of the previous launch, which lets several
        // launches run in one process.
        for (const char* name : {"test.kept.chime", "test.kept.thud"})
        {
            SoundBank::Register(name,
                                [&made, name]
                                {
                                    // "test.kept." is 10 characters long, so name[10] is the first
                                    // letter after it: 'c' for chime gives 0.5, 't' for thud gives
                                    // -0.5.
                                    ++made;
                                    return AudioClip::Make(
                                        name, std::vector<float>(480, name[10] == 'c' ? 0.5f : -0.5f));
                                });
        }
        made = 0;
        SoundBank::KeepMadeClipsIn(path, stamp);
        SoundBank::PrepareInBackground();
        // The count and the file are looked at right after the launch, so both must be settled
        // here.
        SoundBank::WaitForPrepared();
        SoundBank::KeepMadeClipsIn("", "");
        return made.load();
    };
    const auto damage = [&path]
    {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        // Overwrites one byte in place and keeps the length. Offset 200 is well inside the file,
        // as the samples alone take 2 * 480 * 4 = 3840 bytes.
        std::fseek(file, 200, SEEK_SET);
        std::fputc(0x7f, file);
        std::fclose(file);
    };

    EXPECT_EQ(launch("build-1"), 2) << "the first launch makes both";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(launch("build-1"), 0) << "the next reads both back";
    const AudioClipPtr chime = SoundBank::Ready("test.kept.chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->samples(), std::vector<float>(480, 0.5f));
    damage();
    EXPECT_EQ(launch("build-1"), 2) << "a damaged file is made anew";
    EXPECT_EQ(launch("build-1"), 0) << "and replaced by a good one";
    // The file is intact at this point, as the launch before it showed, so the stamp alone causes
    // the refusal.
    EXPECT_EQ(launch("build-2"), 2) << "another build makes its own";
    std::filesystem::remove_all(folder);
}
