/*
 * Runs the JSON reader on short texts and compares the values read, the error messages and the
 * logged warnings. Parse makes a document from text, ErrorOf runs a callback on a root reader over
 * it and hands back the error text, and Warnings picks the warning lines out of the log tail.
 * Child readers come from Object, Array, ForEach and At, and an error carries the path followed
 * down to the failing value. The fixture empties the log tail before each test, so that warnings
 * can be compared as a complete list.
 */
#include "engine/content/JsonReader.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using ::testing::HasSubstr;

Engine::ContentDocument Parse(const std::string& text)
{
    // The expected messages begin with this name, though no such file is read.
    return Engine::ParseJsonContent(text, "content/Test.json");
}

// Runs `read` on a reader of `text` and returns the ContentError's message ("" when nothing was thrown).
std::string ErrorOf(const std::string& text, const std::function<void(Engine::JsonReader&)>& read)
{
    // Parsed outside the try block, so that a failure to parse a test's own text escapes and is
    // not mistaken for a reader error.
    const Engine::ContentDocument document = Parse(text);
    try
    {
        // Lives inside the try block, so the reader is gone before the function returns, whether
        // read finished or threw. What a reader logs as it ends is then already in the tail.
        Engine::JsonReader root(document);
        read(root);
    }
    catch (const Engine::ContentError& error)
    {
        return error.what();
    }
    return "";
}

std::vector<std::string> Warnings()
{
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : Engine::Log::Tail())
    {
        // Filters by level alone, so a warning from other code would be listed too.
        if (line.level == Engine::LogLevel::Warning)
        {
            lines.push_back(line.text);
        }
    }
    return lines;
}

class JsonReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the expected warnings out of the test output; the tail that Warnings reads is
        // still filled.
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearTail();
    }
    // The echo is a static setting, so it is turned back on for tests that follow in the same
    // process.
    void TearDown() override { Engine::Log::SetEchoToStderr(true); }
};

TEST_F(JsonReaderTest, WrongTypeTwoLevelsDownNamesFilePathAndReason)
{
    const std::string message =
        ErrorOf(R"({"application": {"limits": {"targetFrameRate": "sixty"}}})",
                [](Engine::JsonReader& root)
                {
                    std::int32_t rate = 60;
                    // Each Object call adds one step to the path and Read adds the last, which
                    // gives /application/limits/targetFrameRate.
                    root.Object("application").Object("limits").Read("targetFrameRate", rate);
                });
    EXPECT_EQ(message,
              "content/Test.json: /application/limits/targetFrameRate: expected an integer, got a string");
}

TEST_F(JsonReaderTest, PathsEscapeSlashAndTildeAndCountArrayElements)
{
    // Paths use JSON Pointer escapes, ~0 for a tilde and ~1 for a slash, so a/b~c becomes a~1b~0c
    // and a slash within a name cannot pass for a path step. Elements count from zero, so the
    // third one is 2.
    EXPECT_EQ(ErrorOf(R"({"a/b~c": {"list": [1, 2, "x"]}})",
                      [](Engine::JsonReader& root)
                      {
                          std::vector<std::int32_t> list;
                          root.Object("a/b~c").Read("list", list);
                      }),
              "content/Test.json: /a~1b~0c/list/2: expected an integer, got a string");
}

// Gives each target type the same plain function signature, so that BadValueCase can hold it as a
// pointer. The value is dropped, because the cases are about the error.
template <class T> void ReadValueAs(Engine::JsonReader& group)
{
    T value{};
    group.Read("value", value);
}

struct BadValueCase
{
    // Raw JSON text, so a string case has to bring its own quotes.
    const char* json;
    void (*read)(Engine::JsonReader& group);
    // Matched as a part of the message, so a case can leave out the number where its written form
    // is not the point.
    const char* reason;
};

