/*
 * Turns SDL's events into what the game reads: pointer calls, text entry, named key presses sent
 * through a callback, and the Horizontal and Vertical axes. Handle takes one event at a time and,
 * for directions, only records what is held; UpdateAxes then combines that with the stick, so it
 * runs after a frame's events. FollowTextFocus keeps SDL's text input in step with the focused
 * field, and ReleaseAll lets go of everything when the window loses the player. Haptic impulses
 * travel the other way, to the motors of the one gamepad that is open.
 */
#include "engine/host/detail/WindowInput.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ui/TextField.h"
#include "engine/ui/PointerRouter.h"

#include <cmath>

namespace Engine
{
namespace
{
// A share of the stick's full travel: readings of length 0.2 or less count as centred.
constexpr float kStickDeadZone = 0.2f;

/// A haptic impulse as rumble: low- and high-frequency strengths (0..1) and a duration.
struct Rumble
{
    float low = 0.0f;
    float high = 0.0f;
    int milliseconds = 0;
};

/// How each kind of impulse feels on a gamepad: strong and short for impacts, a double-length soft
/// buzz for success and failure.
Rumble RumbleFor(HapticType type)
{
    switch (type)
    {
    case HapticType::Selection:
        return {0.0f, 0.25f, 30};
    case HapticType::Success:
        return {0.3f, 0.5f, 120};
    case HapticType::Warning:
        return {0.5f, 0.4f, 150};
    case HapticType::Failure:
        return {0.8f, 0.6f, 220};
    case HapticType::LightImpact:
        return {0.15f, 0.35f, 40};
    case HapticType::MediumImpact:
        return {0.4f, 0.5f, 60};
    case HapticType::HeavyImpact:
        return {0.8f, 0.7f, 90};
    case HapticType::RigidImpact:
        return {0.6f, 0.9f, 50};
    case HapticType::SoftImpact:
        return {0.3f, 0.15f, 70};
    }
    // Reached only by a value outside the cases above; zero strengths mean no rumble.
    return {};
}

// Clamps a share to 0..1 and scales it to SDL's 16-bit motor range, so 0.25 gives 16384 and
// anything above 1 gives 65535 rather than wrapping round.
Uint16 Strength(float share)
{
    return static_cast<Uint16>(std::lround(std::fmin(std::fmax(share, 0.0f), 1.0f) * 65535.0f));
}

/// Window units (origin top left) to screen pixels of the drawable (origin bottom left).
Vector2 ToScreen(float x, float y, const Vector2& windowSize, const Vector2& drawableSize)
{
    // The drawable can have more pixels than the window has units. With a 400x800 window and an
    // 800x1600 drawable, a click at (100, 200) becomes (200, 1200). A window side of zero takes a
    // scale of 1 instead of dividing by zero.
    const float sx = windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f;
    return {x * sx, drawableSize.y - y * sy};
}

// Keeps the low 30 bits, so the result is never negative and fits an int. The same SDL finger
// gives the same id each time, which ties its down, move and up together.
int FingerId(SDL_FingerID id)
{
    return static_cast<int>(static_cast<unsigned long long>(id) & 0x3fffffffu);
}
} // namespace

// Works on the stick's length, not on each axis, so the direction is kept. What lies beyond the
// zone is stretched back to 0..1 to avoid a jump at its edge: with a zone of 0.2, (0.6, 0) gives
// (0.5, 0).
Vector2 StickWithDeadZone(const Vector2& raw, float deadZone)
{
    const float length = raw.Length();
    // The cap of 0.99 keeps the divisor 1 - zone above zero.
    const float zone = std::fmin(std::fmax(deadZone, 0.0f), 0.99f);
    // The zone is at least 0, so a length of zero also returns here and the division by length
    // below is never by zero.
    if (!std::isfinite(length) || length <= zone)
    {
        return Vector2::Zero();
    }
    // Corners of a square stick range can be longer than 1; the cap brings (1, 1) down to about
    // (0.71, 0.71).
    const float scaled = std::fmin((length - zone) / (1.0f - zone), 1.0f);
    return raw / length * scaled;
}

namespace
{
// The same eight keys that set m_keys in Handle; a steering key added to one belongs in the other
// too.
bool IsSteeringKey(SDL_Scancode code)
{
    switch (code)
    {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_S:
        return true;
    default:
        return false;
    }
}
} // namespace

WindowInput::WindowInput(Runtime& runtime, std::function<void(const std::string&)> pressKey)
    : m_runtime(runtime), m_pressKey(std::move(pressKey))
{
    // Without the subsystem (no joystick support on this machine) the game plays with keys and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        Log::Info(std::string("No gamepad support: ") + SDL_GetError());
        return;
    }
    // Stops at the first pad that opens. Later ones are considered in Handle, and only while none
    // is open.
    for (int i = 0; i < SDL_NumJoysticks() && !m_gamepad; ++i)
    {
        OpenGamepad(i);
    }
    Haptics::SetOutput([this](const HapticImpulse& impulse) { PlayRumble(impulse.type); });
}

