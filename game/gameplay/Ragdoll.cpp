/*
 * Switches a body rig between animated and limp, and holds the limp bodies together. A switch
 * flips colliders, bodies and both sets of renderers as one, guarded by m_enabled. While the rig
 * is on, each physics step runs the links over copies of the bodies' velocities and then writes
 * the results back. Links refer to bodies by index, so m_ragdollRbs has to be filled before links
 * are added and keep its order afterwards.
 */
#include "game/gameplay/Ragdoll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <cstddef>

namespace Orvane
{
namespace
{
// A few passes over the links let a push on one body reach the far end of the chain in the same step.
constexpr int kLinkIterations = 12;
} // namespace

void Ragdoll::OnCreate()
{
    // m_enabled starts out true, so switching off here takes effect; a rig enabled by default
    // keeps its parts as they were built.
    if (!m_enabledByDefault)
    {
        SetRagdollState(false);
    }
}

void Ragdoll::SetRagdollState(bool enableRagdoll)
{
    // Parts added to the lists after a switch keep their own state until the next real change,
    // because a repeated call stops here.
    if (m_enabled == enableRagdoll)
    {
        return;
    }
    m_enabled = enableRagdoll;
    for (const Engine::Ref<Engine::Collider>& collider : m_ragdollCols)
    {
        if (Engine::Collider* part = collider.Get())
        {
            part->SetEnabled(enableRagdoll);
        }
    }
    for (const Engine::Ref<Engine::RigidBody>& body : m_ragdollRbs)
    {
        if (Engine::RigidBody* part = body.Get())
        {
            part->SetIsDriven(!enableRagdoll);
        }
    }
    for (const Engine::Ref<Engine::Renderer>& renderer : m_limpRenderers)
    {
        if (Engine::Renderer* piece = renderer.Get())
        {
            piece->visible = enableRagdoll;
        }
    }
    for (const Engine::Ref<Engine::Renderer>& renderer : m_animatedRenderers)
    {
        if (Engine::Renderer* figure = renderer.Get())
        {
            figure->visible = !enableRagdoll;
        }
    }
}

void Ragdoll::RagdollAnimatorSwitch(Engine::Animator* animator, bool enableRagdoll)
{
    if (animator)
    {
        // Set before the rig's own early return can apply, so the animator is brought into line
        // even when the rig is already in the wanted state.
        animator->SetEnabled(!enableRagdoll);
    }
    SetRagdollState(enableRagdoll);
}

Engine::RigidBody* Ragdoll::PelvisBody() const
{
    if (Engine::Transform* pelvis = bodyParts.pelvis.Get())
    {
        if (auto* body = pelvis->Find<Engine::RigidBody>())
        {
            return body;
        }
    }
    return m_ragdollRbs.empty() ? nullptr : m_ragdollRbs.front().Get();
}

void Ragdoll::AddLink(int bodyA, int bodyB)
{
    const int count = static_cast<int>(m_ragdollRbs.size());
    if (bodyA == bodyB || bodyA < 0 || bodyB < 0 || bodyA >= count || bodyB >= count)
    {
        return;
    }
    Engine::RigidBody* a = m_ragdollRbs[static_cast<std::size_t>(bodyA)].Get();
    Engine::RigidBody* b = m_ragdollRbs[static_cast<std::size_t>(bodyB)].Get();
    if (!a || !b)
    {
        return;
    }
    m_links.push_back(
        {bodyA, bodyB, Engine::Vector3::Distance(a->transform().position(), b->transform().position())});
}

void Ragdoll::OnPhysicsStep()
{
    if (m_enabled && !m_links.empty())
    {
        ApplyLinks(Engine::Time::frameSeconds());
    }
}

void Ragdoll::ApplyLinks(float frameSeconds)
{
    if (frameSeconds <= 0.0f)
    {
        return;
    }
    // Velocity-level distance constraints: each link cancels the bodies' relative speed along it and
    // takes back part of its stretch, shared by inverse mass. Worked on copies, written once at the end.
    const std::size_t count = m_ragdollRbs.size();
    // Sized to the whole rig, so link indices still match when a body is skipped; a skipped body
    // keeps a null entry.
    std::vector<Engine::RigidBody*> bodies(count, nullptr);
    std::vector<Engine::Vector3> positions(count);
    std::vector<Engine::Vector3> velocities(count);
    std::vector<float> inverseMasses(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
    {
        Engine::RigidBody* body = m_ragdollRbs[i].Get();
        if (!body || !body->IsLive())
        {
            continue;
        }
        bodies[i] = body;
        positions[i] = body->position();
        velocities[i] = body->velocity();
        // A driven body counts as infinitely heavy: it can hold a link's end but takes no push
        // from it.
        inverseMasses[i] = body->isDriven() ? 0.0f : 1.0f / body->mass();
    }
    for (int iteration = 0; iteration < kLinkIterations; ++iteration)
    {
        for (const Link& link : m_links)
        {
            const auto a = static_cast<std::size_t>(link.bodyA);
            const auto b = static_cast<std::size_t>(link.bodyB);
            const float weight = inverseMasses[a] + inverseMasses[b];
            if (!bodies[a] || !bodies[b] || weight <= 0.0f)
            {
                continue;
            }
            const Engine::Vector3 delta = positions[b] - positions[a];
            const float distance = delta.Length();
            // Centres this close give no usable direction, and dividing by the distance would blow
            // up.
            if (distance < 1e-5f)
            {
                continue;
            }
            const Engine::Vector3 axis = delta / distance;
            const float stretch = distance - link.restLength;
            // Positive while the bodies move apart, negative while they approach.
            const float closing = Engine::Vector3::Dot(velocities[b] - velocities[a], axis);
            // With two bodies of mass 1 at rest, stretch 0.1, stiffness 0.2 and a 0.02 s step, the
            // wanted approach speed is 1, weight is 2 and lambda is -0.5. Each body gains 0.5
            // towards the other, which takes back 0.02 of the stretch in that step. A second pass
            // then finds closing at -1 and adds nothing, so further passes do not pile up the
            // correction.
            const float lambda = -(closing + m_linkStiffness * stretch / frameSeconds) / weight;
            velocities[a] -= axis * (lambda * inverseMasses[a]);
            velocities[b] += axis * (lambda * inverseMasses[b]);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        if (bodies[i] && inverseMasses[i] > 0.0f)
        {
            bodies[i]->SetVelocity(velocities[i]);
        }
    }
}

} // namespace Orvane