TEST_F(JsonReaderTest, BadValuesAreRejectedWithTheirReason)
{
    using Int32List = std::vector<std::int32_t>;
    // Integers are judged by how they are written, so 60.0 is refused although its value is whole.
    // The integer range cases lie just one step outside a limit, such as 2147483648 for a signed
    // 32-bit target. Nothing is converted between kinds either: true is no integer, 1 is no
    // boolean and a quoted 0.5 is no number.
    const BadValueCase cases[] = {
        {"2.5", ReadValueAs<std::int32_t>, "expected an integer, got 2.5"},
        {"60.0", ReadValueAs<std::int32_t>, "expected an integer, got 60.0"},
        {"2147483648", ReadValueAs<std::int32_t>,
         "2147483648 is out of range for a 32-bit integer [-2147483648, 2147483647]"},
        {"-2147483649", ReadValueAs<std::int32_t>,
         "-2147483649 is out of range for a 32-bit integer [-2147483648, 2147483647]"},
        {"true", ReadValueAs<std::int32_t>, "expected an integer, got a boolean"},
        {"-1", ReadValueAs<std::uint32_t>,
         "-1 is out of range for an unsigned 32-bit integer [0, 4294967295]"},
        {"4294967296", ReadValueAs<std::uint32_t>,
         "4294967296 is out of range for an unsigned 32-bit integer [0, 4294967295]"},
        {"-1", ReadValueAs<std::uint64_t>,
         "-1 is out of range for an unsigned 64-bit integer [0, 18446744073709551615]"},
        {"18446744073709551616", ReadValueAs<std::uint64_t>,
         "is out of range for an unsigned 64-bit integer"},
        {"1.5", ReadValueAs<std::uint64_t>, "expected an integer, got 1.5"},
        {"1e39", ReadValueAs<float>, "is out of range for a 32-bit float"},
        {"\"0.5\"", ReadValueAs<float>, "expected a number, got a string"},
        {"1", ReadValueAs<bool>, "expected true or false, got an integer"},
        {"null", ReadValueAs<std::string>, "expected a string, got null"},
        {"{}", ReadValueAs<Int32List>, "expected an array, got an object"},
        {"[1, 0]", ReadValueAs<Engine::Color>,
         "expected a colour (\"RRGGBBAA\" or [r, g, b, a]), got an array of 2"},
        {"\"FF00ZZ\"", ReadValueAs<Engine::Color>,
         "expected a colour (\"RRGGBBAA\" or [r, g, b, a]), got \"FF00ZZ\""},
    };
    for (const BadValueCase& c : cases)
    {
        // The case 2.5 gives {"group": {"value": 2.5}}, so each error must carry the path
        // /group/value.
        const std::string text = std::string(R"({"group": {"value": )") + c.json + "}}";
        const std::string message = ErrorOf(text,
                                            [&](Engine::JsonReader& root)
                                            {
                                                Engine::JsonReader group = root.Object("group");
                                                c.read(group);
                                            });
        EXPECT_THAT(message, HasSubstr("content/Test.json: /group/value: ")) << c.json;
        EXPECT_THAT(message, HasSubstr(c.reason)) << c.json;
    }
}

