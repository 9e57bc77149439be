/*
 * Moves a mine along its route as a function of travelled time. Each physics step adds to
 * m_seconds and asks PositionAt for the matching point, so no position error builds up between
 * steps. velocity samples the same function, and m_stopped freezes both once the mine has gone
 * off.
 */
#include "game/gameplay/MovingMine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/Pickups.h"

#include <cmath>

namespace Orvane
{
namespace
{
using Engine::Vector3;

Vector3 Flat(Vector3 v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

float MovingMine::LapLength() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < m_route.size(); ++i)
    {
        length += (Flat(m_route[i]) - Flat(m_route[i - 1])).Length();
    }
    if (m_loop && m_route.size() > 2)
    {
        return length + (Flat(m_route.front()) - Flat(m_route.back())).Length();
    }
    // A two-point route lands here even with m_loop set, since there and back is the same path:
    // points 12 apart make a lap of 24.
    return length * 2.0f;
}

Vector3 MovingMine::PositionAt(float seconds) const
{
    if (m_route.empty())
    {
        return transform().position();
    }
    const Vector3 start = m_route.front();
    if (m_route.size() == 1)
    {
        if (m_driftRadius <= 0.0f)
        {
            return start;
        }
        // Round the circle through its start: it leaves the spot it was laid at and comes back to it.
        const float angle = m_speed * seconds / m_driftRadius;
        // The circle's centre lies one radius along +z from the start, so angle 0 yields the start
        // itself.
        return start + Vector3(std::sin(angle), 0.0f, 1.0f - std::cos(angle)) * m_driftRadius;
    }
    const float lap = LapLength();
    if (lap <= 1e-4f || m_speed <= 0.0f)
    {
        return start;
    }
    float along = std::fmod(m_speed * seconds, lap);
    // Back and forth: the second half of a lap walks the route from its end.
    std::vector<Vector3> points = m_route;
    if (m_loop && m_route.size() > 2)
    {
        points.push_back(m_route.front());
    }
    else if (along > lap * 0.5f)
    {
        // For a lap of 24 at speed 1.2, 15 s gives 18 along, which folds back to 6 from the start.
        along = lap - along;
    }
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Vector3 from = points[i - 1], to = points[i];
        const float length = (Flat(to) - Flat(from)).Length();
        // The length check skips repeated points, which would otherwise divide by zero.
        if (along <= length && length > 1e-5f)
        {
            return Vector3::Lerp(from, to, along / length);
        }
        along -= length;
    }
    // Reached when rounding leaves a remainder beyond the last segment.
    return points.back();
}

Vector3 MovingMine::velocity() const
{
    if (m_stopped)
    {
        return Vector3::Zero();
    }
    constexpr float kSpan = 0.05f;
    // Looking ahead changes no state because PositionAt depends only on its argument and the
    // fields.
    return (PositionAt(m_seconds + kSpan) - PositionAt(m_seconds)) / kSpan;
}

void MovingMine::OnStart()
{
    if (!m_route.empty())
    {
        transform().SetPosition(PositionAt(m_seconds));
    }
}

void MovingMine::OnPhysicsStep()
{
    if (m_stopped || m_route.empty())
    {
        return;
    }
    // A mine that has gone off shrinks where it blew up.
    if (const CollectMine* mine = sceneObject().Find<CollectMine>(); mine && !mine->active())
    {
        // Latched, so later steps return early and velocity reports zero.
        m_stopped = true;
        return;
    }
    m_seconds += Engine::Time::stepSeconds();
    const Vector3 next = PositionAt(m_seconds);
    if (Engine::RigidBody* body = sceneObject().Find<Engine::RigidBody>())
    {
        body->MoveKinematic(next);
    }
    else
    {
        transform().SetPosition(next);
    }
}

} // namespace Orvane
