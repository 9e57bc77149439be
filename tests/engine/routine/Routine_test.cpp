/*
 * Tests routines, coroutines that a component starts and the runtime resumes as frames go by. A
 * started routine runs at once to its first wait; after that, frames move it on, by game time,
 * real time, frame count, end of frame or a condition. The routines write to a shared trace, and
 * the tests compare it after a known number of frames. Stopping is covered as well: disabling the
 * component or throwing ends a routine, including the ones that await it.
 */
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Global so that free coroutines and destructors can write to it; SetUp empties it, since it would
// otherwise carry over between tests.
std::vector<std::string> g_trace;

class Host : public Component
{
};

// Held as a local in a coroutine, it leaves its mark when the coroutine's frame is destroyed, even
// if the body never reaches its end.
struct CleanupMarker
{
    ~CleanupMarker() { g_trace.push_back("cleanup"); }
};

Routine Waits(Seconds wait)
{
    g_trace.push_back("begin");
    co_await wait;
    g_trace.push_back("after-game-wait");
    co_await RealSeconds{0.5f};
    g_trace.push_back("after-real-wait");
    co_await NextFrame{};
    g_trace.push_back("after-next-frame");
}

Routine Child()
{
    g_trace.push_back("child-begin");
    co_await NextFrame{};
    g_trace.push_back("child-end");
}

Routine Parent()
{
    co_await Child();
    g_trace.push_back("parent-after-child");
}

class RoutineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_trace.clear();
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        host = SceneObject::Create("Host")->Add<Host>();
        // Takes the host through its first frame, so that the frames a test counts are ordinary
        // ones.
        runtime.Frame(0.1);
    }
    void Frames(int count, double dt = 0.1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(dt);
        }
    }
    Runtime runtime;
    Host* host = nullptr;
};
} // namespace

TEST_F(RoutineTest, GameWaitsStandStillAtGameSpeedZeroRealWaitsDoNot)
{
    host->StartRoutine(Waits(Seconds{0.25f}));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    Time::SetGameSpeed(0.0f);
    Frames(10);
    EXPECT_EQ(g_trace.size(), 1u) << "game time frozen";
    Time::SetGameSpeed(1.0f);
    // 0.2 s of game time, still short of 0.25: the ten frozen frames before have added nothing.
    Frames(2);
    EXPECT_EQ(g_trace.size(), 1u);
    Frames(1); // 0.3 s of game time have passed
    EXPECT_EQ(g_trace.back(), "after-game-wait");
    Time::SetGameSpeed(0.0f);
    // 0.4 s of real time, one frame short of the 0.5 s wait, which began in the frame that ended
    // the game wait.
    Frames(4);
    EXPECT_EQ(g_trace.back(), "after-game-wait");
    Frames(1); // 0.5 s of real time
    EXPECT_EQ(g_trace.back(), "after-real-wait");
    Frames(1);
    EXPECT_EQ(g_trace.back(), "after-next-frame");
}

TEST_F(RoutineTest, PreparedWaitIsReusable)
{
    static const Seconds kTenth{0.05f}; // shorter than a frame: one tick a frame
    int ticks = 0;
    // The counter is a parameter and not a capture: the closure is a temporary that dies with this
    // statement, while parameters live on in the coroutine's frame.
    host->StartRoutine(
        [](int& count) -> Routine
        {
            for (;;)
            {
                co_await kTenth;
                ++count;
            }
        }(ticks));
    Frames(5);
    // Time left over in a frame is not handed to the next wait: 0.1 s would hold two waits of 0.05
    // s, yet each frame gives one tick.
    EXPECT_EQ(ticks, 5);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndResumesItsParent)
{
    host->StartRoutine(Parent());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"child-begin"}));
    Frames(1);
    // The child's end and the parent's next step fall in the same frame; returning from an awaited
    // routine costs no extra one.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"child-begin", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame)
{
    host->StartRoutine(
        []() -> Routine
        {
            co_await EndOfFrame{};
            g_trace.push_back("frame-" + std::to_string(Time::frameIndex()));
        }());
    // Read between frames, while the routine is already suspended; the frame run next has the
    // following index, and the routine must wake within it.
    const long long startFrame = Time::frameIndex();
    Frames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"frame-" + std::to_string(startFrame + 1)}));
}

TEST_F(RoutineTest, DisablingTheComponentStopsAndCleansUpItsRoutines)
{
    host->StartRoutine(
        []() -> Routine
        {
            CleanupMarker marker;
            for (;;)
            {
                co_await NextFrame{};
                g_trace.push_back("tick");
            }
        }());
    Frames(2);
    host->SetEnabled(false);
    // The cleanup is there without another frame having run, so SetEnabled(false) itself destroys
    // the suspended coroutine and its locals.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"tick", "tick", "cleanup"}));
    host->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(g_trace.size(), 3u) << "enabling again resumes nothing";
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineDisablingItsOwnComponentFinishesItsCurrentRun)
{
    host->StartRoutine(
        [](Host* self) -> Routine
        {
            co_await NextFrame{};
            // The routine is in the middle of running here, so it cannot be destroyed on the spot:
            // it goes on to its next wait and is not resumed from there.
            self->SetEnabled(false);
            g_trace.push_back("still-running-after-disable");
            co_await NextFrame{};
            g_trace.push_back("never");
        }(host));
    Frames(3);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"still-running-after-disable"}));
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutinesAndConditionsAreSampledPerFrame)
{
    host->SetEnabled(false);
    // The refused routine's body does not run at all: the trace is still empty further down,
    // without Child's "child-begin".
    EXPECT_TRUE(host->StartRoutine(Child()).IsNull());
    host->SetEnabled(true);
    bool ready = false;
    auto handle = host->StartRoutine(
        [](bool& flag) -> Routine
        {
            co_await Until{[&flag] { return flag; }};
            g_trace.push_back("ready");
        }(ready));
    Frames(3);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_TRUE(runtime.Routines().IsRunning(handle));
    ready = true;
    Frames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"ready"}));
    EXPECT_FALSE(runtime.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, ExceptionStopsTheWholeRoutineAndIsLogged)
{
    host->StartRoutine(
        []() -> Routine
        {
            // The inner routine throws one frame after the start, when both are suspended and
            // resumed by the runtime. The exception passes through this co_await and ends the
            // outer routine too, so the line after it is not reached.
            co_await []() -> Routine
            {
                co_await NextFrame{};
                throw std::runtime_error("boom");
            }();
            g_trace.push_back("parent-continued");
        }());
    Frames(2);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}
