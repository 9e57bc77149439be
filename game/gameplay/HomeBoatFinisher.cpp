/*
 * Runs the beacon over the home boat and the point that the finisher camera follows. The arrow and
 * ring are made once as hidden children; starting the finisher switches them on and restarts a
 * clock, and stopping it or the level's end switches them off. While shown, their growth, bob,
 * sway and turn all come from that one clock, so nothing builds up between frames. The framing
 * point works on its own: late in each frame it eases towards the midpoint of its two targets and
 * lengthens the camera's offset as they part.
 */
#include "game/gameplay/HomeBoatFinisher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RigParts.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{
namespace
{
constexpr float kTwoPi = 6.2831853f;
constexpr float kBobMetres = 0.6f;
constexpr float kBobPerSecond = 0.9f;
constexpr float kArrowSwayDegrees = 6.0f;
constexpr float kRingTurnDegreesPerSecond = -40.0f;
constexpr float kRingPulse = 0.06f;
/// Seconds the beacon takes to grow in when it shows.
constexpr float kGrowSeconds = 0.35f;
const Engine::Color kBeaconGold{1.0f, 0.8f, 0.15f, 1.0f};

/// A turn that shows a sign's face (its -z side) to the main camera, kept upright.
Engine::Quaternion FacingCamera(const Engine::Vector3& at)
{
    const Engine::Camera* camera =
        ApplicationManager::isInitialized() ? ApplicationManager::mainCamera() : nullptr;
    if (!camera)
    {
        return Engine::Quaternion::Identity();
    }
    const Engine::Vector3 toSign = at - camera->transform().position();
    // A sign at the camera's own position gives no direction to normalise.
    if (toSign.Length() < 1e-3f)
    {
        return Engine::Quaternion::Identity();
    }
    // The direction runs from the camera to the sign, so the sign's +z points away from the viewer
    // and its -z face is seen.
    return Engine::Quaternion::LookAlong(toSign.Normalized(), Engine::Vector3::Up());
}
} // namespace

void HomeBoatFinisher::OnCreate()
{
    Engine::SceneObject* arrow = Engine::SceneObject::Create("Beacon Arrow", &transform());
    AddMesh(*arrow, "BeaconArrow", {0.9f, 1.3f, 0.9f}, Engine::Color::White());
    m_arrow = &arrow->transform();
    Engine::SceneObject* ring = Engine::SceneObject::Create("Beacon Ring", &transform());
    AddMesh(*ring, "BeaconRing", Engine::Vector3::One(), kBeaconGold);
    m_ring = &ring->transform();
    arrow->SetActive(false);
    ring->SetActive(false);
    m_subscriptions.Listen<&HomeBoatFinisher::OnLevelEnd>(GameManager::onLevelEnd(), this);
}

void HomeBoatFinisher::StartFinisher()
{
    m_shown = true;
    // Restarting the clock makes the beacon grow from nothing at each start.
    m_shownSeconds = 0.0f;
    for (Engine::Ref<Engine::Transform>* part : {&m_arrow, &m_ring})
    {
        if (Engine::Transform* shown = part->Get())
        {
            shown->sceneObject().SetActive(true);
        }
    }
    // Poses the parts in the same call that activates them; otherwise they could be drawn with a
    // stale place and scale.
    OnFrame();
}

void HomeBoatFinisher::StopFinisher()
{
    m_shown = false;
    for (Engine::Ref<Engine::Transform>* part : {&m_arrow, &m_ring})
    {
        if (Engine::Transform* hidden = part->Get())
        {
            hidden->sceneObject().SetActive(false);
        }
    }
}

void HomeBoatFinisher::OnLevelEnd(bool)
{
    StopFinisher();
}

void HomeBoatFinisher::OnFrame()
{
    if (!m_shown)
    {
        return;
    }
    m_shownSeconds += Engine::Time::frameSeconds();
    // Linear growth held at 1: half size at 0.175 s, full size from 0.35 s on.
    const float grow = Engine::Math::Saturate(m_shownSeconds / kGrowSeconds);
    const float wave = std::sin(kTwoPi * kBobPerSecond * m_shownSeconds);
    // The beacon stands upright over the home boat whichever way the hull rocks or points.
    const Engine::Vector3 origin = transform().position();
    if (Engine::Transform* arrow = m_arrow.Get())
    {
        // Towards the bow, clear of the load counter over the deck's middle.
        Engine::Vector3 bow = transform().forward();
        // Flattened before normalising, so a pitching hull neither lifts the arrow nor shortens
        // its distance towards the bow.
        bow = Engine::Vector3{bow.x, 0.0f, bow.z}.Normalized() * m_arrowForward;
        // With the default height of 4.2 the arrow bobs between 3.6 and 4.8 above the origin.
        arrow->SetPosition(origin + bow + Engine::Vector3{0.0f, m_arrowHeight + kBobMetres * wave, 0.0f});
        // The position must be set first, because the turn is worked out from where the arrow now
        // stands. The sway is a roll in the sign's own frame, so it stays facing the camera.
        arrow->SetRotation(FacingCamera(arrow->position()) *
                           Engine::Quaternion::FromEuler({0.0f, 0.0f, kArrowSwayDegrees * wave}));
        arrow->SetLocalScale(Engine::Vector3::One() * grow);
    }
    if (Engine::Transform* ring = m_ring.Get())
    {
        // The height is fixed in world space, so the ring does not rise and fall with the hull.
        ring->SetPosition({origin.x, 0.08f, origin.z});
        ring->SetRotation(
            Engine::Quaternion::FromEuler({0.0f, kRingTurnDegreesPerSecond * m_shownSeconds, 0.0f}));
        // Once grown, the default radius of 6 pulses between 5.64 and 6.36, in step with the
        // arrow's bob.
        const float radius = m_ringRadius * grow * (1.0f + kRingPulse * wave);
        ring->SetLocalScale({radius, 1.0f, radius});
    }
}

Engine::Vector3 FramingPoint::OffsetFor(const Engine::Vector3& baseOffset, float span, float distance)
{
    // Also keeps a zero span out of the division. At exactly the span the factor would be 1, so
    // the offset does not jump. With a span of 12 and a distance of 18, (0, 16, -11) becomes (0,
    // 24, -16.5).
    if (span <= 0.0f || distance <= span)
    {
        return baseOffset;
    }
    return baseOffset * (distance / span);
}

void FramingPoint::OnStart()
{
    // A full blend puts the point and camera in place at once, with no opening glide.
    Place(1.0f);
}

void FramingPoint::OnLateFrame()
{
    // The clamp stops a long frame from overshooting: at a rate of 4, a frame of 0.25 s or more
    // lands on the target.
    Place(Engine::Math::Saturate(m_catchUp * Engine::Time::frameSeconds()));
}

void FramingPoint::Place(float blend)
{
    const Engine::Transform* first = m_first.Get();
    const Engine::Transform* second = m_second.Get();
    // With either target gone, the point and the camera offset stay as they were.
    if (!first || !second)
    {
        return;
    }
    const Engine::Vector3 a = first->position();
    const Engine::Vector3 b = second->position();
    const Engine::Vector3 middle{(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f};
    transform().SetPosition(Engine::Vector3::Lerp(transform().position(), middle, blend));
    if (Engine::VirtualCamera* camera = m_camera.Get())
    {
        const float distance = Engine::Vector3{a.x - b.x, 0.0f, a.z - b.z}.Length();
        camera->followOffset =
            Engine::Vector3::Lerp(camera->followOffset, OffsetFor(m_baseOffset, m_span, distance), blend);
    }
}

} // namespace Orvane
