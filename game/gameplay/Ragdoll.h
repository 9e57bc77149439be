#pragma once
// A survivor's limp-body rig: a few bodies that take over from the animation when the survivor is
// thrown out. The physics world has no joints, so the rig holds its bodies together itself: each link
// keeps two bodies' centres at the distance they had when the rig was built (a ball-and-rod chain),
// corrected once per physics step while the rig is on.
//
//   ragdoll->m_ragdollRbs = {pelvis, spine, head};
//   ragdoll->AddLink(0, 1);                        // pelvis - spine
//   ragdoll->AddLink(1, 2);                        // spine - head
//   ragdoll->RagdollAnimatorSwitch(animator, true); // animation off, bodies simulated

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Orvane
{

class Ragdoll : public Engine::Component
{
public:
    struct BodyParts
    {
        Engine::Ref<Engine::Transform> pelvis, leftHips, leftKnee, leftFoot, rightHips, rightKnee, rightFoot,
            leftArm, leftElbow, rightArm, rightElbow, middleSpine, head;
    };
    /// Two rig bodies (indices into m_ragdollRbs) kept `restLength` apart, centre to centre.
    struct Link
    {
        int bodyA = 0;
        int bodyB = 0;
        float restLength = 0.0f;
    };

    bool m_enabledByDefault = true;
    std::vector<Engine::Ref<Engine::RigidBody>> m_ragdollRbs;
    std::vector<Engine::Ref<Engine::Collider>> m_ragdollCols;
    bool m_enabled = true;
    BodyParts bodyParts;
    /// Shown only while the rig is on: the limp body's pieces, carried by the rig's bodies.
    std::vector<Engine::Ref<Engine::Renderer>> m_limpRenderers;
    /// Shown only while the rig is off: the animated figure, which stays behind when the bodies fly.
    std::vector<Engine::Ref<Engine::Renderer>> m_animatedRenderers;
    /// The links standing in for joints.
    std::vector<Link> m_links;
    /// Share of a link's stretch taken back per physics step, 0..1 (higher is stiffer and less stable).
    float m_linkStiffness = 0.2f;

    /// Switches the rig's colliders, and makes its bodies kinematic (off) or simulated (on); nothing
    /// when it is already in that state.
    void SetRagdollState(bool enableRagdoll);
    /// The animation controller goes off when the rig goes on, and the reverse; `animator` may be null.
    void RagdollAnimatorSwitch(Engine::Animator* animator, bool enableRagdoll);
    /// The pelvis body (explosions push it): the body on bodyParts.pelvis, else the first rig body, or
    /// nullptr.
    Engine::RigidBody* PelvisBody() const;
    /// Links two rig bodies (indices into m_ragdollRbs) at the distance their transforms are apart now;
    /// out-of-range or equal indices are ignored.
    void AddLink(int bodyA, int bodyB);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void ApplyLinks(float frameSeconds);
};

} // namespace Orvane