TEST_F(JsonReaderTest, IntegerLimitsAreReadExactly)
{
    // 18446744073709551615 fits no signed 64-bit integer, and the nearest double is one higher, so
    // a reader that went through either type would fail here.
    const Engine::ContentDocument document =
        Parse(R"({"u64": 18446744073709551615, "i32min": -2147483648, "i32max": 2147483647, "u32": 4294967295,
                  "f": 7, "d": -0.45})");
    Engine::JsonReader root(document);
    std::uint64_t u64 = 0;
    std::int32_t i32min = 0;
    std::int32_t i32max = 0;
    std::uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    root.Read("u64", u64);
    root.Read("i32min", i32min);
    root.Read("i32max", i32max);
    root.Read("u32", u32);
    root.Read("f", f);
    root.Read("d", d);
    EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(i32min, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(i32max, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(u32, std::numeric_limits<std::uint32_t>::max());
    // A whole number is accepted for a float, though a fraction is not accepted for an integer.
    EXPECT_EQ(f, 7.0f);
    // Exact comparison works because the text and the literal round to the same double; a detour
    // through float would break it.
    EXPECT_EQ(d, -0.45);
}

TEST_F(JsonReaderTest, ColoursReadFromHexTextOrChannelLists)
{
    const Engine::ContentDocument document =
        Parse(R"({"hex": "FF000080", "rgb": [0.5, 0.25, 1], "rgba": [0, 1, 0, 0.5], "byte": [0, 128, 0]})");
    Engine::JsonReader root(document);
    Engine::Color hex, rgb, rgba, byte;
    root.Read("hex", hex);
    root.Read("rgb", rgb);
    root.Read("rgba", rgba);
    // The text is read in pairs as RRGGBBAA: FF is 255, both 00 are 0 and the final 80 is an alpha
    // of 128.
    EXPECT_EQ(hex, Engine::Color::FromBytes(255, 0, 0, 128));
    // A list of three channels leaves alpha at 1.
    EXPECT_EQ(rgb, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(rgba, Engine::Color(0.0f, 1.0f, 0.0f, 0.5f));
    // List channels are fractions, so the 128 is refused and not scaled down by 255.
    EXPECT_THROW(root.Read("byte", byte), Engine::ContentError) << "byte channels would read as over-bright";
}

TEST_F(JsonReaderTest, MissingMembersKeepTheCodesValues)
{
    const Engine::ContentDocument document = Parse(R"({"application": {"version": "2.0"}})");
    Engine::JsonReader root(document);
    std::string version = "1.0";
    std::int32_t rate = 60;
    std::vector<std::int32_t> gains = {1, 2};
    float radius = 2.5f;
    Engine::JsonReader app = root.Object("application");
    EXPECT_TRUE(app.Read("version", version));
    // False means that the member was absent and the variable was left alone, which lets a caller
    // set defaults first and read over them.
    EXPECT_FALSE(app.Read("targetFrameRate", rate));
    // The list is not cleared either, so absent differs from an empty array in the text.
    EXPECT_FALSE(app.Read("gains", gains));
    // An absent group gives a reader without members and no error, so reading through it reports
    // false in the same way.
    EXPECT_FALSE(root.Object("game").Read("collectRadius", radius));
    EXPECT_EQ(root.Array("themes").Size(), 0u);
    EXPECT_EQ(version, "2.0");
    EXPECT_EQ(rate, 60);
    EXPECT_EQ(gains, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(radius, 2.5f);
}

TEST_F(JsonReaderTest, RequireRangeAndEnumFailuresNameTheMember)
{
    enum class Banner
    {
        None,
        Bottom,
        Top
    };
    // The table decides which texts are accepted and also the order in which the error message
    // lists them.
    constexpr std::array<Engine::EnumName<Banner>, 3> names = {
        {{"None", Banner::None}, {"Bottom", Banner::Bottom}, {"Top", Banner::Top}}};

    EXPECT_EQ(ErrorOf(R"({"themes": [{"name": "A"}, {"fog": true}]})",
                      [](Engine::JsonReader& root)
                      {
                          root.ForEach("themes",
                                       [](Engine::JsonReader& theme, std::size_t)
                                       {
                                           std::string name;
                                           // The first element has a name and passes, so the error
                                           // has to carry index 1. In the second, Require throws
                                           // before Ignore is reached.
                                           theme.Require("name", name);
                                           theme.Ignore("fog");
                                       });
                      }),
              "content/Test.json: /themes/1/name: missing required member");
    EXPECT_EQ(ErrorOf(R"({"theme": {"selectedTheme": 7}})",
                      [](Engine::JsonReader& root)
                      {
                          std::int32_t selected = -1;
                          // 7 lies above the upper bound of 3, and both bounds appear in the
                          // message.
                          root.Object("theme").ReadInRange("selectedTheme", selected, -1, 3);
                      }),
              "content/Test.json: /theme/selectedTheme: 7 is out of range [-1, 3]");
    EXPECT_EQ(ErrorOf(R"({"ads": {"banner": "Botom"}})",
                      [&](Engine::JsonReader& root)
                      {
                          Banner banner = Banner::None;
                          root.Object("ads").ReadEnum("banner", banner, names);
                      }),
              "content/Test.json: /ads/banner: unknown value \"Botom\" (expected one of None, Bottom, Top)");
    // Object checks the type as it is called; nothing has to be read from its result.
    EXPECT_EQ(ErrorOf(R"({"ads": [1]})", [](Engine::JsonReader& root) { root.Object("ads"); }),
              "content/Test.json: /ads: expected an object, got an array");
    // The root has no member path, so the reason follows the file name directly.
    EXPECT_EQ(ErrorOf(R"([1, 2])",
                      [](Engine::JsonReader& root)
                      {
                          bool flag = false;
                          root.Read("flag", flag);
                      }),
              "content/Test.json: expected an object, got an array");

    const Engine::ContentDocument document = Parse(R"({"ads": {"banner": "Top"}})");
    Engine::JsonReader root(document);
    Banner banner = Banner::None;
    // The table used for the misspelt name above also has to accept a correct one.
    EXPECT_TRUE(root.Object("ads").ReadEnum("banner", banner, names));
    EXPECT_EQ(banner, Banner::Top);
}

TEST_F(JsonReaderTest, ForEachVisitsElementsInOrderWithTheirIndex)
{
    const Engine::ContentDocument document =
        Parse(R"({"levels": [{"name": "a"}, {"name": "b"}], "ids": [3, 4]})");
    Engine::JsonReader root(document);
    std::vector<std::string> names;
    root.ForEach("levels",
                 [&](Engine::JsonReader& level, std::size_t index)
                 {
                     std::string name;
                     level.Require("name", name);
                     // Joining index and name lets one comparison check order and numbering
                     // together: 0a, then 1b.
                     names.push_back(std::to_string(index) + name);
                 });
    Engine::JsonReader ids = root.Array("ids");
    std::int32_t second = 0;
    // At counts from zero, so index 1 of [3, 4] is 4. Get reads the element itself, which has no
    // member name.
    ids.At(1).Get(second);
    EXPECT_EQ(names, (std::vector<std::string>{"0a", "1b"}));
    EXPECT_EQ(second, 4);
}

TEST_F(JsonReaderTest, UnknownMembersWarnOncePerObjectWithTheirPath)
{
    {
        const Engine::ContentDocument document =
            Parse(R"({"application": {"enableShop": true, "enableShopp": false}, "notes": "x", "extra": 1})");
        // The enclosing block ends this reader before Warnings is called, because members that
        // nobody asked for are reported when the reader goes away.
        Engine::JsonReader root(document);
        bool shop = false;
        // Asking for enableShop marks it as known, which leaves enableShopp over in that object.
        root.Object("application").Read("enableShop", shop);
        // Marks notes as known without reading it, so only extra is left at the root.
        root.Ignore("notes");
    }
    // The matcher wants exactly these two lines in either order, so a repeated warning would fail
    // as well.
    EXPECT_THAT(Warnings(), ::testing::UnorderedElementsAre(
                                "content/Test.json: /application: unknown member enableShopp (ignored)",
                                "content/Test.json: unknown member extra (ignored)"));
}

TEST_F(JsonReaderTest, NoUnknownMemberWarningsWhileAnErrorUnwinds)
{
    // The throw on a leaves typo unasked for, which would otherwise bring a warning. Reading was
    // cut short, so an unread member says nothing about whether the code knows it, and the reader
    // has to stay silent.
    ErrorOf(R"({"a": "text", "typo": 1})",
            [](Engine::JsonReader& root)
            {
                std::int32_t a = 0;
                root.Read("a", a);
            });
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
