/*
 * Moves a rect to one of a list of anchored positions, by jump or by glide. SetPos records the
 * target index and one routine does the gliding; a request made during a glide only changes the
 * index, which MoveRoutine reads again each frame. SnapToTarget then sets the exact position, at
 * the end of a glide, on a jump and when the component is disabled mid-move.
 */
#include "game/screens/RectTransformPositionsLerp.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Orvane
{

void RectTransformPositionsLerp::SetPos(int index, bool instant)
{
    if (index < 0 || index >= static_cast<int>(m_poses.size()))
    {
        Engine::Log::Warning(sceneObject().Path() + ": no position " + std::to_string(index));
        return;
    }
    if (instant)
    {
        StopRoutine(m_moveRoutine);
        m_moveRoutine = {};
        m_isInLerp = false;
        m_currentOffset = 999.0f;
        m_currentIndex = index;
        SnapToTarget();
        return;
    }
    if (index == m_currentIndex || !IsLive())
    {
        return;
    }
    m_currentOffset = 999.0f;
    m_currentIndex = index;
    // A running routine picks up the new index by itself; a second one would move the rect twice a
    // frame.
    if (!m_isInLerp)
    {
        m_moveRoutine = StartRoutine(MoveRoutine());
    }
}

void RectTransformPositionsLerp::SnapToTarget()
{
    Engine::RectTransform* rect = m_rect.Get();
    if (rect && m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_poses.size()))
    {
        rect->anchorOffset = m_poses[static_cast<std::size_t>(m_currentIndex)];
    }
}

void RectTransformPositionsLerp::OnDisable()
{
    // The routine stops with the component; the move is finished at once instead of left halfway.
    if (m_isInLerp)
    {
        m_isInLerp = false;
        m_moveRoutine = {};
        SnapToTarget();
    }
}

Engine::Routine RectTransformPositionsLerp::MoveRoutine()
{
    m_isInLerp = true;
    while (m_currentOffset > m_minOffsetToValidate)
    {
        Engine::RectTransform* rect = m_rect.Get();
        if (!rect)
        {
            break;
        }
        // Read each step: SetPos may change the target while the move runs.
        const Engine::Vector2 target = m_poses[static_cast<std::size_t>(m_currentIndex)];
        const Engine::Vector2 current = rect->anchorOffset;
        m_currentOffset = (target - current).Length();
        // With m_damp 3 and a 0.02 s frame t is 0.06, so 300 units left become 282. The clamp
        // keeps a long frame from overshooting.
        const float t = std::clamp(m_damp * Engine::Time::frameSeconds(), 0.0f, 1.0f);
        rect->anchorOffset = current + (target - current) * t;
        co_await Engine::NextFrame{};
    }
    SnapToTarget();
    m_isInLerp = false;
    m_moveRoutine = {};
}

} // namespace Orvane