WindowInput::~WindowInput()
{
    // The output set in the constructor captures this object, so it must be gone before the object
    // is.
    Haptics::SetOutput(nullptr);
    if (m_gamepad)
    {
        SDL_GameControllerClose(m_gamepad);
    }
}

void WindowInput::Handle(const SDL_Event& event, const Vector2& windowSize, const Vector2& drawableSize)
{
    PointerRouter& pointers = PointerRouter::Of(m_runtime);
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const bool down = event.type == SDL_KEYDOWN;
        // Scancodes name the key's place on the keyboard, so the W, A, S and D cluster stays put
        // on other layouts.
        const SDL_Scancode code = event.key.keysym.scancode;
        // A focused text field takes the keyboard: letters are text, not the stick. Releases still count,
        // so a key held when the field took the focus does not stay down.
        if (down && code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK &&
            TextEntry::Of(m_runtime).IsTextWanted())
        {
            // Only the editing keys are sent from here; the characters themselves arrive as
            // SDL_TEXTINPUT. Repeats are let through, so holding Backspace keeps sending it.
            if (code == SDL_SCANCODE_BACKSPACE)
            {
                TextEntry::Of(m_runtime).SendKey(TextKey::Backspace);
            }
            else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)
            {
                TextEntry::Of(m_runtime).SendKey(TextKey::Enter);
            }
            break;
        }
        if (down && !event.key.repeat && IsSteeringKey(code))
        {
            // Steering keys have no use of their own but resuming a held game (FrameHold).
            m_pressKey("steer");
        }
        switch (code)
        {
        // Slots run left, right, down, up, in m_keys and m_pad alike; UpdateAxes relies on that
        // order.
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            m_keys[0] = down;
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            m_keys[1] = down;
            break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            m_keys[2] = down;
            break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            m_keys[3] = down;
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (down && !event.key.repeat)
            {
                m_pressKey("back");
            }
            break;
        case SDL_SCANCODE_H:
            if (down && !event.key.repeat)
            {
                m_pressKey("hideInterface");
            }
            break;
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (down && !event.key.repeat)
            {
                m_pressKey("confirm");
            }
            break;
        default:
            break;
        }
        break;
    }
    case SDL_TEXTINPUT:
        TextEntry::Of(m_runtime).SendText(event.text.text);
        break;
    // Touches also arrive as mouse events from SDL; those are skipped, the fingers count once.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        {
            // Marks a press that began here: without it, moves are mere hovering and a release has
            // nothing to end, so both are skipped.
            m_mouseDown = true;
            pointers.PointerDown(PointerRouter::kMousePointerId,
                                 ToScreen(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y), windowSize, drawableSize));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
        {
            pointers.PointerMove(PointerRouter::kMousePointerId,
                                 ToScreen(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y), windowSize, drawableSize));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (m_mouseDown && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        {
            m_mouseDown = false;
            pointers.PointerUp(PointerRouter::kMousePointerId,
                               ToScreen(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y), windowSize, drawableSize));
        }
        break;
    // SDL gives shares with y growing downwards, hence the flip: (0.25, 0.25) on an 800x1600
    // drawable is (200, 1200).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions are shares of the window.
        const Vector2 where{event.tfinger.x * drawableSize.x, (1.0f - event.tfinger.y) * drawableSize.y};
        const int id = FingerId(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN)
        {
            pointers.PointerDown(id, where);
        }
        else if (event.type == SDL_FINGERMOTION)
        {
            pointers.PointerMove(id, where);
        }
        else
        {
            pointers.PointerUp(id, where);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (!m_gamepad)
        {
            // For an added device, which is a device index; for a removed one it is an instance
            // id. The two are not interchangeable, so OpenGamepad and CloseGamepad take different
            // types.
            OpenGamepad(event.cdevice.which);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        switch (event.cbutton.button)
        {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            m_pad[0] = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            m_pad[1] = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            m_pad[2] = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            m_pad[3] = down;
            break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            // Controller buttons do not auto-repeat in SDL, so no repeat check is needed, unlike
            // for keys.
            if (down)
            {
                m_pressKey("confirm");
            }
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            if (down)
            {
                m_pressKey("back");
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

// Opposite directions cancel: left and right held together give 0. Keys and the directional pad
// win over the stick, which is read only when they add up to nothing.
void WindowInput::UpdateAxes()
{
    Vector2 axes{(m_keys[1] || m_pad[1] ? 1.0f : 0.0f) - (m_keys[0] || m_pad[0] ? 1.0f : 0.0f),
                 (m_keys[3] || m_pad[3] ? 1.0f : 0.0f) - (m_keys[2] || m_pad[2] ? 1.0f : 0.0f)};
    if (axes == Vector2::Zero() && m_gamepad)
    {
        // SDL's stick y grows downwards; the game's "Vertical" grows upwards.
        const Vector2 raw{
            static_cast<float>(SDL_GameControllerGetAxis(m_gamepad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f,
            -static_cast<float>(SDL_GameControllerGetAxis(m_gamepad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f};
        // SDL's axes reach -32768, slightly past -1 after the division; the length cap in
        // StickWithDeadZone absorbs it.
        axes = StickWithDeadZone(raw, kStickDeadZone);
    }
    Input::SetAxis("Horizontal", axes.x);
    Input::SetAxis("Vertical", axes.y);
}

void WindowInput::FollowTextFocus()
{
    const TextEntry* entry = m_runtime.FindExtension<TextEntry>();
    const bool wanted = entry && entry->IsTextWanted();
    // Acts only when the wanted state and SDL's differ, so calling this every frame does not
    // restart text input each time.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE))
    {
        if (wanted)
        {
            SDL_StartTextInput();
        }
        else
        {
            SDL_StopTextInput();
        }
    }
}

// Clears what is held and publishes the axes at once, so no direction lingers into a pause. The
// stick is not stored, so UpdateAxes still reads its current position.
void WindowInput::ReleaseAll()
{
    for (int i = 0; i < 4; ++i)
    {
        m_keys[i] = m_pad[i] = false;
    }
    // A button release that arrives afterwards is then ignored, rather than sent as a second
    // PointerUp.
    m_mouseDown = false;
    PointerRouter::Of(m_runtime).ReleaseAll();
    UpdateAxes();
}

void WindowInput::OpenGamepad(int deviceIndex)
{
    // Joysticks SDL has no controller mapping for are passed over, leaving m_gamepad free for
    // another device.
    if (!SDL_IsGameController(deviceIndex))
    {
        return;
    }
    m_gamepad = SDL_GameControllerOpen(deviceIndex);
    if (m_gamepad)
    {
        // SDL may return a null name, which must not be appended to a string.
        Log::Info(std::string("Gamepad: ") +
                  (SDL_GameControllerName(m_gamepad) ? SDL_GameControllerName(m_gamepad) : "unnamed"));
    }
}

void WindowInput::CloseGamepad(SDL_JoystickID instance)
{
    // Another pad being unplugged leaves the open one alone.
    if (m_gamepad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_gamepad)) == instance)
    {
        SDL_GameControllerClose(m_gamepad);
        m_gamepad = nullptr;
        // A direction held as the pad went away would otherwise keep steering.
        m_pad[0] = m_pad[1] = m_pad[2] = m_pad[3] = false;
    }
}

void WindowInput::PlayRumble(HapticType type)
{
    if (!m_gamepad)
    {
        // With no pad open the impulse is dropped, not kept for one plugged in later.
        return;
    }
    const Rumble rumble = RumbleFor(type);
    // A pad without motors says so; that is no reason to stop playing.
    SDL_GameControllerRumble(m_gamepad, Strength(rumble.low), Strength(rumble.high),
                             static_cast<Uint32>(rumble.milliseconds));
}

} // namespace Engine
