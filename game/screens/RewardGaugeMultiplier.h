#pragma once
// The multiplier gauge of the win screen: a bar of multiplier zones with a needle that sweeps across
// it and back without end. The zone under the needle is the current multiplier; the win screen shows
// the level's coins times it on its multiplied-collect buttons and, on a press, stops the needle and
// pays that multiple. The zone labels bounce when the needle enters them.
//
//   gauge->StartCursorLoop();                 // waits for an interactable button, then sweeps
//   gauge->onMultiplierUpdateAction.Add<&WinPanel::OnRVMultiplyIndexUpdate>(panel);
//   gauge->StopLoopOnClick();                 // the needle stops where it is, with a punch
//   const int times = gauge->currentMultiplier;

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Orvane
{

class PushButton;

class RewardGaugeMultiplier : public Engine::Component
{
public:
    // Designer-set fields.
    /// The multiplied-collect buttons whose interactable state gates the needle.
    std::vector<Engine::Ref<PushButton>> m_rewardPushBtnArray;
    /// The needle (its hinge is its tip).
    Engine::Ref<Engine::RectTransform> m_cursorRectTfm;
    /// The needle's rotation (Euler degrees) at the start of a sweep; the end mirrors its z.
    Engine::Vector3 m_startRot = Engine::Vector3::Zero();
    /// Anchored x at the start (x) and at the end (y) of a sweep.
    Engine::Vector2 m_xLocalPoses{-300.0f, 300.0f};
    /// Anchored y at the start (x) and at the turning point (y) of the vertical motion.
    Engine::Vector2 m_yLocalPoses{0.0f, 0.0f};
    /// Easing of the vertical motion.
    Engine::Easing m_yAnimationCurve = Engine::Easing::InOutSine;
    /// One label per zone, bounced when its zone becomes current.
    std::vector<Engine::Ref<Engine::RectTransform>> m_multiplierTextRectArray;
    /// Zone thresholds on the sweep ratio, ascending; the zone index is how many lie strictly below.
    std::vector<float> m_ratioStepValuesArray;
    /// The multiplier of each zone index: one entry more than there are thresholds.
    std::vector<std::int32_t> m_multiplierValueArray;
    /// A dark veil over the gauge while the buttons cannot be pressed.
    Engine::Ref<Engine::SceneObject> m_blackVeilGO;

    /// Raised when the zone under the needle changes.
    Engine::Event<> onMultiplierUpdateAction;
    /// The current multiplier; 1 until the first zone change, kept from one win to the next.
    std::int32_t currentMultiplier = 1;
    /// The player has collected; set by the win screen, cleared whenever the gauge is enabled.
    bool alreadyClicked = false;

    /// Waits for an interactable multiplied-collect button (or the free one on offer), then sweeps.
    void StartCursorLoop();
    /// Stops the needle where it is, punching the needle and the current zone's label.
    void StopLoopOnClick();
    /// Stops the needle where it is, without effects.
    void PauseLoop();
    /// Follows the multiplied-collect button: a resting needle and the veil while it cannot be pressed.
    void OnRVMultiplyInteractableChange(bool interactable);

    /// True while the free multiplied collect is on offer, else the first active button's state.
    bool RewardPushBtnActiveisInteractable() const;
    /// Kills the needle's tweens and puts it, and every label, back at rest at the start.
    void ResetCursor();
    /// Punches the label of zone `index` (nothing for an index without a label).
    void BounceMultiplier(int index);
    /// How many thresholds lie strictly below the needle's ratio.
    int GetCurrentMultiplierIndex() const;
    /// Resumes the needle's tweens (unless already clicked) or pauses them.
    void SetCursorVisible(bool interactable);

    /// The sweep's length: the configured loop duration, read each time.
    float m_animationDuration() const;
    /// The needle's position as a ratio: 1 at the start x, 0 at the mirrored end.
    float currentRatio() const { return m_currentRatio; }
    /// The current zone index (0 until the first change; never reset).
    int currentIndex() const { return m_currentIndex; }
    /// True while the per-frame zone tracking runs.
    bool isLooping() const { return m_isLooping; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Routine CursorLoop();
    void TrackZone();
    void KillNeedleTweens();
    void SetNeedleAngle(float degrees);

    Engine::Vector3 m_endRot = Engine::Vector3::Zero();
    Engine::TweenHandle m_xTween;
    Engine::TweenHandle m_yTween;
    Engine::TweenHandle m_rotTween;
    Engine::TweenHandle m_cursorScaleTween;
    std::vector<Engine::TweenHandle> m_txtBounceTweenArray;
    Engine::RoutineHandle m_loopRoutine;
    bool m_isLooping = false;
    float m_currentRatio = 0.0f;
    float m_currentXOffset = 0.0f;
    float m_totalXOffset = 0.0f;
    /// The needle's turn about z, tweened.
    float m_angle = 0.0f;
    int m_currentIndex = 0;
};

} // namespace Orvane
