/*
 * Checks that Social answers inside the Initialize call, and that listeners for remote settings
 * can be added and removed while an update is being raised.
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
    // Starts empty, so a callback that was not called differs from one that was called with false.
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
    // The ids are declared ahead of the listeners because the first one captures them by
    // reference. It reads them during the raise, when all three are assigned.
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

    RemoteSettings::RaiseUpdated();
    // A listener removed before its turn is skipped, the one after it still runs, and one added
    // during the raise waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    RemoteSettings::RaiseUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));

    EXPECT_TRUE(RemoteSettings::RemoveUpdatedListener(third));
    // Removing an id a second time reports false. Only the "added" listener is left.
    EXPECT_FALSE(RemoteSettings::RemoveUpdatedListener(third));
    EXPECT_EQ(RemoteSettings::ListenerCount(), 1u);
}

} // namespace
} // namespace Engine
