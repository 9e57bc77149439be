/*
 * Stores two named axis values per runtime. Reading, writing and the name check all go through
 * Find(), so a new axis needs a field in InputAxes and a branch there.
 */
#include "engine/platform/Input.h"

#include "engine/runtime/Runtime.h"

#include <cmath>

namespace Engine
{

float* Input::Find(std::string_view axisName)
{
    InputAxes& axes = Runtime::CurrentExtension<InputAxes>();
    if (axisName == "Horizontal")
    {
        return &axes.horizontal;
    }
    if (axisName == "Vertical")
    {
        return &axes.vertical;
    }
    // Names must match exactly, case included; null tells Axis() and SetAxis() that there is no
    // such axis.
    return nullptr;
}

float Input::Axis(std::string_view axisName)
{
    const float* axis = Find(axisName);
    return axis ? *axis : 0.0f;
}

bool Input::SetAxis(std::string_view axisName, float value)
{
    float* axis = Find(axisName);
    if (!axis)
    {
        return false;
    }
    // A NaN from a broken gamepad driver would otherwise spread into every position it touches.
    *axis = std::isnan(value) ? 0.0f : (value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value));
    return true;
}

void Input::ResetAxes()
{
    Runtime::CurrentExtension<InputAxes>() = InputAxes{};
}

} // namespace Engine
