#pragma once
// Builds a survivor's object tree: the survivor on a kinematic body with the trigger the boat's collect
// range touches, its animator and figure, the lifebuoy it wears in the water, and the limp-body rig
// (seven linked bodies, off until the survivor is thrown out).
//
//   BuildSurvivor(&props->transform(), {1.0f, 0.4f, 0.0f}, false);   // on an island: stands at start
//   BuildSurvivor(&level->transform(), {6.0f, 0.0f, 3.0f}, true);    // in the water, lifebuoy on
//
// The figure stands with its feet at the object's origin and is about kSurvivorHeight tall: a body and
// four limbs on shoulder and hip pivots under a "Figure" child, which a SurvivorPose moves from the
// animator's parameters. The rig's pieces are drawn with the "Capsule" and "Sphere" meshes.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Orvane
{

class CollectDummy;

/// Height of a standing survivor, feet at its object's origin.
inline constexpr float kSurvivorHeight = 1.35f;
/// Radius of the trigger the boat's collect range touches.
inline constexpr float kSurvivorTriggerRadius = 0.45f;
/// Physics layer of the limp-body parts: they do not collide with each other (links hold them).
inline constexpr int kRagdollLayer = 12;
/// Physics layer of a survivor's own trigger; which layers it meets is the configuration's
/// survivorTriggerMeets.
inline constexpr int kSurvivorLayer = 13;

/// A survivor at `position` under `parent` (nullptr: a root of the active scene), every field set and
/// active in itself: it comes alive with its parent (at once under an active one). `floating`: in the
/// swimming pose at the configured water level, lifebuoy shown (needs the application object); else it
/// finds the island ground under it at its first frame and stands on it.
CollectDummy* BuildSurvivor(Engine::Transform* parent, Engine::Vector3 position, bool floating);

} // namespace Orvane
