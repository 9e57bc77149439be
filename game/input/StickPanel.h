#pragma once
// The small in-game panel that holds the steering stick until the menus exist: the first push on the
// stick (or on the arrow keys, WASD or a gamepad, which drive the stick while no finger holds it)
// starts the level; while the level is played the stick steers the player's boat; once the level has
// ended, a tap (or confirm) loads the next level after a win, or the same one after a loss. A line of
// hint text says what to do. Scripts and the autoplay bot take the boat over when they ask to.
//
//   StickPanel* panel = BuildStickPanel(canvas->transform());

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"

#include <string>
#include <string_view>

namespace Orvane
{

/// The stick and its one-line hint; one per main scene.
class StickPanel : public Engine::Component
{
public:
    /// The stick on the full-screen touch area.
    Engine::Ref<Engine::Joystick> m_joystick;
    /// The hint line.
    Engine::Ref<Engine::Text> m_hint;
    /// The level's name over the water before the start.
    Engine::Ref<Engine::Text> m_title;
    /// After a level ends, taps count only once this much real time has passed, so the finger that was
    /// steering at the end does not skip the result.
    float m_tapDelaySeconds = 0.8f;

    /// The current runtime's live panel (the first one created), or nullptr.
    static StickPanel* Instance();
    /// What a tap does: start the level from the menu, or after its end load the next (or same) one.
    void Confirm();
    /// The hint shown now ("" when hidden).
    std::string hintText() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    /// The runtime's first panel (Engine::Runtime::Extension<Slot>()).
    struct Slot
    {
        Engine::Ref<StickPanel> panel;
    };

    void OnLevelEnd(bool won);
    void OnLevelLoaded();
    void ShowHint(std::string_view text);

    bool m_wasHeld = false;
    bool m_lastWon = false;
    double m_endedAt = -1.0; ///< real time of the level's end; negative while it has not ended
};

/// Builds the panel's elements under `canvas` (a full-screen touch area with the stick's ring and knob,
/// the hint and the title) and returns the panel.
StickPanel* BuildStickPanel(Engine::Transform& canvas);

} // namespace Orvane
