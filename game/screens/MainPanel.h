#pragma once
// The menu between levels, over the level already loaded behind it: the player's name and rank, the
// keys held, the progress through the current world, and the start, shop, settings, VIP and no-ads
// buttons. The back key does nothing here. Every screen that ends a level comes back to it through
// the UI manager's fade-open, and it empties the panel history each time it comes up.

#include "engine/event/Subscriptions.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPanel.h"

#include <string>
#include <vector>

namespace Orvane
{

class ScreenLayout;
class LevelProgressionContainer;
namespace InputControllers
{
class SlideArea;
}

class MainPanel : public AUIPanel
{
public:
    /// Puts the panel on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError.
    static MainPanel* Build(const ScreenLayout& layout);

    // Designer-set fields; the five buttons are required.
    Engine::Ref<Engine::Image> m_modalImg;
    Engine::Ref<Engine::VirtualCamera> m_mainMenuVCam;
    Engine::Ref<Engine::CanvasGroup> m_containerFadeCanvasGroup;
    Engine::Ref<MoveAndFadeRectTransform> m_playerContainerMoveAndFade;
    Engine::Ref<Engine::Text> m_playerNameText;
    Engine::Ref<Engine::Text> m_playerRankText;
    /// Optional: the number of the level the start button plays, shown over it.
    Engine::Ref<Engine::Text> m_levelText;
    Engine::Ref<MoveAndFadeRectTransform> m_levelProgressionContainerMoveAndFade;
    Engine::Ref<LevelProgressionContainer> m_levelProgressionContainer;
    std::vector<Engine::Ref<Engine::Image>> m_keyImgArray;
    bool m_useSlideAreaToStart = false;
    Engine::Ref<InputControllers::SlideArea> m_slideArea;
    Engine::Ref<PushButton> m_startBtn;
    Engine::Ref<PushButton> m_noAdsBtn;
    Engine::Ref<PushButton> m_vipBtn;
    Engine::Ref<PushButton> m_shopBtn;
    Engine::Ref<PushButton> m_settingsBtn;

    void Init() {}
    void UpdateMainMenuBtns();
    void UpdateCurrentKeys();
    /// Also called by the settings after a name change.
    void UpdatePlayerInfos();
    /// The rank line of the player block: the rank (the saved level progression) and what raises it,
    /// or that it is the top one once every level of the game is done.
    static std::string RankLine(int levelProgression, int levelCount);
    /// "LEVEL n": the level the start button plays, counted from 1 over every level won.
    static std::string LevelLine(int totalLevelDoneCount);
    void UpdateNotifications();
    /// Opens the daily skin offer: a random skin not owned yet, or the day's coins when none is left.
    void LaunchOneTimeOffer();

    void OnClickStartBtn();
    void OnClickShopBtn();
    void OnClickSettingsBtn();
    void OnClickVIPBtn();
    void OnClickNoAdsBtn();

    /// The back key does nothing on the menu.
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowFinished() override;
    Engine::Routine ShowPanelCR(float p_delay, bool p_instant) override;
    Engine::Routine HidePanelCR(float p_delay, bool p_instant) override;

private:
    static bool IsLive(const Engine::Component* component);
    void FadeModal(float alpha, float seconds);
    void FadeContainer(float alpha, float seconds);

    Engine::TweenHandle m_fadeContainerTween;
    Engine::TweenHandle m_modalTween;
    Engine::Color m_modalColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.35f};
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
    /// The listeners it added for its whole life, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
