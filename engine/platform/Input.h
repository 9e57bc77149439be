#pragma once
// The named input axes that keys and gamepads drive. The window host writes them every frame from the
// arrow keys, WASD and the first gamepad's stick; the headless host and the tests write them directly.
//
//   Engine::Input::SetAxis("Horizontal", 1.0f);          // right arrow held
//   const float steer = Engine::Input::Axis("Horizontal");

#include <string_view>

namespace Engine
{

/// The axis values of one runtime (Runtime::Extension<InputAxes>()); zero when made.
struct InputAxes
{
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

/// The current runtime's axes: "Horizontal" (left -1 .. right 1) and "Vertical" (down -1 .. up 1).
/// With no runtime alive, one process-wide set (Runtime::CurrentExtension).
class Input
{
public:
    /// The axis' value in -1..1; 0 for a name that is not an axis.
    static float Axis(std::string_view axisName);
    /// Sets an axis, clamped to -1..1 (not-a-number reads as 0). Unknown names are ignored and
    /// return false.
    static bool SetAxis(std::string_view axisName, float value);
    /// Puts every axis back to 0 (focus lost, tests).
    static void ResetAxes();

private:
    static float* Find(std::string_view axisName);
};

} // namespace Engine
