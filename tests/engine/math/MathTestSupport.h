/*
 * Lets GoogleTest print the engine's vectors, quaternions and colours as text, and offers checks
 * that allow for float error. The checks return an AssertionResult, so EXPECT_TRUE can show both
 * values and not just "false". Their messages go through PrintToString, which calls the PrintTo
 * overloads here.
 */
#pragma once
// Readable failure output and tolerant comparisons for the math tests.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Engine
{

// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// Engine. Elsewhere they would be passed over without an error.
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os)
{
    *os << "q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler";
    // Uses the Vector3 overload, which therefore has to be declared above this one.
    PrintTo(q.anglesDegrees(), os);
}
inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace Engine

namespace MathTest
{

/// Passes when the vectors are within `tolerance` of each other.
inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance = 1e-5f)
{
    if (Engine::Vector3::NearlyEqual(actual, expected, tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

/// Passes when both quaternions describe the same rotation within `degrees` (q and -q are equal).
inline ::testing::AssertionResult SameRotation(const Engine::Quaternion& actual,
                                               const Engine::Quaternion& expected, float degrees = 0.01f)
{
    const float angle = Engine::Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison, so a broken quaternion is reported as a mismatch and does
    // not pass.
    if (angle <= degrees)
    {
        return ::testing::AssertionSuccess();
    }
    // Gives the measured angle, so a near miss can be told from a wrong rotation.
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

/// Passes when every channel is within `tolerance`.
inline ::testing::AssertionResult Near(const Engine::Color& actual, const Engine::Color& expected,
                                       float tolerance = 1e-5f)
{
    // Kept apart from the vector version by argument type alone, so a call needs real Color values
    // and not bare braces.
    if (Engine::Color::NearlyEqual(actual, expected, tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

} // namespace MathTest
