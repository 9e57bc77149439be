#pragma once
// The gauge on the win screen that fills over a few won levels towards a previewed skin: a fill with a
// percentage that grows by one share a win (1 / meta.levelCountToUnlockBonus) and is saved in
// levelGiftProgression. At 100 % it switches to its completed look, the saved progress goes back to 0
// and it reports completion; the gauge itself grants nothing.
//
//   gauge->SetInstantInitValue(skin);             // the saved progress and the skin's icon, no animation
//   gauge->AnimateGauge();                        // fills by one share, then onAnimationFinishAction

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/data/UnlockableContent.h"
#include "game/screens/ItemIcons.h"

#include <string>
#include <vector>

namespace Orvane
{

class ItemUnlockGauge : public Engine::Component
{
public:
    /// Raised at the end of every fill animation, with true when the gauge reached 100 % (the current
    /// runtime's event).
    static Engine::Event<bool>& onAnimationFinishAction();

    // Designer-set fields.
    /// Seconds of the fill.
    float m_gaugeTimer = 1.0f;
    /// The whole gauge; punched on completion.
    Engine::Ref<Engine::RectTransform> m_parentRectTfm;
    /// The fill: its width is progress × 100 layout units, its height as authored.
    Engine::Ref<Engine::RectTransform> m_gaugeRectTfm;
    /// The fill's inner highlight, faded in while it fills.
    Engine::Ref<Engine::Image> m_innerGaugeRawImg;
    Engine::Ref<Engine::Text> m_completionPercentTxt;
    /// The icon of the skin to be won.
    Engine::Ref<ItemIconView> m_perviewImg;
    /// Shown while incomplete, and once complete.
    std::vector<Engine::Ref<Engine::SceneObject>> m_notCompleteGOArray;
    std::vector<Engine::Ref<Engine::SceneObject>> m_completedGOArray;
    /// Played on completion (optional).
    Engine::Ref<Engine::CanvasParticles> m_completePS;
    /// A full gauge stays full in the save until its owner has settled the prize (it then sets the
    /// progress to 0 itself): a game killed before the player's answer offers the prize again at the
    /// next win. Off: a full gauge goes back to 0 at once.
    bool m_keepFullUntilClaimed = false;

    /// Sets the gauge up for this win without animation: the saved progress, `preview`'s icon, the
    /// incomplete look; the share and the target are worked out from the configuration. A saved full
    /// gauge (its prize never settled) stays at 100 % and completes again.
    void SetInstantInitValue(const UnlockableContent& preview);
    /// Fills from the current progress to the target, saves the result and raises
    /// onAnimationFinishAction (after the completed look when it reached 100 %).
    void AnimateGauge();

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }
    float gaugeInc() const { return m_gaugeInc; }

    /// "<value × 100>%" in the shortest form that reads back as the same float (not rounded).
    static std::string ExactPercentText(float progression);
    /// "<value × 100 rounded half to even>%".
    static std::string RoundedPercentText(float progression);

protected:
    void OnDestroy() override;

private:
    Engine::Routine AnimateRoutine();
    /// True when `progression` is the full gauge.
    bool IsFull(float progression) const;
    void SetFillWidth(float progression);
    void FadeHighlight(float alpha, float seconds);
    static void SetAllActive(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active);

    float m_currentProgression = 0.0f;
    float m_targetProgression = 0.0f;
    float m_gaugeInc = 0.25f;
    Engine::TweenHandle m_fillTween;
    Engine::TweenHandle m_valueTween;
    Engine::TweenHandle m_highlightTween;
    Engine::TweenHandle m_punchTween;
    Engine::RoutineHandle m_animateRoutine;
};

} // namespace Orvane
