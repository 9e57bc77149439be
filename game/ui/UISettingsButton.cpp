/*
 * Sets a push button's icon and caption to match an option's on or off state, looking the button
 * up on its own object when needed.
 */
#include "game/ui/UISettingsButton.h"

#include "engine/core/SceneObject.h"

namespace Orvane
{

void UISettingsButton::OnCreate()
{
    m_button = Find<PushButton>();
}

PushButton* UISettingsButton::button()
{
    // A search that found nothing is repeated on the next call.
    if (!m_button)
    {
        // Asked for before its object was first activated.
        m_button = sceneObject().Find<PushButton>();
    }
    return m_button.Get();
}

void UISettingsButton::SetState(bool enabled)
{
    PushButton* target = button();
    if (target == nullptr)
    {
        return;
    }
    target->SetIcon(enabled ? m_enabledImage : m_disableImage);
    target->SetText(enabled ? m_enableTooltip : m_disableTooltip);
}

} // namespace Orvane
