/*
 * Keeps one scene's panels, popups and top canvases in maps keyed by class and decides which are
 * shown. Creation fills the maps from the scene's lists, so the open, close and get calls work
 * only after it has run. Opening a panel pushes the previous panel's key onto a history, and Back
 * and ReOpenPreviousPanel pop it. Popups report opening and closing through shared events; the
 * handlers here keep the active popup up to date and bring up the next one from the queue when a
 * popup closes.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/fx/FXManager.h"
#include "game/ui/ClickBlocker.h"

#include <stdexcept>

namespace Orvane
{

// The application holds one current scene manager, which may belong to another UI manager.
// Comparing its UI() with this object means callers get null rather than a foreign scene's
// manager.
ASceneManager* AUIManager::sceneManager() const
{
    ASceneManager* current = ApplicationManager::currentSceneManager();
    return current != nullptr && current->UI() == this ? current : nullptr;
}

void AUIManager::Missing(const char* kind, const ScreenKey& key) const
{
    throw std::runtime_error(ScreenKey::OfObject(*this).name + " - Do not have " + kind + " [" + key.name +
                             "].");
}

void AUIManager::OnCreate()
{
    // Each list below is walked in the same way: an empty slot is skipped, and the first entry of
    // a class takes its key. A second entry of that class throws, because lookups by class could
    // not tell the two apart.
    m_previousPanels.Clear();
    for (const Engine::Ref<AUIPanel>& entry : m_panels)
    {
        if (AUIPanel* panel = entry.Get())
        {
            const ScreenKey key = panel->GetType();
            if (!m_panelsByKey.emplace(key.type, entry).second)
            {
                throw std::runtime_error(ScreenKey::OfObject(*this).name + " - two panels under [" +
                                         key.name + "].");
            }
            // The manager is handed over before the object goes down, so hooks run by the
            // deactivation can already reach it.
            panel->SetUIManager(this);
            panel->sceneObject().SetActive(false);
        }
    }
    for (const Engine::Ref<AUIPopup>& entry : m_popups)
    {
        if (AUIPopup* popup = entry.Get())
        {
            const ScreenKey key = ScreenKey::OfObject(*popup);
            if (!m_popupsByKey.emplace(key.type, entry).second)
            {
                throw std::runtime_error(ScreenKey::OfObject(*this).name + " - two popups under [" +
                                         key.name + "].");
            }
            popup->SetUIManager(this);
            popup->sceneObject().SetActive(false);
        }
    }
    // Subscribed after the popups went down, so their closing at creation is not answered.
    AUIPopup::onPopupOpened().Add<&AUIManager::SetActivePopup>(this);
    AUIPopup::onPopupClosed().Add<&AUIManager::OnPopupClosed>(this);
    for (const Engine::Ref<AUITopCanvas>& entry : m_topCanvases)
    {
        if (AUITopCanvas* topCanvas = entry.Get())
        {
            const ScreenKey key = topCanvas->GetType();
            if (!m_topCanvasesByKey.emplace(key.type, entry).second)
            {
                throw std::runtime_error(ScreenKey::OfObject(*this).name + " - two top canvases under [" +
                                         key.name + "].");
            }
            // Unlike panels and popups, a top canvas keeps the active state the scene gave it.
            topCanvas->SetUIManager(this);
        }
    }
    m_canvas = Find<Engine::Canvas>();
}

void AUIManager::OnDestroy()
{
    // Both events are reached through static functions and are not tied to this object, so without
    // the removal they would go on calling a destroyed manager.
    AUIPopup::onPopupOpened().Remove<&AUIManager::SetActivePopup>(this);
    AUIPopup::onPopupClosed().Remove<&AUIManager::OnPopupClosed>(this);
}

void AUIManager::OnLateFrame()
{
    // After the tweens of the frame: the fade's veil goes the frame its fade-out ends, and a tap held
    // under it is taken that same frame.
    ClickBlocker::TakeHeldTap();
}

// With the history empty, ClosePanel refuses the current panel and Back ends in OnLeaveRootPanel.
// If no panel is current, the root becomes empty too.
void AUIManager::SetCurrentPanelAsRoot()
{
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

// --- panels ------------------------------------------------------------------------------------------

AUIPanel* AUIManager::GetPanel(const ScreenKey& key) const
{
    const auto it = m_panelsByKey.find(key.type);
    // A key that was never registered and a reference that has since gone empty end in the same
    // exception, so callers never get null from here.
    if (it == m_panelsByKey.end() || !it->second)
    {
        Missing("panel", key);
    }
    return it->second.Get();
}

AUIPanel* AUIManager::OpenPanel(const ScreenKey& key, const PanelOpening& opening)
{
    const float showDelay = opening.showDelay;
    const bool showInstant = opening.showInstant;
    const bool pushHistory = opening.pushHistory;
    const bool additive = opening.additive;
    const bool closePreviousInstant = opening.closePreviousInstant;
    const bool closeAndOpenSimultaneous = opening.closeAndOpenSimultaneous;
    AUIPanel* panel = GetPanel(key);
    Engine::Ref<AUIPanel> target = panel;
    if (AUIPanel* current = m_currentPanel.Get())
    {
        // The previous panel is closed only when it also goes into the history. With `pushHistory`
        // false it stays shown and is not remembered, even if `additive` is false.
        if (!additive && pushHistory)
        {
            current->Close(0.0f, closePreviousInstant);
        }
        if (pushHistory)
        {
            // The class key is stored, not a pointer; the panel is looked up again when the
            // history is walked back. From a menu to a game panel the history is [menu] and the
            // current panel becomes the game.
            m_previousPanels.Push(current->GetType());
        }
        if (!closePreviousInstant && !closeAndOpenSimultaneous)
        {
            // Deferred: the new panel comes up when the old one has finished hiding. The step runs
            // inside the raise of the old panel's event, so that event is cleared in place (replacing
            // it would pull the listener list from under the raise); a second deferred open asked of
            // the same hide is dropped with it.
            Engine::Ref<AUIPanel> hiding = current;
            current->OnCloseAnimationFinishedAction.AddOwned(
                this,
                [this, hiding, target, showDelay, showInstant]
                {
                    if (AUIPanel* old = hiding.Get())
                    {
                        old->OnCloseAnimationFinishedAction.Clear();
                    }
                    if (AUIPanel* next = target.Get())
                    {
                        next->sceneObject().SetActive(true);
                        next->ShowPanel(showDelay, showInstant);
                        m_currentPanel = next;
                    }
                });
            // The caller gets the new panel before it is shown, and until the step above runs
            // currentPanel() still names the old one.
            return panel;
        }
    }
    else
    {
        // The first panel opened while none is current becomes the root. It has no predecessor, so
        // nothing is pushed and the waiting options have no effect.
        m_rootPanel = panel;
    }
    // Activation runs the panel's enable hook while the previous panel is still current (the menu's
    // hook makes itself the root, which empties the history it was just pushed onto).
    panel->sceneObject().SetActive(true);
    panel->ShowPanel(showDelay, showInstant);
    m_currentPanel = panel;
    return panel;
}

AUIPanel* AUIManager::OpenPanelAllTime(const ScreenKey& key)
{
    AUIPanel* panel = GetPanel(key);
    panel->sceneObject().SetActive(true);
    return panel;
}

AUIPanel* AUIManager::OpenPanelWithFade(const ScreenKey& key, std::function<void()> onFadeInComplete,
                                        const FadeOpening& opening)
{
    const float showDelay = opening.showDelay;
    const bool showInstantAfterFade = opening.showInstantAfterFade;
    const bool pushHistory = opening.pushHistory;
    FXManager* fx = FXManager::Instance();
    // Taps on the veil are answered for what lies under it, as a screen's blocker does.
    if (Engine::Image* veil = fx ? fx->fadeImage() : nullptr; veil && !veil->Find<ClickBlocker>())
    {
        veil->sceneObject().Add<ClickBlocker>();
    }
    // The listener is added before the fade is started, so the end of the fade-in cannot pass
    // unheard. The callback runs after the new panel is opened and before the fade-out begins,
    // while the veil still covers the screen.
    FXManager::onFadeInFinishedAction().AddOwned(
        this,
        [this, key, onFadeInComplete = std::move(onFadeInComplete), showInstantAfterFade, pushHistory]
        {
            OpenPanel(key, {.showInstant = showInstantAfterFade,
                            .pushHistory = pushHistory,
                            .closePreviousInstant = true});
            if (onFadeInComplete)
            {
                onFadeInComplete();
            }
            if (FXManager* effects = FXManager::Instance())
            {
                effects->FadeOut();
            }
        });
    if (fx)
    {
        fx->FadeIn(showDelay);
    }
    else
    {
        // No fade service in this scene: cover nothing and go straight on.
        Engine::Event<> action = std::move(FXManager::onFadeInFinishedAction());
        // The listeners are moved out and a fresh event put in place before the raise. A listener
        // that asks for another fade then adds to the new event, not to the list being run.
        FXManager::onFadeInFinishedAction() = Engine::Event<>{};
        action.Raise();
    }
    const auto it = m_panelsByKey.find(key.type);
    if (it == m_panelsByKey.end())
    {
        Missing("panel", key);
    }
    return it->second.Get();
}

void AUIManager::ClosePanel(const ScreenKey& key)
{
    AUIPanel* panel = GetPanel(key);
    // The current panel with no history behind it has nothing to fall back to, so it stays open
    // and only a warning is logged.
    if (m_previousPanels.Count() == 0 && m_currentPanel && m_currentPanel.Get() == panel)
    {
        Engine::Log::Warning(ScreenKey::OfObject(*this).name +
                             " - You attempting to close manually the root panel");
        return;
    }
    if (panel->sceneObject().IsSelfActive())
    {
        panel->Close(0.0f, false);
    }
    // One entry goes, the oldest: closing A with the history [A, B, A] leaves [B, A]. The current
    // panel is not changed here; ReOpenPreviousPanel does that itself.
    m_previousPanels.Remove(key);
}

// With the history [menu] and the game panel current, the game is closed, the menu is popped and
// activated, and the history ends empty. With no history, ClosePanel only warns, Pop returns
// nothing and the current panel stays.
void AUIManager::ReOpenPreviousPanel()
{
    if (AUIPanel* current = m_currentPanel.Get())
    {
        ClosePanel(current->GetType());
    }
    const std::optional<ScreenKey> previous = m_previousPanels.Pop();
    if (!previous)
    {
        return;
    }
    AUIPanel* panel = GetPanel(*previous);
    // A panel that was covered by an additive opening is still active and needs only to become
    // current again.
    if (!panel->sceneObject().IsSelfActive())
    {
        panel->sceneObject().SetActive(true);
    }
    m_currentPanel = panel;
}

void AUIManager::Back(bool force)
{
    if (ProcessingPopup* processing = m_processingPopup.Get();
        processing && processing->sceneObject().IsSelfActive())
    {
        CloseProcessingPopup();
        return;
    }
    // A popup that is not closable still uses up the back action: it stays open and the panel
    // beneath is not asked. `force` does not change this, as it is read only further down.
    if (m_activePopup)
    {
        CloseActivePopup(false);
        return;
    }
    AUIPanel* current = m_currentPanel.Get();
    // The panel's own back handler runs even when `force` is set; `force` only overrides its
    // refusal.
    const bool goBack = current ? current->OnBackAction() : true;
    if (goBack || force)
    {
        if (m_previousPanels.Count() > 0)
        {
            OnBackPreviousPanel();
        }
        else
        {
            OnLeaveRootPanel();
        }
    }
}

// --- popups ------------------------------------------------------------------------------------------

AUIPopup* AUIManager::GetPopup(const ScreenKey& key) const
{
    const auto it = m_popupsByKey.find(key.type);
    if (it == m_popupsByKey.end() || !it->second)
    {
        Missing("popup", key);
    }
    return it->second.Get();
}

AUIPopup* AUIManager::OpenPopup(const ScreenKey& key, float delay, bool instant)
{
    AUIPopup* popup = GetPopup(key);
    // Only a different active popup makes this one wait. `delay` and `instant` are not kept in the
    // queue: a popup that waited is later shown with no delay and with its animation.
    AUIPopup* active = m_activePopup.Get();
    if (active && active != popup)
    {
        bool queued = false;
        for (const Engine::Ref<AUIPopup>& waiting : m_succesivePopups)
        {
            queued = queued || waiting.Get() == popup;
        }
        if (!queued)
        {
            m_succesivePopups.emplace_back(popup);
            return popup;
        }
        // Asked again while waiting: it stays in the queue and is not shown twice.
        return popup;
    }
    // A popup that is already up is returned as it is, without a second show.
    if (!popup->sceneObject().IsSelfActive())
    {
        popup->sceneObject().SetActive(true); // its enable hook makes it the active popup
        popup->ShowPopup(delay, instant);
    }
    return popup;
}

void AUIManager::ClosePopup(const ScreenKey& key, float delay, bool instant)
{
    AUIPopup* popup = GetPopup(key);
    if (popup->sceneObject().IsSelfActive())
    {
        popup->Close(delay, instant);
    }
    // Close may already have led to another popup becoming active, so the field is cleared only if
    // it still names this one.
    if (m_activePopup.Get() == popup)
    {
        m_activePopup = nullptr;
    }
}

void AUIManager::CloseActivePopup(bool forceClose)
{
    AUIPopup* active = m_activePopup.Get();
    // `forceClose` skips the popup's own say in IsClosable.
    if (active && (forceClose || active->IsClosable()))
    {
        active->Close(0.0f, false);
        m_activePopup = nullptr;
    }
}

void AUIManager::OpenProcessingPopup(const std::string& message)
{
    if (ProcessingPopup* processing = m_processingPopup.Get())
    {
        processing->sceneObject().SetActive(true);
        processing->SetMessage(message);
    }
}

void AUIManager::CloseProcessingPopup()
{
    if (ProcessingPopup* processing = m_processingPopup.Get())
    {
        processing->sceneObject().SetActive(false);
    }
}

// The popup events are shared by all popups, so this tells the manager's own popups from others.
bool AUIManager::IsListedPopup(const AUIPopup* popup) const
{
    for (const Engine::Ref<AUIPopup>& entry : m_popups)
    {
        if (entry.Get() == popup)
        {
            return true;
        }
    }
    return false;
}

void AUIManager::SetActivePopup(AUIPopup* popup)
{
    if (!IsListedPopup(popup) || m_activePopup.Get() == popup)
    {
        return;
    }
    if (AUIPopup* previous = m_activePopup.Get())
    {
        previous->Close(0.0f, false);
    }
    // Assigned last: if the previous popup reports its closing at once, OnPopupClosed clears the
    // field, and this line still leaves the new popup active.
    m_activePopup = popup;
}

void AUIManager::OnPopupClosed(AUIPopup* popup)
{
    // A popup that was replaced also reports its closing, and then the field names its successor
    // and must be left alone.
    if (m_activePopup.Get() == popup)
    {
        m_activePopup = nullptr;
    }
    if (popup)
    {
        popup->sceneObject().SetActive(false);
    }
    if (AUIPanel* current = m_currentPanel.Get(); current && !current->sceneObject().IsSelfActive())
    {
        current->sceneObject().SetActive(true);
    }
    // References that have gone empty while waiting are dropped, and at most one popup is shown
    // per closing. A queue of [empty, A, B] shows A and keeps B for the next one.
    while (!m_succesivePopups.empty())
    {
        AUIPopup* next = m_succesivePopups.front().Get();
        m_succesivePopups.pop_front();
        if (next)
        {
            next->sceneObject().SetActive(true);
            next->ShowPopup(0.0f, false);
            break;
        }
    }
}

// --- top canvases --------------------------------------------------------------------------------------

AUITopCanvas* AUIManager::GetTopCanvas(const ScreenKey& key) const
{
    const auto it = m_topCanvasesByKey.find(key.type);
    if (it == m_topCanvasesByKey.end() || !it->second)
    {
        Missing("topCanvas", key);
    }
    return it->second.Get();
}

AUITopCanvas* AUIManager::ShowTopCanvas(const ScreenKey& key)
{
    AUITopCanvas* topCanvas = GetTopCanvas(key);
    topCanvas->SetVisible(true);
    return topCanvas;
}

void AUIManager::HideTopCanvas(const ScreenKey& key)
{
    GetTopCanvas(key)->SetVisible(false);
}

} // namespace Orvane

namespace Orvane
{
// OnCreate calls this after the canvas's key was accepted, so a duplicate throws before it is
// given a manager.
void AUITopCanvas::SetUIManager(AUIManager* manager)
{
    m_uiManager = manager;
}
} // namespace Orvane
