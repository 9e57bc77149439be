#pragma once
// A runner of the test's own, made current for the test, and helpers to drive it in fixed steps.

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

namespace Engine::TweenTest
{

class TweenFixture : public ::testing::Test
{
protected:
    TweenFixture()
    {
        TweenRunner::SetCurrent(&runner);
        Log::SetEchoToStderr(false);
    }
    ~TweenFixture() override { Log::SetEchoToStderr(true); }

    /// `count` frames of `seconds` each, game time and real time alike.
    void Step(float seconds, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runner.Advance(seconds, seconds);
        }
    }

    TweenRunner runner;
};

} // namespace Engine::TweenTest
