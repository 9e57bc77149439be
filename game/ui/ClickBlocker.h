#pragma once
// What stops taps while a screen changes (a panel's or popup's click blocker, the full-screen fade):
// a tap that lands on it is never lost without a sign. The button under it decides, through its screen:
// it waits until its screen takes taps again and is then pressed once (the menu's start during the fade
// back to the menu), it is pressed at once (the shop's home during an unlock), or it is refused with a
// small shake. Only the last waiting tap is kept, and it is dropped when its button is gone, no longer
// interactable, covered by something else once the change is over, or after a while.
//
//   blocker->Add<ClickBlocker>();   // every screen's blocker and the fade's veil have one
//   ClickBlocker::TakeHeldTap();    // once a frame, by the UI manager

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Pointer.h"

namespace Orvane
{

class PushButton;

/// What a tap on a button under a click blocker does.
enum class BlockedTap
{
    /// A shake of the button: it cannot be pressed now.
    Refuse,
    /// Kept, and pressed once as soon as the button's screen takes taps again.
    Wait,
    /// Pressed now, through the blocker.
    TakeNow,
};

class ClickBlocker : public Engine::Component, public Engine::PointerHandler
{
public:
    void OnTap(const Engine::PointerEvent& pointer) override;

    /// The interactable button that a tap at `screenPoint` would press were `blocker` not there (the
    /// topmost element under it that takes pointers, other blockers passed through), or nullptr.
    static PushButton* ButtonUnder(const Engine::SceneObject& blocker, const Engine::Vector2& screenPoint);
    /// Presses the waiting button once its screen takes taps, or drops the tap when it can no longer be
    /// meant; nothing while none waits. The UI manager calls it every frame.
    static void TakeHeldTap();
    /// The button whose tap waits, or nullptr.
    static PushButton* heldButton();
    /// Forgets the waiting tap.
    static void DropHeldTap();
};

} // namespace Orvane
