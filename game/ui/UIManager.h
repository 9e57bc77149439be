#pragma once
// The scene's screen manager: finds panels, popups and top canvases by their class, keeps the current
// panel and the history the back key walks, the active popup and the queue of popups waiting for it.
//
//   auto* game = ui.OpenPanel<GamePanel>();                 // hides the menu, shows the in-level panel
//   ui.OpenPanelWithFade<MainPanel>([] { ReloadLevel(); }); // behind a full-screen fade
//   ui.OpenPopup<LosePopup>();                              // or queued behind the active popup
//   ui.Back();                                              // the device back key
//
// Asking for a class the manager does not hold throws std::runtime_error with the message
// "<Manager> - Do not have panel [<Class>]." (popup / topCanvas likewise); the engine logs it and
// abandons the calling hook, routine step or listener.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/app/ASceneManager.h"
#include "game/ui/ScreenKey.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UITopCanvas.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Orvane
{

/// How a panel opens; the defaults are the common case (a new current panel, the previous one hidden
/// at the same time and remembered in the history).
///
///   ui.OpenPanel<ShopPanel>({.additive = true});   // over the menu, which stays shown
struct PanelOpening
{
    /// Seconds before the panel's show starts.
    float showDelay = 0.0f;
    /// Shown at once, without its show animation.
    bool showInstant = false;
    /// The previous panel goes into the history (and is closed unless `additive`).
    bool pushHistory = true;
    /// The previous panel stays shown under the new one.
    bool additive = false;
    /// The previous panel is hidden at once.
    bool closePreviousInstant = false;
    /// false: the new panel waits until the previous one has finished hiding.
    bool closeAndOpenSimultaneous = true;
};

/// How a panel opens behind the full-screen fade.
struct FadeOpening
{
    /// Seconds before the fade starts.
    float showDelay = 0.0f;
    /// The panel is shown at once when the fade has covered the screen.
    bool showInstantAfterFade = false;
    bool pushHistory = true;
};

/// Base of the scene's UI manager.
class AUIManager : public Engine::Component
{
public:
    /// A stack kept in a list whose last element is the top.
    template <typename T> class Stack
    {
    public:
        void Push(const T& item) { list.push_back(item); }
        /// Removes and returns the top, or nothing when empty.
        std::optional<T> Pop()
        {
            if (list.empty())
            {
                return std::nullopt;
            }
            T top = list.back();
            list.pop_back();
            return top;
        }
        std::optional<T> Peek() const { return list.empty() ? std::nullopt : std::optional<T>(list.back()); }
        /// Removes the oldest equal element, if any.
        void Remove(const T& item)
        {
            for (auto it = list.begin(); it != list.end(); ++it)
            {
                if (*it == item)
                {
                    list.erase(it);
                    return;
                }
            }
        }
        void Clear() { list.clear(); }
        int Count() const { return static_cast<int>(list.size()); }
        const T& operator[](int index) const { return list[static_cast<std::size_t>(index)]; }

        /// Bottom (oldest) first.
        std::vector<T> list;
    };

    // Designer-set lists, filled by the scene before the manager's object is activated.
    std::vector<Engine::Ref<AUIPanel>> m_panels;
    std::vector<Engine::Ref<AUIPopup>> m_popups;
    std::vector<Engine::Ref<AUITopCanvas>> m_topCanvases;
    Engine::Ref<ProcessingPopup> m_processingPopup;

    /// The scene manager that names this UI manager as its own, once it has registered with the
    /// application object at its creation; nullptr before that, or without the application object.
    ASceneManager* sceneManager() const;
    /// Empties the history and makes the current panel the root.
    void SetCurrentPanelAsRoot();

    // --- panels ---
    AUIPanel* GetPanel(const ScreenKey& key) const;
    AUIPanel* OpenPanel(const ScreenKey& key, const PanelOpening& opening = {});
    AUIPanel* OpenPanel(AUIPanel& panel, const PanelOpening& opening = {})
    {
        return OpenPanel(panel.GetType(), opening);
    }
    /// Activates the panel's object; no show routine, no history, the current panel unchanged.
    AUIPanel* OpenPanelAllTime(const ScreenKey& key);
    /// Fades the screen to opaque, then opens the panel (previous one closed at once), calls
    /// `onFadeInComplete` and fades back. Returns the panel at once.
    AUIPanel* OpenPanelWithFade(const ScreenKey& key, std::function<void()> onFadeInComplete,
                                const FadeOpening& opening = {});
    void ClosePanel(const ScreenKey& key);
    /// Closes the current panel and makes the previous one current again (without its show routine).
    void ReOpenPreviousPanel();
    /// The back action: the processing popup, else the active popup, else the current panel's back.
    void Back(bool force = false);

    template <typename T> T* GetPanel() const { return static_cast<T*>(GetPanel(ScreenKey::Of<T>())); }
    template <typename T> T* OpenPanel(const PanelOpening& opening = {})
    {
        return static_cast<T*>(OpenPanel(ScreenKey::Of<T>(), opening));
    }
    template <typename T> T* OpenPanelAllTime()
    {
        return static_cast<T*>(OpenPanelAllTime(ScreenKey::Of<T>()));
    }
    template <typename T>
    T* OpenPanelWithFade(std::function<void()> onFadeInComplete = {}, const FadeOpening& opening = {})
    {
        return static_cast<T*>(OpenPanelWithFade(ScreenKey::Of<T>(), std::move(onFadeInComplete), opening));
    }
    template <typename T> void ClosePanel() { ClosePanel(ScreenKey::Of<T>()); }

    // --- popups ---
    AUIPopup* GetPopup(const ScreenKey& key) const;
    /// Shows the popup, or queues it behind the active one.
    AUIPopup* OpenPopup(const ScreenKey& key, float delay = 0.0f, bool instant = false);
    AUIPopup* OpenPopup(AUIPopup& popup, float delay = 0.0f, bool instant = false)
    {
        return OpenPopup(ScreenKey::OfObject(popup), delay, instant);
    }
    void ClosePopup(const ScreenKey& key, float delay = 0.0f, bool instant = false);
    void CloseActivePopup(bool forceClose = false);
    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();

    template <typename T> T* GetPopup() const { return static_cast<T*>(GetPopup(ScreenKey::Of<T>())); }
    template <typename T> T* OpenPopup(float delay = 0.0f, bool instant = false)
    {
        return static_cast<T*>(OpenPopup(ScreenKey::Of<T>(), delay, instant));
    }
    template <typename T> void ClosePopup(float delay = 0.0f, bool instant = false)
    {
        ClosePopup(ScreenKey::Of<T>(), delay, instant);
    }

    // --- top canvases ---
    AUITopCanvas* GetTopCanvas(const ScreenKey& key) const;
    AUITopCanvas* ShowTopCanvas(const ScreenKey& key);
    AUITopCanvas* ShowTopCanvas(AUITopCanvas& topCanvas) { return ShowTopCanvas(topCanvas.GetType()); }
    void HideTopCanvas(const ScreenKey& key);
    template <typename T> T* GetTopCanvas() const
    {
        return static_cast<T*>(GetTopCanvas(ScreenKey::Of<T>()));
    }
    template <typename T> T* ShowTopCanvas() { return static_cast<T*>(ShowTopCanvas(ScreenKey::Of<T>())); }
    template <typename T> void HideTopCanvas() { HideTopCanvas(ScreenKey::Of<T>()); }

    // --- state ---
    AUIPanel* currentPanel() const { return m_currentPanel.Get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.Get(); }
    AUIPopup* activePopup() const { return m_activePopup.Get(); }
    const Stack<ScreenKey>& previousPanels() const { return m_previousPanels; }
    const std::deque<Engine::Ref<AUIPopup>>& succesivePopups() const { return m_succesivePopups; }
    ProcessingPopup* processingPopup() const { return m_processingPopup.Get(); }
    /// The canvas on the manager's own object, found at creation.
    Engine::Canvas* canvas() const { return m_canvas.Get(); }
    /// Every registered panel, popup and top canvas, in registration order (the state dump walks them).
    const std::vector<Engine::Ref<AUITopCanvas>>& topCanvasList() const { return m_topCanvases; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Presses a button whose tap waited for its screen, once the screen takes taps.
    void OnLateFrame() override;
    /// Called by Back on the root panel; nothing by default.
    virtual void OnLeaveRootPanel() {}
    /// Called by Back when there is history: re-opens the previous panel.
    virtual void OnBackPreviousPanel() { ReOpenPreviousPanel(); }

private:
    [[noreturn]] void Missing(const char* kind, const ScreenKey& key) const;
    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);
    bool IsListedPopup(const AUIPopup* popup) const;

    std::map<std::type_index, Engine::Ref<AUIPanel>> m_panelsByKey;
    std::map<std::type_index, Engine::Ref<AUIPopup>> m_popupsByKey;
    std::map<std::type_index, Engine::Ref<AUITopCanvas>> m_topCanvasesByKey;
    Stack<ScreenKey> m_previousPanels;
    Engine::Ref<AUIPanel> m_currentPanel;
    Engine::Ref<AUIPanel> m_rootPanel;
    Engine::Ref<AUIPopup> m_activePopup;
    std::deque<Engine::Ref<AUIPopup>> m_succesivePopups;
    Engine::Ref<Engine::Canvas> m_canvas;
};

} // namespace Orvane
