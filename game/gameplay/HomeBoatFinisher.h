#pragma once
// The finisher of a level: once the survivors aboard and those already delivered would fill the home
// boat, the level's finisher camera frames the player's boat and the home boat together, and a beacon
// over the home boat (a bobbing golden arrow and a turning ring on the water) says where to go.
//
//   auto* beacon = homeBoat.sceneObject().Add<HomeBoatFinisher>();   // BuildLevel does this
//   level->m_finisher = beacon;                                      // Level::StartFinisher shows it

#include "engine/core/Transform.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/gameplay/Level.h"

namespace Orvane
{

/// The beacon over the home boat, shown from the finisher's start to the level's end.
class HomeBoatFinisher : public Finisher
{
public:
    /// Height of the arrow's tip above the home boat's origin, metres.
    float m_arrowHeight = 4.2f;
    /// How far towards the bow the arrow stands from the home boat's origin, metres.
    float m_arrowForward = 2.6f;
    /// Radius of the ring on the water, metres.
    float m_ringRadius = 6.0f;

    /// Shows the beacon.
    void StartFinisher() override;
    /// Hides the beacon.
    void StopFinisher();
    bool shown() const { return m_shown; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnLevelEnd(bool isWin);

    Engine::Ref<Engine::Transform> m_arrow;
    Engine::Ref<Engine::Transform> m_ring;
    bool m_shown = false;
    float m_shownSeconds = 0.0f;
    Engine::Subscriptions m_subscriptions;
};

/// Keeps its object between two targets and pulls its camera back as they part, so that both stay in
/// the picture: the finisher camera follows and looks at it.
class FramingPoint : public Engine::Component
{
public:
    Engine::Ref<Engine::Transform> m_first;
    Engine::Ref<Engine::Transform> m_second;
    Engine::Ref<Engine::VirtualCamera> m_camera;
    /// The camera's offset when the two targets are `m_span` metres apart or closer.
    Engine::Vector3 m_baseOffset{0.0f, 16.0f, -11.0f};
    float m_span = 12.0f;
    /// How fast the point and the camera catch up, per second.
    float m_catchUp = 4.0f;

    /// The offset for targets `distance` metres apart: the base one, lengthened beyond the span.
    static Engine::Vector3 OffsetFor(const Engine::Vector3& baseOffset, float span, float distance);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void Place(float blend);
};

} // namespace Orvane
