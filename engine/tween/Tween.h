#pragma once
// Tweens: a value moved from its start to an end over some seconds along an easing curve, by the current
// TweenRunner. The start value is read when the tween starts (after its delay), so a tween created now
// picks up whatever the value is then. The default easing is OutQuad.
//
//   // Any property, through a getter and a setter, bound to its owner so it dies with it:
//   m_fillTween = Engine::Tween::To(image, &Image::fillFraction, &Image::SetFillFraction, 1.0f, 0.5f)
//                     .Ease(Engine::Easing::Linear);
//   // A plain value with no getter:
//   Engine::Tween::Value(0.0f, 100.0f, 1.0f, [this](float v) { m_label.SetText(Format(v)); });
//   // A kick that settles back where it started:
//   Engine::Tween::PunchValue(getScale, setScale, {0.2f, 0.2f, 0.2f}, 0.5f, 3, 0.3f);
//
// Transform shortcuts (Move, Scale, Rotate, PunchScale...) are in TransformTweens.h, sequences in
// Sequence.h. Getters and setters run only while the tween is alive and its target (if any) too.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Engine
{

/// The setter type a tween of T takes: by value for float, by const reference otherwise.
template <typename T>
using TweenSetter = std::function<void(std::conditional_t<std::is_same_v<T, float>, float, const T&>)>;

/// Tweens and sequences, made in the current runner (TweenRunner::Current()). A namespace, so that other
/// modules add their shortcuts to it (TransformTweens.h; the UI's fades, fills and anchored moves).
namespace Tween
{

/// Moves the value read by `getter` to `end` over `seconds`. A null setter gives an inert handle.
TweenHandle To(std::function<float()> getter, TweenSetter<float> setter, float end, float seconds);
/// Vector2 variant, component-wise.
TweenHandle To(std::function<Vector2()> getter, TweenSetter<Vector2> setter, const Vector2& end,
               float seconds);
/// Vector3 variant, component-wise.
TweenHandle To(std::function<Vector3()> getter, TweenSetter<Vector3> setter, const Vector3& end,
               float seconds);
/// Vector4 variant, component-wise.
TweenHandle To(std::function<Vector4()> getter, TweenSetter<Vector4> setter, const Vector4& end,
               float seconds);
/// Color variant, channel-wise (alpha included).
TweenHandle To(std::function<Color()> getter, TweenSetter<Color> setter, const Color& end, float seconds);
/// Quaternion variant: spherical blend along the shorter arc (overshooting curves turn further).
TweenHandle To(std::function<Quaternion()> getter, TweenSetter<Quaternion> setter, const Quaternion& end,
               float seconds);

/// A property of `target` through its member functions, e.g.
/// To(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, 0.0f, 0.3f). The tween's target is set to
/// `target`, so it dies with it; `end` selects the value type.
template <typename O, typename Getter, typename Setter, typename T>
TweenHandle To(O& target, Getter getter, Setter setter, const T& end, float seconds)
{
    static_assert(std::is_base_of_v<Object, O>, "the target of a property tween is an Engine::Object");
    O* object = &target; // safe: the tween checks its target before every call
    return To(std::function<T()>([object, getter] { return static_cast<T>(std::invoke(getter, *object)); }),
              TweenSetter<T>([object, setter](const T& value) { std::invoke(setter, *object, value); }), end,
              seconds)
        .BindTo(target.Id());
}

/// Moves from `from` to `to` over `seconds`, handing each value to `setter`; nothing is read.
TweenHandle Value(float from, float to, float seconds, TweenSetter<float> setter);
/// Vector2 variant.
TweenHandle Value(const Vector2& from, const Vector2& to, float seconds, TweenSetter<Vector2> setter);
/// Vector3 variant.
TweenHandle Value(const Vector3& from, const Vector3& to, float seconds, TweenSetter<Vector3> setter);
/// Color variant.
TweenHandle Value(const Color& from, const Color& to, float seconds, TweenSetter<Color> setter);

/// Kicks the value by `punch` and lets it swing back and settle exactly on its start value.
/// `shakeCount`: number of swings (0 or 1: one out-and-back); `elasticity` in [0, 1]: how far the back
/// swings go past the start (0 = only forward). The swing shape is EaseMath::Punch; the easing of a
/// punch (default Linear) maps time onto it.
TweenHandle PunchValue(std::function<Vector3()> getter, TweenSetter<Vector3> setter, const Vector3& punch,
                       float seconds, int shakeCount = 10, float elasticity = 1.0f);
/// Vector2 variant.
TweenHandle PunchValue(std::function<Vector2()> getter, TweenSetter<Vector2> setter, const Vector2& punch,
                       float seconds, int shakeCount = 10, float elasticity = 1.0f);
/// float variant.
TweenHandle PunchValue(std::function<float()> getter, TweenSetter<float> setter, float punch, float seconds,
                       int shakeCount = 10, float elasticity = 1.0f);

/// A property punch of `target` through its member functions (see the property To).
template <typename O, typename Getter, typename Setter, typename T>
TweenHandle Punch(O& target, Getter getter, Setter setter, const T& punch, float seconds, int shakeCount = 10,
                  float elasticity = 1.0f)
{
    static_assert(std::is_base_of_v<Object, O>, "the target of a property tween is an Engine::Object");
    O* object = &target;
    return PunchValue(
               std::function<T()>([object, getter] { return static_cast<T>(std::invoke(getter, *object)); }),
               TweenSetter<T>([object, setter](const T& value) { std::invoke(setter, *object, value); }),
               punch, seconds, shakeCount, elasticity)
        .BindTo(target.Id());
}

/// An empty sequence, playing (it starts on the next update once built).
SequenceHandle Sequence();

/// Cancels every tween of `target` in the current runner (see TweenRunner::Cancel).
void Cancel(ObjectId target, bool runToEnd = false);

} // namespace Tween

} // namespace Engine
