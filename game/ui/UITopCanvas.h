#pragma once
// Overlays that are only shown or hidden (the currency bar, the options bar), independent of panels
// and popups. Subclasses show or hide their content when Visible changes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/ScreenKey.h"

namespace Orvane
{

class AUIManager;

/// Base of every top canvas.
class AUITopCanvas : public Engine::Component
{
public:
    AUIManager* UIManager() const { return m_uiManager.Get(); }
    void SetUIManager(AUIManager* manager);

    virtual bool Visible() const { return m_visible; }
    /// Stores the state; subclasses show or hide their content.
    virtual void SetVisible(bool visible) { m_visible = visible; }
    /// The key the manager files it under: its own class unless a subclass says otherwise.
    virtual ScreenKey GetType() const { return ScreenKey::OfObject(*this); }

protected:
    bool m_visible = false;

private:
    Engine::Ref<AUIManager> m_uiManager;
};

} // namespace Orvane
