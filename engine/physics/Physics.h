#pragma once
// The physics world's settings and queries, for the runtime being run (Runtime::Current()).
// Layers are the objects' layers (SceneObject::layer, 0..31); masks are bit sets of layers.
//
//   Engine::CastHit hit;
//   const std::uint32_t ground = Engine::LayerMask::FromLayers({Engine::LayerMask::LayerByName("Ground")});
//   if (Engine::Physics::LineCast(position + Engine::Vector3::Up() * 3, position + Engine::Vector3::Down() *
//   10, hit, ground))
//   {
//       landY = hit.point.y;
//   }
//
// Queries see the colliders as of the last physics step, plus those enabled or changed since then at
// their current pose; call Physics::SyncTransforms() first when objects were moved by hand since.

#include "engine/math/Vector3.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Collider;
class RigidBody;
class Transform;

/// Bit sets of layers, and the table of layer names the game may fill.
class LayerMask
{
public:
    /// Every layer.
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    /// No layer.
    static constexpr std::uint32_t Nothing = 0u;

    /// The mask of the given layer indices; indices outside 0..31 are skipped.
    static std::uint32_t FromLayers(std::initializer_list<int> layers);
    /// The mask of the named layers; unknown names are skipped.
    static std::uint32_t FromNames(std::initializer_list<std::string_view> names);
    /// The layer with that name, or -1. Layer 0 is "Default" until renamed.
    static int LayerByName(std::string_view name);
    /// The name of a layer, or "" when unnamed or out of range.
    static std::string LayerName(int layer);
    /// Names a layer (process-wide, like the project's layer table); out-of-range layers are ignored.
    static void SetLayerName(int layer, std::string name);
};

/// What a ray or line cast hit. `collider` is valid for this frame; keep a Ref to hold it longer.
struct CastHit
{
    /// Where the cast met the surface.
    Vector3 point;
    /// Surface normal at the point, facing the cast.
    Vector3 normal;
    /// Distance from the cast's start to the point.
    float distance = 0.0f;
    /// The collider hit.
    Collider* collider = nullptr;
    /// The hit collider's body, or nullptr for a static collider.
    RigidBody* rigidbody = nullptr;
    /// The hit collider's transform.
    Transform* transform = nullptr;
};

/// World settings and queries of the current runtime's physics world.
class Physics
{
public:
    /// Gravity acceleration applied to bodies that use gravity; (0, -9.81, 0) in a new runtime.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    /// Makes layers a and b pass through each other (true) or collide again (false); triggers and
    /// contacts between them stop as well. Out-of-range layers are ignored.
    static void SeparateLayers(int layerA, int layerB, bool ignore = true);
    /// True when collisions between the two layers are ignored.
    static bool AreLayersSeparated(int layerA, int layerB);

    /// Nearest collider on the segment start..end whose layer is in `layerMask`; triggers only when asked.
    static bool LineCast(const Vector3& start, const Vector3& end, CastHit& hit,
                         std::uint32_t layerMask = LayerMask::Everything, bool hitTriggers = false);
    /// Whether anything is on the segment (see the other LineCast).
    static bool LineCast(const Vector3& start, const Vector3& end,
                         std::uint32_t layerMask = LayerMask::Everything, bool hitTriggers = false);
    /// Nearest collider along the ray within `maxDistance`; a zero direction hits nothing.
    static bool RayCast(const Vector3& origin, const Vector3& direction, float maxDistance, CastHit& hit,
                        std::uint32_t layerMask = LayerMask::Everything, bool hitTriggers = false);
    /// The colliders touching the sphere, in creation order. Pointers are valid for this frame.
    static std::vector<Collider*> SphereOverlap(const Vector3& center, float radius,
                                                std::uint32_t layerMask = LayerMask::Everything,
                                                bool hitTriggers = false);
    /// Brings every collider and kinematic body to its transform's pose now rather than at the next step.
    static void SyncTransforms();
};

} // namespace Engine
