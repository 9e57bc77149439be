#pragma once
// Moves a rect between authored anchored positions with a damped approach: each frame it closes the
// share m_damp x frame time of the distance left, and snaps once closer than m_minOffsetToValidate.
//
//   mover->m_rect = bar;  mover->m_poses = {{0, 300}, {0, 0}};   // 0 hidden, 1 shown
//   mover->SetPos(1, false);                                      // glides in

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Orvane
{

class RectTransformPositionsLerp : public Engine::Component
{
public:
    Engine::Ref<Engine::RectTransform> m_rect;
    /// The anchored positions SetPos chooses from.
    std::vector<Engine::Vector2> m_poses;
    /// Share of the remaining distance closed per second.
    float m_damp = 3.0f;
    /// Distance under which the move snaps to its target and ends.
    float m_minOffsetToValidate = 0.05f;
    /// Distance left at the last step (999 before a move has measured it).
    float m_currentOffset = 999.0f;
    /// The position moved to; -1 before the first SetPos.
    int m_currentIndex = -1;
    /// True while a move runs.
    bool m_isInLerp = false;

    /// Jumps (instant) or glides to position `index`. A glide to the current index, or while the
    /// object is inactive, does nothing; an index outside m_poses is ignored.
    void SetPos(int index, bool instant);

protected:
    void OnDisable() override;

private:
    Engine::Routine MoveRoutine();
    void SnapToTarget();

    Engine::RoutineHandle m_moveRoutine;
};

} // namespace Orvane
