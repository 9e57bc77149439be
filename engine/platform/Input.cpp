#include "engine/platform/Input.h"

#include <cmath>

namespace Engine
{

float* Input::Find(std::string_view axisName)
{
    if (axisName == "Horizontal")
    {
        return &s_horizontal;
    }
    if (axisName == "Vertical")
    {
        return &s_vertical;
    }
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
    s_horizontal = 0.0f;
    s_vertical = 0.0f;
}

} // namespace Engine
