#pragma once
// What the window's player does with the keyboard, the mouse, a touch screen and a gamepad, turned into
// what the game reads: the "Horizontal" and "Vertical" axes (arrow keys, WASD, the D-pad or the left
// stick), pointers on the canvas (the mouse as one finger, each touch as another), and the "back" and
// "confirm" keys. Gamepads are opened as they are plugged in; haptic impulses play as their rumble.
//
//   WindowInput input(runtime, [this](const std::string& key) { PressKey(key); });
//   while (SDL_PollEvent(&event)) { input.Handle(event, windowSize, drawableSize); }
//   input.UpdateAxes();

#include "engine/math/Vector2.h"
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace Engine
{

class Runtime;

/// Stick deflection with a radial dead zone, rescaled so it grows from 0 at the zone's edge to 1.
Vector2 StickWithDeadZone(const Vector2& raw, float deadZone);

/// The window's input devices.
class WindowInput
{
public:
    WindowInput(Runtime& runtime, std::function<void(const std::string&)> pressKey);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    /// Takes one SDL event; sizes are the window's (in window units) and its drawable's (pixels).
    void Handle(const SDL_Event& event, const Vector2& windowSize, const Vector2& drawableSize);
    /// Writes this frame's axes: the keys when one is held, else the gamepad's stick.
    void UpdateAxes();
    /// Turns the window's text input (and a phone's on-screen keyboard) on while a text field has the
    /// focus, off otherwise; once a frame.
    void FollowTextFocus();
    /// Lifts every key, pointer and stick (the window lost the focus).
    void ReleaseAll();

private:
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance);
    void PlayRumble(HapticType type);

    Runtime& m_runtime;
    std::function<void(const std::string&)> m_pressKey;
    bool m_keys[4] = {false, false, false, false}; // left, right, down, up
    bool m_pad[4] = {false, false, false, false};  // the D-pad, in the same order
    bool m_mouseDown = false;
    SDL_GameController* m_gamepad = nullptr;
};

} // namespace Engine
