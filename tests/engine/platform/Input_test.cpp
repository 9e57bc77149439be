/*
 * Checks that named input axes keep values between -1 and 1 and refuse names they do not know.
 */
#include "engine/platform/Input.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Input;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    Engine::Runtime m_runtime; ///< a clean world: every axis at 0
};
} // namespace

TEST_F(InputTest, AxesStoreValuesClampedToTheUnitRange)
{
    struct Case
    {
        float written;
        float read;
    };
    // Values outside the range stop at its nearest end: 3 reads back as 1 and -7 as -1. NaN has no
    // nearest end and reads back as 0.
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, -1.0f}, {3.0f, 1.0f},
                          {-7.0f, -1.0f}, {NAN, 0.0f},    {INFINITY, 1.0f}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Input::SetAxis("Horizontal", c.written));
        // The negated value tests the opposite end with the same row: 3 is written here as -3 and
        // reads back as -1.
        EXPECT_TRUE(Input::SetAxis("Vertical", -c.written));
        EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), c.read) << c.written;
        EXPECT_FLOAT_EQ(Input::Axis("Vertical"), c.read == 0.0f ? 0.0f : -c.read) << c.written;
    }
}

TEST_F(InputTest, AxesAreIndependentAndUnknownNamesAreRefused)
{
    Input::SetAxis("Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::SetAxis("horizontal", 1.0f)); // names are case-sensitive
    EXPECT_FALSE(Input::SetAxis("Jump", 1.0f));
    // A refused name reads as 0, and the refused writes leave Horizontal at 0.5.
    EXPECT_FLOAT_EQ(Input::Axis("Jump"), 0.0f);
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.5f);
    Input::ResetAxes();
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.0f);
}
