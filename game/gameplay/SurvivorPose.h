#pragma once
// A survivor's body language, by code: each frame it reads the survivor's animator and turns the
// figure's limbs. Standing on an island they wave for help, walking they swing arms and legs with
// "Speed", in the water ("OnEarth" off) they sit low in the lifebuoy and paddle, in the air they throw
// their arms up, and after the "Dance" trigger they dance, each to its own "DanceStep" and "Offset".
// A switched-off animator (the limp body has taken over) freezes the figure where it is.
//
//   auto* pose = survivor->Add<SurvivorPose>();
//   pose->m_animator = animator;
//   pose->m_figure = figure;  pose->m_leftArm = leftShoulder;  ...   // pivots, at rest when unturned
//
// Changes of motion cross-fade over m_blendSeconds. The work is a handful of multiplications and one
// sine or two per limb: levels hold hundreds of survivors.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animator.h"

namespace Orvane
{

class CollectDummy;

/// What a survivor is doing, as the pose shows it.
enum class SurvivorMotion
{
    Idle,
    Walk,
    Swim,
    Jump,
    Dance
};

/// The name of a motion ("Idle", "Walk", ...), as the animator's state shows it.
const char* SurvivorMotionName(SurvivorMotion motion);

/// One pose of the figure: the body's offset and turn, and each limb's turn from hanging straight down
/// (degrees; index 0 is the left limb, 1 the right).
struct SurvivorPoseValues
{
    float lift = 0.0f;                ///< figure up (+) or down, in units
    float lean = 0.0f;                ///< forward (+) pitch of the whole figure
    float sway = 0.0f;                ///< sideways roll, towards the figure's right (+)
    float twist = 0.0f;               ///< turn about the up axis
    float armSwing[2] = {0.0f, 0.0f}; ///< forward (+) from hanging
    float armRaise[2] = {0.0f, 0.0f}; ///< outwards from hanging: 90 level, 180 straight up
    float legSwing[2] = {0.0f, 0.0f}; ///< forward (+) from hanging

    /// The blend of `a` towards `b` by `t` (0..1, not clamped).
    static SurvivorPoseValues Lerp(const SurvivorPoseValues& a, const SurvivorPoseValues& b, float t);
};

/// The animator's values a pose depends on.
struct SurvivorPoseInputs
{
    float idleStep = 0.0f;  ///< 0, 0.5 or 1: which way of waiting
    float danceStep = 0.0f; ///< 0, 0.25 ... 1: which dance
    float offset = 0.0f;    ///< 0..1: share of a beat by which this survivor is out of step
    bool aboard = false;    ///< standing on a boat (rescued: no more waving)
};

class SurvivorPose : public Engine::Component
{
public:
    /// The parameters read each frame; while it is missing or switched off the figure stays frozen.
    Engine::Ref<Engine::Animator> m_animator;
    /// Optional: tells a survivor aboard from one waiting, and a survivor in the air from one seated.
    Engine::Ref<CollectDummy> m_dummy;
    /// The whole figure (raised, lowered, leant), and the shoulder and hip pivots it turns.
    Engine::Ref<Engine::Transform> m_figure, m_leftArm, m_rightArm, m_leftLeg, m_rightLeg;
    /// Seconds over which one motion cross-fades into the next.
    float m_blendSeconds = 0.2f;

    /// The pose of `motion` at `seconds` of game time; Walk is the full stride (Speed 1).
    static SurvivorPoseValues Evaluate(SurvivorMotion motion, const SurvivorPoseInputs& inputs,
                                       float seconds);
    /// What the figure shows now (the motion being faded into, during a cross-fade).
    SurvivorMotion motion() const { return m_motion; }
    /// The pose last put on the limbs.
    const SurvivorPoseValues& current() const { return m_current; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    SurvivorMotion ChooseMotion(const Engine::Animator& animator, const CollectDummy* dummy, float speed,
                                SurvivorPoseInputs& inputs);
    void Apply() const;

    SurvivorPoseInputs m_inputs;
    SurvivorMotion m_motion = SurvivorMotion::Idle;
    SurvivorPoseValues m_current;
    SurvivorPoseValues m_fadeFrom;
    float m_fade = 1.0f;
    float m_walkWeight = 0.0f;
    bool m_dancing = false;
    Engine::Vector3 m_figureRest = Engine::Vector3::Zero();
};

} // namespace Orvane
