#pragma once
// A full screen (menu, in-level panel, win screen, shop...). Exactly one panel is current; the UI
// manager opens and closes panels and keeps the history the back key walks.
//
//   class MainPanel : public AUIPanel { void OnCreate() override { AUIPanel::OnCreate(); ... } };
//   panel.ShowPanel(0.0f, false);   // containers slide in, then the click blocker lifts
//   panel.Close();                  // blocker on, containers out, then the object deactivates

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/ui/ScreenKey.h"
#include "game/ui/UIScreen.h"

#include <vector>

namespace Orvane
{

class MoveAndFadeRectTransform;

/// Base of every panel.
class AUIPanel : public AUIScreen
{
public:
    /// Raised each time the panel has finished hiding; not cleared by the panel.
    Engine::Event<> OnCloseAnimationFinishedAction;

    /// The panel's animated containers.
    std::vector<Engine::Ref<MoveAndFadeRectTransform>> m_containerMoveArray;

    /// The key the manager files this panel under: its own class unless a subclass says otherwise.
    virtual ScreenKey GetType() const { return ScreenKey::OfObject(*this); }
    /// Asked by the back key; true lets the manager go back (or leave the root panel).
    virtual bool OnBackAction() { return true; }
    /// Puts the containers in their hidden state at once.
    virtual void ResetToHiddenValue();
    /// Shows or hides every container whose object is active.
    virtual void SetContainerVisible(bool visible, bool instant);
    /// Hides the panel (HidePanel).
    virtual void Close(float delay = 0.0f, bool instant = false);

    /// Stops any running show or hide and starts the show routine.
    void ShowPanel(float delay, bool instant);
    /// Stops any running show or hide and starts the hide routine.
    void HidePanel(float delay, bool instant);

protected:
    void OnCreate() override;
    virtual Engine::Routine ShowPanelCR(float delay, bool instant);
    virtual void OnShowFinished();
    virtual Engine::Routine HidePanelCR(float delay, bool instant);
    /// Deactivates the panel's object, then raises OnCloseAnimationFinishedAction.
    virtual void OnHideFinished();
};

} // namespace Orvane
