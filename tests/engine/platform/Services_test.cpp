/*
 * Checks four platform services that are called through static functions: social sign-in, remote
 * settings, the link opener and the rating prompt. Each test builds a Runtime first and keeps it
 * until it ends, then calls one service and reads back what it answered or recorded.
 */
#include "engine/platform/Services.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
namespace
{
TEST(ServicesTest, SocialAnswersBeforeInitializeReturns)
{
    Runtime runtime;
    // Starts empty, so a callback that did not run before Initialize returned shows up as a
    // difference from a false answer.
    std::optional<bool> answer;
    Social::Initialize([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(Social::IsAuthenticated());
    Social::Initialize({}); // no callback is fine
}

TEST(ServicesTest, RemoteSettingsListenersChangingDuringARaise)
{
    Runtime runtime;
    std::vector<std::string> calls;
    // The ids exist before the first listener because it holds them by reference: `second` gets
    // its value only after that listener is added, yet is read correctly during the raise.
    RemoteSettings::ListenerId second = 0;
    RemoteSettings::ListenerId third = 0;
    RemoteSettings::ListenerId first = 0;
    first = RemoteSettings::AddUpdatedListener(
        [&]
        {
            calls.push_back("first");
            RemoteSettings::RemoveUpdatedListener(first); // itself
            RemoteSettings::RemoveUpdatedListener(second);
            RemoteSettings::AddUpdatedListener([&] { calls.push_back("added"); });
        });
    second = RemoteSettings::AddUpdatedListener([&] { calls.push_back("second"); });
    third = RemoteSettings::AddUpdatedListener([&] { calls.push_back("third"); });

    // The first listener removes `second` before its turn, so it stays silent, while `third` is
    // still reached. The listener added during the raise waits for the next one.
    RemoteSettings::RaiseUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    RemoteSettings::RaiseUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));

    EXPECT_TRUE(RemoteSettings::RemoveUpdatedListener(third));
    EXPECT_FALSE(RemoteSettings::RemoveUpdatedListener(third));
    EXPECT_EQ(RemoteSettings::ListenerCount(), 1u);
}

TEST(ServicesTest, TheLinkOpenerTakesWebLinksOnlyAndRecordsThem)
{
    Runtime runtime;
    struct Case
    {
        std::string link;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://www.orvanix.com/privacy", true},
        {"HTTP://example.org/a?b=c&d;e", true},
        {"https://example.org/%0A--help", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nnext", false},
        {std::string("https://example.org/\x01", 21), false},
        {"--new-window https://example.org", false},
        {"", false},
    };
    // Collects the accepted links in call order, so the comparison below checks the order too.
    // Three of the thirteen cases open, which leaves ten refusals.
    std::vector<std::string> opened;
    for (const Case& c : cases)
    {
        EXPECT_EQ(UrlOpener::Open(c.link), c.opened) << c.link;
        if (c.opened)
        {
            opened.push_back(c.link);
        }
    }
    EXPECT_EQ(UrlOpener::Opened(), opened);
    EXPECT_EQ(UrlOpener::Refused().size(), cases.size() - opened.size());
    EXPECT_FALSE(UrlOpener::LaunchesBrowser()) << "tests never start a browser";
}

TEST(ServicesTest, TheRatingPromptShowsItsFaceAndAnAnswerTakesItDown)
{
    Runtime runtime;
    int shown = 0;
    int hidden = 0;
    EXPECT_FALSE(RatingPrompt::Prompt()) << "no face yet";
    RatingPrompt::SetFace([&] { ++shown; }, [&] { ++hidden; });
    EXPECT_FALSE(RatingPrompt::Prompt()) << "not initialised";
    RatingPrompt::Initialize();
    EXPECT_TRUE(RatingPrompt::Prompt());
    EXPECT_EQ(shown, 1);
    RatingPrompt::Answer(RatingAnswer::Later);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(RatingPrompt::ReviewRequestCount(), 0u);
    // This answer comes without a new Prompt and is still recorded.
    RatingPrompt::Answer(RatingAnswer::Rate);
    EXPECT_EQ(RatingPrompt::ReviewRequestCount(), 1u) << "a yes asks the store for a review";
    EXPECT_EQ(RatingPrompt::Answers(), (std::vector<RatingAnswer>{RatingAnswer::Later, RatingAnswer::Rate}));
    // The face holds references to the local counters, so it is taken away before they go out of
    // scope.
    RatingPrompt::SetFace({}, {});
    EXPECT_FALSE(RatingPrompt::HasFace());
}

} // namespace
} // namespace Engine
