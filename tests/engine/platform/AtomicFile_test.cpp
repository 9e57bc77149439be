/*
 * Checks limited reading and atomic replacing of files against real entries in a temporary folder.
 * Each case plants something awkward, such as a pipe, a folder or a link, at the target path or at
 * the target's name plus ".tmp", where the write prepares its new content. It then makes the call
 * and inspects the result, the error text and what is left on disk. Pipes need special care,
 * because opening one blocks until the other end is opened too.
 */
#include "engine/platform/AtomicFile.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Engine::PlatformTest::ReadOpenedThePipe;
using Engine::PlatformTest::TempFolder;
using ::testing::HasSubstr;

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string, so this alone doesn't tell a missing file from an empty one.
std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Looks at the entry itself and doesn't follow links, so a link reports as a symlink even when its
// target is missing. An absent path gives not_found, and the error code overload keeps that from
// throwing.
std::filesystem::file_type TypeAt(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type();
}

struct OddEntry
{
    const char* name;
    // Creates the entry at the given path. An ASSERT inside it leaves only this function, not the
    // test that called it.
    std::function<void(const std::string& path)> plant;
    std::filesystem::file_type type; ///< what must still be there afterwards
    const char* why;                 ///< in the error
};

// The last two entries are both links that exist but lead to no file: one resolves to itself
// without end, the other points to a ".gone" name that is never created.
const OddEntry kOddEntries[] = {
    {"named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     std::filesystem::file_type::fifo, "is a named pipe, not a regular file"},
    {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
     std::filesystem::file_type::directory, "is a folder, not a regular file"},
    {"link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
     std::filesystem::file_type::symlink, "is a link that cannot be followed"},
    {"link to nowhere",
     [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); },
     std::filesystem::file_type::symlink, "is a link that cannot be followed"},
};

TEST(AtomicFileTest, ReadingRefusesWhatIsNotARegularFileWithoutOpeningIt)
{
    for (const OddEntry& entry : kOddEntries)
    {
        SCOPED_TRACE(entry.name);
        TempFolder folder;
        const std::string path = folder / "product.sav";
        entry.plant(path);
        // Starts as true so that the check below passes only if the read really ran and returned
        // false.
        bool read = true;
        std::string bytes = "left over";
        std::string error;
        EXPECT_FALSE(
            ReadOpenedThePipe(path, [&] { read = Engine::ReadFileLimited(path, 1024, bytes, &error); }))
            << "the read opened the pipe and waited for a writer";
        EXPECT_FALSE(read);
        EXPECT_THAT(error, HasSubstr(path));
        EXPECT_THAT(error, HasSubstr(entry.why));
        std::string checked;
        // The check that doesn't read must give the same reason as the read, and it gets its own
        // string so that the read's message can't satisfy it.
        EXPECT_FALSE(Engine::IsRegularFileOrAbsent(path, &checked));
        EXPECT_THAT(checked, HasSubstr(entry.why));
        EXPECT_EQ(TypeAt(path), entry.type) << "a refused entry stays as it was";
    }
}

// Links as such aren't refused, only those that lead nowhere. The last line adds that a path with
// nothing at it passes the check as well, as a first save needs.
TEST(AtomicFileTest, ALinkToAFileReadsAsTheFile)
{
    TempFolder folder;
    std::ofstream(folder / "real.sav") << "saved";
    std::filesystem::create_symlink(folder / "real.sav", folder / "product.sav");
    std::string bytes;
    EXPECT_TRUE(Engine::ReadFileLimited(folder / "product.sav", 1024, bytes));
    EXPECT_EQ(bytes, "saved");
    EXPECT_TRUE(Engine::IsRegularFileOrAbsent(folder / "product.sav"));
    EXPECT_TRUE(Engine::IsRegularFileOrAbsent(folder / "absent.sav"));
}

// Something left at the temporary path before a write. The victim is a separate file that a write
// following a link would overwrite.
struct InTheWay
{
    const char* name;
    std::function<void(const std::string& temp, const std::string& victim)> plant;
};

// Whatever is found at the temporary path is replaced, never written through.
TEST(AtomicFileTest, WritingNeverGoesThroughWhatLiesAtTheTemporaryPath)
{
    const InTheWay cases[] = {
        {"stale file",
         [](const std::string& temp, const std::string&) { std::ofstream(temp) << "half a save"; }},
        {"link to another file", [](const std::string& temp, const std::string& victim)
         { std::filesystem::create_symlink(victim, temp); }},
        {"link to nowhere", [](const std::string& temp, const std::string& victim)
         { std::filesystem::create_symlink(victim + ".gone", temp); }},
        {"named pipe",
         [](const std::string& temp, const std::string&) { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }},
    };
    for (const InTheWay& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        TempFolder folder;
        const std::string path = folder / "prefs.json";
        const std::string victim = folder / "victim.txt";
        std::ofstream(victim) << "keep me";
        std::ofstream(path) << "old";
        entry.plant(path + ".tmp", victim);
        // A reader on the pipe, so that a writer opening it does not wait for one.
        const int reader = ::open((path + ".tmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        std::string error;
        EXPECT_TRUE(Engine::WriteFileAtomically(path, "new", &error)) << error;
        if (reader >= 0)
        {
            ::close(reader);
        }
        // Four things must hold together: the linked file is untouched, the target is a regular
        // file, it has the new content, and the temporary name is gone.
        EXPECT_EQ(Contents(victim), "keep me");
        EXPECT_EQ(TypeAt(path), std::filesystem::file_type::regular);
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(TypeAt(path + ".tmp"), std::filesystem::file_type::not_found);
    }
}

TEST(AtomicFileTest, AWriteThatCannotClearTheWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder / "product.sav";
    std::ofstream(path) << "old";
    // A folder can't be removed like a file, so the write has to give up before it touches the
    // target. The error must name the temporary path, since that is where the obstacle lies.
    std::filesystem::create_directory(path + ".tmp");
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomically(path, "new", &error));
    EXPECT_THAT(error, HasSubstr(path + ".tmp"));
    EXPECT_EQ(Contents(path), "old");

    // Nor is anything that is not a file replaced by the write itself.
    const std::string pipe = folder / "prefs.json";
    // Here the obstacle is the target itself. Renaming a finished file over a pipe would succeed
    // on POSIX systems, so the refusal has to come from a check of the entry's type.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(Engine::WriteFileAtomically(pipe, "new", &error));
    EXPECT_THAT(error, HasSubstr("is a named pipe, not a regular file"));
    EXPECT_EQ(TypeAt(pipe), std::filesystem::file_type::fifo);
}

} // namespace
