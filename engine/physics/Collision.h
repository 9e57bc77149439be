#pragma once
// What OnContactBegin receives: the other side of a new contact and where the two touch.

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine
{

class Collider;
class SceneObject;
class RigidBody;

/// One point where two colliders touch.
struct ContactPoint
{
    /// Between the two surfaces (they may overlap by a hair).
    Vector3 point;
    /// Unit normal pointing from the other collider towards the one receiving the report.
    Vector3 normal;
    /// Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0.0f;
};

/// A new contact, as seen from the side receiving it. Valid during the call only.
struct Collision
{
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body, or nullptr when it is static.
    RigidBody* rigidbody = nullptr;
    /// Velocity of the other side minus that of the receiving side, as they met (before the step that
    /// brought them together); it points along the contact normal in a head-on hit.
    Vector3 relativeVelocity;
    /// Contact points, deepest first; never empty.
    std::vector<ContactPoint> contacts;
    /// The other collider's object.
    SceneObject& sceneObject;
};

} // namespace Engine
