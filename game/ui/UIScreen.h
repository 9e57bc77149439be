#pragma once
// What panels and popups share: their show and hide durations as prepared waits, the click blocker,
// the owning UI manager, one running show or hide routine at a time, and shortcuts to the settings.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "game/ui/ClickBlocker.h"

namespace Orvane
{

class AUIManager;
class GameConfig;
class ScreenLayout;
class GameAssets;
class GameDatas;
class PushButton;

/// Base of AUIPanel and AUIPopup.
class AUIScreen : public Engine::Component
{
public:
    // Designer-set fields.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    /// Full-screen click blocker: active means the screen ignores input.
    Engine::Ref<Engine::SceneObject> m_blockClickGO;

    /// The owning manager (set by the manager at its creation).
    AUIManager* UIManager() const { return m_uiManager.Get(); }
    void SetUIManager(AUIManager* manager);

    /// True without a blocker, else while the blocker is not active.
    bool CanClick() const;
    /// false activates the blocker, true deactivates it (nothing without a blocker). A popup that is
    /// closing keeps its blocker: true is not taken until it is shown or enabled again.
    void SetCanClick(bool canClick);

    /// What a tap on `button` (one of this screen's) does when it lands on a click blocker or the fade
    /// while this screen changes. By default a button that waits for its screen waits, others refuse.
    virtual BlockedTap OnBlockedTap(PushButton& button);
    static BlockedTap DefaultBlockedTap(const PushButton& button);

    /// Shortcuts to the application object's settings, assets and saved data.
    const GameConfig& gameConfig() const;
    const GameAssets& gameAssets() const;
    GameDatas& gameData() const;

protected:
    /// Binds the click blocker to the layout's "Blocker"; what every screen's builder does first.
    void BindBlocker(const ScreenLayout& layout);
    /// Builds the prepared waits from the durations as they are now; later changes do not reach them.
    void PrepareWaits();
    /// Stops the running show or hide, then starts `show` as the new show routine.
    void RunShow(Engine::Routine show);
    /// Stops the running show or hide, then starts `hide` as the new hide routine.
    void RunHide(Engine::Routine hide);

    Engine::Seconds m_showDurationWFS{0.4f};
    Engine::Seconds m_hideDurationWFS{0.4f};
    /// A popup's close has started and its object is still up (panels leave it false).
    bool m_closing = false;

private:
    void StopScreenRoutines();

    Engine::Ref<AUIManager> m_uiManager;
    Engine::RoutineHandle m_showRoutine;
    Engine::RoutineHandle m_hideRoutine;
};

} // namespace Orvane
