/*
 * Gives panels and popups their click blocking, their prepared waits and their single running
 * routine. An active blocker means no clicks, so its active flag is the whole click state.
 * Starting a show or a hide goes through one stop step, so the two never run together.
 */
#include "game/ui/UIScreen.h"

#include "game/app/ApplicationManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

void AUIScreen::SetUIManager(AUIManager* manager)
{
    m_uiManager = manager;
}

bool AUIScreen::CanClick() const
{
    const Engine::SceneObject* blocker = m_blockClickGO.Get();
    return blocker == nullptr || !blocker->IsSelfActive();
}

void AUIScreen::SetCanClick(bool canClick)
{
    // Whatever a late routine or store answer asks, nothing is pressed on a screen on its way out.
    if (canClick && m_closing)
    {
        // Only unblocking is refused; a closing screen can still be blocked.
        return;
    }
    if (Engine::SceneObject* blocker = m_blockClickGO.Get())
    {
        blocker->SetActive(!canClick);
    }
}

void AUIScreen::BindBlocker(const ScreenLayout& layout)
{
    layout.Bind("Blocker", m_blockClickGO);
    // A tap on the blocker is answered for the button under it, never swallowed.
    if (Engine::SceneObject* blocker = m_blockClickGO.Get(); blocker && !blocker->Find<ClickBlocker>())
    {
        // The check above keeps a second binding from adding another ClickBlocker.
        blocker->Add<ClickBlocker>();
    }
}

BlockedTap AUIScreen::OnBlockedTap(PushButton& button)
{
    return DefaultBlockedTap(button);
}

BlockedTap AUIScreen::DefaultBlockedTap(const PushButton& button)
{
    return button.m_tapWaitsForScreen ? BlockedTap::Wait : BlockedTap::Refuse;
}

void AUIScreen::PrepareWaits()
{
    // Without this call the waits keep their 0.4 second defaults, whatever the durations say.
    m_showDurationWFS = Engine::Seconds{m_showDuration};
    m_hideDurationWFS = Engine::Seconds{m_hideDuration};
}

void AUIScreen::StopScreenRoutines()
{
    StopRoutine(m_showRoutine);
    StopRoutine(m_hideRoutine);
    // Cleared handles keep a later stop from addressing a routine that has already been stopped.
    m_showRoutine = {};
    m_hideRoutine = {};
}

void AUIScreen::RunShow(Engine::Routine show)
{
    StopScreenRoutines();
    m_showRoutine = StartRoutine(std::move(show));
}

void AUIScreen::RunHide(Engine::Routine hide)
{
    StopScreenRoutines();
    m_hideRoutine = StartRoutine(std::move(hide));
}

const GameConfig& AUIScreen::gameConfig() const
{
    return ApplicationManager::config();
}
const GameAssets& AUIScreen::gameAssets() const
{
    return ApplicationManager::assets();
}
GameDatas& AUIScreen::gameData() const
{
    return ApplicationManager::datas();
}

} // namespace Orvane
