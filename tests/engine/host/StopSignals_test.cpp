/*
 * Raises signals in a child process after StopSignals::Install and judges the result by how that
 * child ends.
 */
#include "engine/host/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Engine;

// Each case runs in a child process: the handlers and the flag are process-wide.
TEST(StopSignalsDeathTest, TheFirstSignalOnlyRaisesTheFlagAndASecondEndsTheProcess)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
    {
        EXPECT_EXIT(
            {
                StopSignals::Install();
                std::raise(signalNumber);
                if (StopSignals::Received() != signalNumber)
                {
                    // Codes 10 and 11 tell a wrong flag from a second signal that failed to kill.
                    _exit(10);
                }
                std::raise(signalNumber);
                _exit(11);
            },
            testing::KilledBySignal(signalNumber), "")
            << signalNumber;
    }
}

TEST(StopSignalsDeathTest, AFileSizeLimitSignalIsIgnored)
{
    // SIGXFSZ would by default end the process, so exit code 0 shows that it was survived and left
    // the flag at 0.
    EXPECT_EXIT(
        {
            StopSignals::Install();
            std::raise(SIGXFSZ);
            _exit(StopSignals::Received() == 0 ? 0 : 12);
        },
        testing::ExitedWithCode(0), "");
}
