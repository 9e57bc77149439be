/*
 * Shows and hides a full screen by handing a routine to RunShow or RunHide, which first stop the
 * one already running. A finished show lifts the click blocker; a hide raises it at the start,
 * moves the containers out, waits, and then deactivates the object. The routines themselves call
 * OnShowFinished or OnHideFinished, so an override of one has to make that call.
 */
#include "game/ui/UIPanel.h"

#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

void AUIPanel::OnCreate()
{
    PrepareWaits();
    ResetToHiddenValue();
}

void AUIPanel::ResetToHiddenValue()
{
    SetContainerVisible(false, true);
}

void AUIPanel::SetContainerVisible(bool visible, bool instant)
{
    for (const Engine::Ref<MoveAndFadeRectTransform>& container : m_containerMoveArray)
    {
        MoveAndFadeRectTransform* move = container.Get();
        // A container whose own object is switched off is skipped and keeps the state it had.
        if (move && move->sceneObject().IsSelfActive())
        {
            move->SetVisible(visible, instant);
        }
    }
}

void AUIPanel::Close(float delay, bool instant)
{
    HidePanel(delay, instant);
}

void AUIPanel::ShowPanel(float delay, bool instant)
{
    RunShow(ShowPanelCR(delay, instant));
}

void AUIPanel::HidePanel(float delay, bool instant)
{
    RunHide(HidePanelCR(delay, instant));
}

Engine::Routine AUIPanel::ShowPanelCR(float delay, bool instant)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    SetContainerVisible(true, instant);
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
    OnShowFinished();
}

void AUIPanel::OnShowFinished()
{
    SetCanClick(true);
}

Engine::Routine AUIPanel::HidePanelCR(float delay, bool instant)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    SetContainerVisible(false, instant);
    // Also when instant: the manager's deferred opens count on the hide taking its time.
    co_await m_hideDurationWFS;
    OnHideFinished();
}

void AUIPanel::OnHideFinished()
{
    // Deactivated before the event is raised, so its listeners already find this panel inactive.
    sceneObject().SetActive(false);
    OnCloseAnimationFinishedAction.Raise();
}

} // namespace Orvane
