/*
 * Decides what becomes of a tap that hits a blocker. OnTap finds the button underneath with
 * ButtonUnder, gets a verdict from the button's screen, then presses the button, refuses the tap
 * or stores it in the runtime's single HeldTap. TakeHeldTap later tests where a tap on the stored
 * button would land, and presses it, goes on waiting or drops it. Both paths resolve a hit element
 * to its handler through its parents, so a button is also found through a label or icon on it.
 */
#include "game/ui/ClickBlocker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/CanvasTree.h"
#include "game/app/ApplicationManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIScreen.h"

#include <vector>

namespace Orvane
{
namespace
{
/// The current runtime's waiting tap.
struct HeldTap
{
    Engine::Ref<PushButton> button;
    float heldAtRealSeconds = 0.0f;
};

HeldTap& Held()
{
    return Engine::Runtime::CurrentExtension<HeldTap>();
}

// The configured limit needs the application manager; until that is initialized, 1.5 seconds
// applies.
float HeldTapSeconds()
{
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.heldTapSeconds : 1.5f;
}

// The walk starts at the object itself, so an object counts as within itself.
bool IsWithin(const Engine::SceneObject& object, const Engine::SceneObject& ancestor)
{
    for (const Engine::Transform* node = &object.transform(); node; node = node->parent())
    {
        if (&node->sceneObject() == &ancestor)
        {
            return true;
        }
    }
    return false;
}

bool IsBlocker(const Engine::SceneObject& object)
{
    const ClickBlocker* blocker = object.Find<ClickBlocker>();
    return blocker != nullptr && blocker->IsLive();
}

/// The nearest live pointer handler on `hit` or above it, as the router hands presses out.
Engine::Component* HandlerFor(const Engine::SceneObject& hit)
{
    // The nearest object with a live handler wins, so a handler on a button's child hides the
    // button from this search.
    for (const Engine::Transform* node = &hit.transform(); node; node = node->parent())
    {
        for (Engine::Component* component : node->sceneObject().FindAll<Engine::Component>())
        {
            if (component->IsLive() && dynamic_cast<Engine::PointerHandler*>(component))
            {
                return component;
            }
        }
    }
    return nullptr;
}

/// Where a tap at the button's centre lands now: the button itself, a blocker (its screen still
/// changes), or something else.
enum class Landing
{
    Button,
    Blocker,
    Elsewhere,
};

// Uses the button's centre, not the point first tapped, so a button that moved during the change
// is still tested where it is now.
Landing WhereTapLands(const PushButton& button)
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    const Engine::RectTransform* rect = button.sceneObject().Find<Engine::RectTransform>();
    if (runtime == nullptr || rect == nullptr)
    {
        return Landing::Elsewhere;
    }
    const std::vector<Engine::CanvasItem> items = Engine::CollectCanvasItems(*runtime);
    const Engine::CanvasItem* top = Engine::TopmostAt(items, rect->ScreenRect().center());
    if (top == nullptr)
    {
        return Landing::Elsewhere;
    }
    const Engine::SceneObject& hit = top->graphic->sceneObject();
    if (IsBlocker(hit))
    {
        return Landing::Blocker;
    }
    // Compares identity: another button lying over this one gives Elsewhere, although it could be
    // pressed too.
    return HandlerFor(hit) == &button ? Landing::Button : Landing::Elsewhere;
}

void Forget(const char* why)
{
    HeldTap& held = Held();
    if (const PushButton* button = held.button.Get())
    {
        Engine::Log::Info("held tap on " + Engine::CanvasPath(button->sceneObject()) + " dropped: " + why);
    }
    held.button = nullptr;
}
} // namespace

PushButton* ClickBlocker::ButtonUnder(const Engine::SceneObject& blocker, const Engine::Vector2& screenPoint)
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
    {
        return nullptr;
    }
    const std::vector<Engine::CanvasItem> items = Engine::CollectCanvasItems(*runtime);
    // Back to front, as the router looks: past the blocker (and any other blocker over the same spot),
    // the first element that takes pointers decides.
    bool below = false;
    // Walks from the front. With panel, button, blocker, popup from back to front, the popup is
    // skipped, the blocker sets `below`, the button decides and the panel is not looked at.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        const Engine::SceneObject& object = it->graphic->sceneObject();
        if (!below)
        {
            below = IsWithin(object, blocker);
            continue;
        }
        if (!it->takesPointer || !Engine::ShowsAt(*it, screenPoint) || IsBlocker(object))
        {
            continue;
        }
        auto* button = dynamic_cast<PushButton*>(HandlerFor(object));
        // A different handler or a button that cannot be pressed ends the search with nullptr;
        // looking further down would press something the player sees covered.
        return button != nullptr && button->isInteractable() ? button : nullptr;
    }
    return nullptr;
}

void ClickBlocker::OnTap(const Engine::PointerEvent& pointer)
{
    PushButton* button = ButtonUnder(sceneObject(), pointer.pressPosition);
    if (button == nullptr)
    {
        return; // a tap on nothing that could be pressed
    }
    AUIScreen* screen = button->sceneObject().FindAbove<AUIScreen>();
    // A button with no screen above it gets the default verdict.
    const BlockedTap verdict = screen ? screen->OnBlockedTap(*button) : AUIScreen::DefaultBlockedTap(*button);
    const std::string path = Engine::CanvasPath(button->sceneObject());
    switch (verdict)
    {
    case BlockedTap::TakeNow:
        Engine::Log::Info("tap on " + path + " taken through its screen's change");
        button->Press();
        return;
    case BlockedTap::Wait:
        // Only the last one waits: a second tap during the same change replaces the first.
        Held() = {button, Engine::Time::realSeconds()};
        Engine::Log::Info("tap on " + path + " held until its screen takes taps");
        button->ShowTapHeld();
        return;
    case BlockedTap::Refuse:
        Engine::Log::Info("tap on " + path + " refused: its screen is changing");
        button->ShowTapRefused();
        return;
    }
}

// Safe to call with nothing waiting. A tap stays held only while a blocker still covers the
// button; the other outcomes clear it, by a press or a drop.
void ClickBlocker::TakeHeldTap()
{
    HeldTap& held = Held();
    PushButton* button = held.button.Get();
    if (button == nullptr)
    {
        held.button = nullptr;
        return;
    }
    // Checked anew on each call, because the button may have been switched off or made
    // non-interactable since the tap was stored.
    if (!button->IsLive() || !button->sceneObject().IsActive() || !button->isInteractable())
    {
        Forget("the button went or cannot be pressed");
        return;
    }
    switch (WhereTapLands(*button))
    {
    case Landing::Blocker:
        // Age matters only under a blocker. With a limit of 1.5, a tap held at 10.0 still waits at
        // 11.4 and is dropped at 11.6, but if the button is uncovered by then, it is pressed
        // however old the tap is.
        if (Engine::Time::realSeconds() - held.heldAtRealSeconds > HeldTapSeconds())
        {
            Forget("its screen took too long");
        }
        return;
    case Landing::Elsewhere:
        Forget("something else came over it");
        return;
    case Landing::Button:
        // Forgotten before the press: whatever the press opens, it happens once.
        held.button = nullptr;
        Engine::Log::Info("held tap on " + Engine::CanvasPath(button->sceneObject()) + " taken");
        button->Press();
        return;
    }
}

PushButton* ClickBlocker::heldButton()
{
    return Held().button.Get();
}

void ClickBlocker::DropHeldTap()
{
    // Clears without the log line that Forget writes.
    Held().button = nullptr;
}

} // namespace Orvane
