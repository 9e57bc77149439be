#include "game/ui/UIPanel.h"

#include "game/app/ApplicationManager.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

void AUIPanel::SetUIManager(AUIManager* manager)
{
    m_uiManager = manager;
}

bool AUIPanel::CanClick() const
{
    const Engine::SceneObject* blocker = m_blockClickGO.Get();
    return blocker == nullptr || !blocker->IsSelfActive();
}

void AUIPanel::SetCanClick(bool canClick)
{
    if (Engine::SceneObject* blocker = m_blockClickGO.Get())
    {
        blocker->SetActive(!canClick);
    }
}

void AUIPanel::OnCreate()
{
    // Prepared once: later changes to the durations do not reach them.
    m_showDurationWFS = Engine::Seconds{m_showDuration};
    m_hideDurationWFS = Engine::Seconds{m_hideDuration};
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

void AUIPanel::StopScreenRoutines()
{
    StopRoutine(m_showRoutine);
    StopRoutine(m_hideRoutine);
    m_showRoutine = {};
    m_hideRoutine = {};
}

void AUIPanel::ShowPanel(float delay, bool instant)
{
    StopScreenRoutines();
    m_showRoutine = StartRoutine(ShowPanelCR(delay, instant));
}

void AUIPanel::HidePanel(float delay, bool instant)
{
    StopScreenRoutines();
    m_hideRoutine = StartRoutine(HidePanelCR(delay, instant));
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
    sceneObject().SetActive(false);
    OnCloseAnimationFinishedAction.Raise();
}

const GameConfig& AUIPanel::gameConfig() const
{
    return ApplicationManager::config();
}
const GameAssets& AUIPanel::gameAssets() const
{
    return ApplicationManager::assets();
}
GameDatas& AUIPanel::gameData() const
{
    return ApplicationManager::datas();
}

} // namespace Orvane
