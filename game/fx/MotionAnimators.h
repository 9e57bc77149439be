#pragma once
// Self-running decorations of movement: a move between two local poses again and again, a breathing
// scale loop, a sideways shake of a canvas element, a timed self-destruction and a relay that lets an
// animation clip or a layout call numbered actions. Layouts and level templates put them on
// (EffectReaders.h).
//
//   auto* breathe = playButton->Add<Orvane::AutoScaleLoop>();
//   breathe->scales = {Engine::Vector3::One(), Engine::Vector3::One() * 1.06f};
//   breathe->loopOnEnable = true;

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <vector>

namespace Orvane
{

/// Moves `m_target` locally from m_localPoses[0] to m_localPoses[1] over `m_duration`, then jumps back
/// to pose 0 and goes again after `m_pause`; the first move waits `m_delay`. A canvas element moves its
/// anchored position (x, y). Disabled, it holds where it is and goes on from there when enabled again.
class AutoMoveObject : public Engine::Component
{
public:
    float m_delay = 0.0f;
    float m_pause = 0.0f;
    float m_duration = 0.5f;
    Engine::Easing m_ease = Engine::Easing::Linear;
    /// The moved transform; this object's own when empty.
    Engine::Ref<Engine::Transform> m_target;
    std::vector<Engine::Vector3> m_localPoses;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Place(const Engine::Vector3& pose);

    bool m_begun = false;
    bool m_moving = false;
    float m_clock = 0.0f; // seconds into the current wait or move
};

/// Breathes the object's scale between scales[0] and scales[1] by curve(t · speed) while `active`.
class AutoScaleLoop : public Engine::Component
{
public:
    bool loopOnEnable = true;
    std::vector<Engine::Vector3> scales;
    Engine::Curve curve;
    float speed = 1.0f;
    bool active = false;

    AutoScaleLoop();
    /// Starts (or keeps) breathing.
    void StartLoop();
    /// Stops breathing: the scale eases back to scales[0] for a second, then lands on it exactly.
    void StopLoop();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    float m_settleSeconds = -1.0f; // seconds of easing back left; negative while not settling
};

/// Shakes a canvas element sideways: x = start x + shakeXCurve(p) · force while p runs 0 to 1 at
/// `speed` per second.
class ShakeRectTfm : public Engine::Component
{
public:
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Curve shakeXCurve;
    float force = 20.0f;
    float speed = 3.0f;

    ShakeRectTfm();
    /// Starts a shake when the object is active and none runs; a press during a shake adds nothing.
    void Shake();
    /// True while a shake runs.
    bool isShaking() const { return m_shaking; }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    bool m_shaking = false;
    float m_parameter = 0.0f;
    float m_startX = 0.0f;
};

/// Destroys its object `timer` seconds after it is enabled (never with a timer of 0).
class AutoDestroy : public Engine::Component
{
public:
    float timer = 0.0f;

    /// Destroys the object at once (the end of an effect's clip calls it).
    void DestroyOnFinishAE();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    float m_elapsed = 0.0f;
};

/// Numbered actions an animation clip (its "TriggerEvent" events, the number as the event's float) or a
/// layout's bindings call.
class AnimationEvent : public Engine::Component
{
public:
    std::vector<std::function<void()>> m_events;

    /// Runs action `index`; an index outside the list does nothing.
    void TriggerEvent(int index);

protected:
    void OnCreate() override;
};

} // namespace Orvane
