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

#include <vector>

namespace Orvane
{

class AUIManager;
class MoveAndFadeRectTransform;
class GameConfig;
class GameAssets;
class GameDatas;

/// Base of every panel.
class AUIPanel : public Engine::Component
{
public:
    /// Raised each time the panel has finished hiding; not cleared by the panel.
    Engine::Event<> OnCloseAnimationFinishedAction;

    // Designer-set fields.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    /// The panel's animated containers.
    std::vector<Engine::Ref<MoveAndFadeRectTransform>> m_containerMoveArray;
    /// Full-screen click blocker: active means the panel ignores input.
    Engine::Ref<Engine::SceneObject> m_blockClickGO;

    /// The owning manager (set by the manager at its creation).
    AUIManager* UIManager() const { return m_uiManager.Get(); }
    void SetUIManager(AUIManager* manager);

    /// True while the click blocker is not active.
    bool CanClick() const;
    /// false activates the blocker, true deactivates it.
    void SetCanClick(bool canClick);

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

    /// Shortcuts to the application object's settings, assets and saved data.
    const GameConfig& gameConfig() const;
    const GameAssets& gameAssets() const;
    GameDatas& gameData() const;

protected:
    void OnCreate() override;
    virtual Engine::Routine ShowPanelCR(float delay, bool instant);
    virtual void OnShowFinished();
    virtual Engine::Routine HidePanelCR(float delay, bool instant);
    /// Deactivates the panel's object, then raises OnCloseAnimationFinishedAction.
    virtual void OnHideFinished();

    Engine::Seconds m_showDurationWFS{0.4f};
    Engine::Seconds m_hideDurationWFS{0.4f};

private:
    void StopScreenRoutines();

    Engine::Ref<AUIManager> m_uiManager;
    Engine::RoutineHandle m_showRoutine;
    Engine::RoutineHandle m_hideRoutine;
};

} // namespace Orvane
