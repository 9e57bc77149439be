/*
 * Pairs a Transform getter with its matching setter and passes both to the property templates To
 * and Punch, which wrap them in callables. The type of the end value picks the blend: Vector3 goes
 * component by component, Quaternion along an arc. The Euler overloads therefore decide how a turn
 * looks by converting, or not converting, before that call.
 */
#include "engine/tween/TransformTweens.h"

namespace Engine
{

TweenHandle Tween::Move(Transform& transform, const Vector3& to, float seconds)
{
    return To(transform, &Transform::position, &Transform::SetPosition, to, seconds);
}

TweenHandle Tween::LocalMove(Transform& transform, const Vector3& to, float seconds)
{
    return To(transform, &Transform::localPosition, &Transform::SetLocalPosition, to, seconds);
}

TweenHandle Tween::Scale(Transform& transform, const Vector3& to, float seconds)
{
    return To(transform, &Transform::localScale, &Transform::SetLocalScale, to, seconds);
}

TweenHandle Tween::Scale(Transform& transform, float to, float seconds)
{
    return Scale(transform, Vector3(to, to, to), seconds);
}

TweenHandle Tween::Rotate(Transform& transform, const Vector3& to, float seconds)
{
    // As a quaternion the end keeps no turn count: from zero, 270 degrees about one axis arrives
    // by turning 90 the other way, and 360 gives no visible turn.
    return Rotate(transform, Quaternion::FromEuler(to), seconds);
}

TweenHandle Tween::Rotate(Transform& transform, const Quaternion& to, float seconds)
{
    return To(transform, &Transform::rotation, &Transform::SetRotation, to, seconds);
}

TweenHandle Tween::LocalRotate(Transform& transform, const Vector3& to, float seconds, TurnStyle mode)
{
    if (mode == TurnStyle::Shortest)
    {
        return LocalRotate(transform, Quaternion::FromEuler(to), seconds);
    }
    // Angles stay a Vector3 here, so each is blended as a plain number: from 350 to 10 the halfway
    // value is 180, a 340-degree turn backwards rather than 20 forwards.
    return To(transform, &Transform::localAnglesDegrees, &Transform::SetLocalAnglesDegrees, to, seconds);
}

TweenHandle Tween::LocalRotate(Transform& transform, const Quaternion& to, float seconds)
{
    return To(transform, &Transform::localRotation, &Transform::SetLocalRotation, to, seconds);
}

TweenHandle Tween::PunchScale(Transform& transform, const Vector3& punch, float seconds, int shakeCount,
                              float elasticity)
{
    return Punch(transform, &Transform::localScale, &Transform::SetLocalScale, punch, seconds, shakeCount,
                 elasticity);
}

TweenHandle Tween::PunchPosition(Transform& transform, const Vector3& punch, float seconds, int shakeCount,
                                 float elasticity)
{
    return Punch(transform, &Transform::localPosition, &Transform::SetLocalPosition, punch, seconds,
                 shakeCount, elasticity);
}

} // namespace Engine
