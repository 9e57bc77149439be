// The physics world's queries: line casts and sphere overlaps, with per-collider layer masks.

#include "engine/physics/detail/WorldState.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{
namespace
{

/// Nearest accepted hit of a ray: layer mask and triggers checked per collider, compound children included.
struct NearestHit final : btCollisionWorld::RayResultCallback
{
    NearestHit(std::uint32_t layerMask, bool hitTriggers) : mask(layerMask), triggers(hitTriggers)
    {
        // The default convex cast is off by a millimetre or so on flat faces; GJK's is exact enough.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // The test for one collider: bit number layer of the mask must be set, triggers count only on
    // request, and a collider being destroyed is passed over. With mask 0b101, layers 0 and 2 pass
    // and layer 1 does not.
    bool Accepts(const ColliderState& state) const
    {
        return ((mask >> state.layer) & 1u) && (triggers || !state.trigger) && Present(state);
    }
    // Coarse filter, run before the shape is tested. An owner that is a single collider can be
    // decided here; a body can only be turned away as a whole.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const ProxyOwner* owner = OwnerOf(proxy);
        if (!owner)
        {
            return false;
        }
        if (owner->collider)
        {
            return Accepts(*owner->collider);
        }
        // layerBits joins the layers of all the body's solids, so one matching child lets the
        // whole body through. addSingleResult then has to check the child actually hit.
        return !owner->body->solids.empty() && (owner->body->layerBits & mask) != 0;
    }
    // Called for each shape the ray meets, in no particular order of distance. Returning the
    // unchanged fraction for a refused hit lets the ray carry on to whatever lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const ProxyOwner* owner = OwnerOf(result.m_collisionObject);
        ColliderState* state = owner ? owner->collider : nullptr;
        if (owner && owner->body)
        {
            // For a compound, Bullet reports the child's number as the triangle index. A body
            // whose lone collider is its own shape sends no shape info, so child 0 stands for that
            // collider.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            const auto& solids = owner->body->solids;
            state = child >= 0 && child < static_cast<int>(solids.size())
                        ? solids[static_cast<std::size_t>(child)]
                        : nullptr;
        }
        if (!state || !Accepts(*state) || result.m_hitFraction > m_closestHitFraction)
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = state;
        // Shapes may report the normal in the object's own space; the basis turns it into world
        // space, so LineCast can use it as it is.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    std::uint32_t mask;
    bool triggers;
    ColliderState* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

// Collects the owners whose broadphase boxes meet the query box. A box is only a rough bound, so
// SphereOverlap still tests each collider's shape.
struct BoxCandidates final : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (const ProxyOwner* owner = OwnerOf(proxy))
        {
            found.push_back(owner);
        }
        return true;
    }
    std::vector<const ProxyOwner*> found;
};

} // namespace

// Finds the first accepted collider between start and end. On a miss, or when both points
// coincide, it returns false and leaves hit untouched.
bool PhysicsWorld::LineCast(const Vector3& start, const Vector3& end, CastHit& hit, std::uint32_t layerMask,
                            bool hitTriggers)
{
    // Carries out pending structural changes so that the ray meets current objects. It does not
    // look for transforms moved by hand; SyncTransforms does that.
    m_impl->Flush();
    const float length = Vector3::Distance(start, end);
    if (length <= 0.0f)
    {
        return false;
    }
    NearestHit nearest(layerMask, hitTriggers);
    m_impl->world->rayTest(ToBt(start), ToBt(end), nearest);
    if (!nearest.hit)
    {
        return false;
    }
    const float fraction = nearest.m_closestHitFraction;
    Collider& collider = *nearest.hit->collider;
    hit.point = Vector3::LerpFree(start, end, fraction);
    hit.normal = FromBt(nearest.normal).Normalized();
    hit.distance = fraction * length;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedBody();
    hit.transform = &collider.transform();
    return true;
}

// Returns each matching collider once, sorted by its order number, so the result does not depend
// on how the broadphase walks its tree. A negative radius counts as zero.
std::vector<Collider*> PhysicsWorld::SphereOverlap(const Vector3& center, float radius,
                                                   std::uint32_t layerMask, bool hitTriggers)
{
    m_impl->Flush();
    radius = std::max(radius, 0.0f);
    BoxCandidates candidates;
    const btVector3 reach(radius, radius, radius);
    m_impl->broadphase->aabbTest(ToBt(center) - reach, ToBt(center) + reach, candidates);
    std::vector<const ColliderState*> found;
    auto consider = [&](const ColliderState& state)
    {
        if (((layerMask >> state.layer) & 1u) && (hitTriggers || !state.trigger) && Present(state) &&
            ShapeGeometry::SphereOverlaps(center, radius, state.worldShape))
        {
            found.push_back(&state);
        }
    };
    for (const ProxyOwner* owner : candidates.found)
    {
        if (owner->collider)
        {
            consider(*owner->collider);
            continue;
        }
        for (const ColliderState* solid : owner->body->solids)
        {
            consider(*solid);
        }
    }
    // Sorting puts repeated records next to each other, which std::unique needs in order to drop
    // them.
    std::sort(found.begin(), found.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->order < y->order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> result;
    result.reserve(found.size());
    for (const ColliderState* state : found)
    {
        result.push_back(state->collider);
    }
    return result;
}

// Brings the physics objects to the current transforms without simulating. The second Flush
// rebuilds what SyncColliders marked, before SyncBodies places the bodies. Passing false leaves
// requested move targets waiting for the next step.
void PhysicsWorld::SyncTransforms()
{
    m_impl->Flush();
    m_impl->SyncColliders();
    m_impl->Flush();
    m_impl->SyncBodies(false);
}

} // namespace Engine
