#pragma once
// Designer values of the object templates, read from content/templates/: the player's boat, the home
// boat, survivors, islands and pickups. Level templates (content/levels/) place these objects.

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/BoatHandling.h"

#include <string>
#include <vector>

namespace Orvane
{

/// One buoyancy point of a hull.
struct FloaterTemplate
{
    Engine::Vector3 position;
    bool isFront = false;
    float depthBeforeSubmerged = 0.5f;
    float displacementAmount = 3.0f;
    float waterDrag = 0.99f;
    float waterAngularDrag = 0.5f;
};

/// A boat: the player's rescue boat or the home boat.
struct BoatTemplate
{
    std::int32_t capacity = 10;
    std::int32_t dummiesPerRing = 6;
    float spaceBetweenDummies = 0.4f;
    float speed = 4.0f;
    float maxAngle = 45.0f;
    float targetY = 0.0f;
    float lowestTargetY = -0.3f;
    bool canSink = true;
    bool explodeOnSink = false;
    bool isFinalBoat = false;
    float mass = 1.0f;
    /// The body's own linear drag, on top of the floaters' water drag.
    float drag = 0.0f;
    float angularDrag = 0.5f;
    Engine::Vector3 hullSize{1.6f, 0.7f, 3.2f};
    Engine::Vector3 hullCenter{0.0f, 0.15f, 0.0f};
    Engine::Vector3 motor{0.0f, 0.0f, -1.3f};
    Engine::Vector3 spawnPoint{0.0f, 0.5f, 0.0f};
    std::vector<FloaterTemplate> floaters;
    Engine::Gradient fillGradient;
    Engine::Gradient textFillGradient;
    Engine::Color hullColor = Engine::Color::White();
    /// Radius of the home boat's transfer range around its hull.
    float transferRange = 4.0f;
    /// Turning, keel and sliding along shores (a turn radius of 0: the push alone steers).
    BoatHandling handling;
    /// How much the hull holds a surface it slides along, and gives back of a hit (see Engine::Collider).
    float hullFriction = 0.6f;
    float hullRebound = 0.0f;
};

/// A survivor.
struct SurvivorTemplate
{
    float speed = 5.0f;
    float lerpTime = 0.5f;
    Engine::Vector3 lerpOffset{0.0f, 1.5f, 0.0f};
};

/// A pickup or hazard: its size, as the radius of its collider.
struct PickupTemplate
{
    float radius = 0.7f;
};

/// A sea mine: its size, and the warning round it (see MineWarning).
struct MineTemplate : PickupTemplate
{
    MineTemplate() : PickupTemplate{0.6f} {}
    /// Radius of the ring on the water, metres.
    float warningRadius = 3.0f;
    /// Distance beyond the ring over which the warning grows stronger as the boat nears, metres.
    float warningNearDistance = 5.0f;
    /// Seconds of one blink of the lamp while the boat is far.
    float lampBlinkSeconds = 0.9f;
};

/// All object templates of the game.
struct ObjectTemplates
{
    MineTemplate mine;
    PickupTemplate barrel{0.7f};
    PickupTemplate coin{0.7f};
    PickupTemplate key{0.7f};
    BoatTemplate playerBoat;
    BoatTemplate homeBoat;
    SurvivorTemplate survivor;
    /// Extra radius of an island's range beyond its shore.
    float islandRangeMargin = 3.0f;
};

/// Reads content/templates/*.json; throws Engine::ContentError naming the file and the field.
ObjectTemplates LoadObjectTemplates();

} // namespace Orvane
