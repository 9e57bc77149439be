#pragma once
// The veil over the frozen game after a focus loss. When the application goes to the background the
// veil comes up over whatever is on screen (a dimmed layer, a pause badge, a bold "PAUSED" and a
// pulsing "TAP TO RESUME"), the frames are held still (FrameHold) and the sound stops where it is.
// Coming back to the foreground changes nothing: the world stays frozen under the veil until the
// player taps anywhere or presses a key, and that first tap or key only resumes: it never reaches the
// button under the veil.
//
//   auto* veil = PauseVeil::Build(screens.Load("PauseVeil", &holder->transform()), *holder);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Orvane
{

class ScreenLayout;

/// Shows the pause veil on a focus loss and lifts it on the first tap or key after it.
class PauseVeil : public Engine::Component, public Engine::PointerHandler
{
public:
    /// Puts the veil on `holder` (the object the layout was loaded under, which stays active), binds
    /// the layout's elements and hides the veil.
    static PauseVeil* Build(const ScreenLayout& layout, Engine::SceneObject& holder);

    /// The veil's root: the dimmed layer that takes every tap while shown.
    Engine::Ref<Engine::SceneObject> m_veil;
    /// The "TAP TO RESUME" pill, which pulses while the veil is up.
    Engine::Ref<Engine::RectTransform> m_hint;
    /// Seconds of one pulse of the hint.
    float m_pulseSeconds = 1.2f;

    /// True while the veil is up (the game is held).
    bool isShown() const { return m_shown; }
    /// Puts the veil up, holds the frames and pauses the sound; nothing more when it is up already.
    void Show();
    /// Lifts the veil and lets the game and its sound go on; nothing when it is not up.
    void Resume();

protected:
    void OnAppPause(bool paused) override;
    void OnLateFrame() override;
    void OnDisable() override;

    void OnPress(const Engine::PointerEvent& pointer) override;
    void OnRelease(const Engine::PointerEvent& pointer) override;

private:
    bool m_shown = false;
    /// A press began on the veil while it was up: its release resumes.
    bool m_pressed = false;
};

} // namespace Orvane
