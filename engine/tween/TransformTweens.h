#pragma once
// Tweens of a Transform's position, scale and rotation. Each is bound to the transform (its target), so
// it dies with its object, and Tween::Cancel(transform.Id()) stops them all.
//
//   Engine::Tween::LocalMove(transform(), {0.0f, 2.0f, 0.0f}, 0.4f).Ease(Engine::Easing::OutBack);
//   Engine::Tween::PunchScale(m_icon->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 3, 0.3f);
//   Engine::Tween::LocalRotate(m_swirl, {0.0f, 0.0f, 360.0f}, 2.0f, Engine::TurnStyle::ByAngles)
//       .Relative().Ease(Engine::Easing::Linear).Loop(-1);

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine
{

/// How a rotation tween turns.
enum class TurnStyle
{
    Shortest, ///< along the shortest arc to the end rotation (never more than 180 degrees)
    ByAngles  ///< the Euler angles themselves, from the current ones (each read in [0, 360)), so 360 spins
};

namespace Tween
{

/// Moves the world position to `to`.
TweenHandle Move(Transform& transform, const Vector3& to, float seconds);
/// Moves the local position to `to`.
TweenHandle LocalMove(Transform& transform, const Vector3& to, float seconds);
/// Scales the local scale to `to`.
TweenHandle Scale(Transform& transform, const Vector3& to, float seconds);
/// Scales the local scale to (to, to, to).
TweenHandle Scale(Transform& transform, float to, float seconds);
/// Turns the world rotation to the Euler degrees `to`, along the shortest arc.
TweenHandle Rotate(Transform& transform, const Vector3& to, float seconds);
/// Turns the world rotation to `to`, along the shortest arc.
TweenHandle Rotate(Transform& transform, const Quaternion& to, float seconds);
/// Turns the local rotation to the Euler degrees `to`.
TweenHandle LocalRotate(Transform& transform, const Vector3& to, float seconds,
                        TurnStyle mode = TurnStyle::Shortest);
/// Turns the local rotation to `to`, along the shortest arc.
TweenHandle LocalRotate(Transform& transform, const Quaternion& to, float seconds);
/// Punches the local scale by `punch` (see Tween::PunchValue); it settles back on the scale it had.
TweenHandle PunchScale(Transform& transform, const Vector3& punch, float seconds, int shakeCount = 10,
                       float elasticity = 1.0f);
/// Punches the local position by `punch`; it settles back where it was.
TweenHandle PunchPosition(Transform& transform, const Vector3& punch, float seconds, int shakeCount = 10,
                          float elasticity = 1.0f);

} // namespace Tween

} // namespace Engine
