#pragma once
// Turns each physics step's contacts into the components' contact hooks. The world hands over, after
// the step, the trigger pairs overlapping and the solid pairs touching; this compares them with the
// previous step and calls OnTriggerEnd, OnTriggerBegin, then OnContactBegin, each list in the order
// of the pairs' creation orders, on the components of each collider's object and, when different, of
// its body's object. Pairs are held by Ref across steps, so a destroyed collider never dangles here.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Collider;
class Component;

/// A trigger pair overlapping at the end of a step; `a` is the collider created first.
struct TriggerContact
{
    std::uint64_t orderA = 0;
    std::uint64_t orderB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
};

/// A solid pair touching at the end of a step; `a` is the collider created first.
struct SolidContact
{
    std::uint64_t orderA = 0;
    std::uint64_t orderB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    /// Velocities of a's and b's bodies as they met (zero for static colliders).
    Vector3 velocityA;
    Vector3 velocityB;
    /// Contact points with normals pointing from b towards a, deepest first.
    std::vector<ContactPoint> pointsForA;
};

/// The contact bookkeeping of one physics world. Calls the components' protected contact hooks.
class ContactDispatch
{
public:
    /// Delivers the differences between this step's contacts and the previous step's, then keeps
    /// these as the previous ones. Either list may be in any order.
    void EndStep(std::vector<TriggerContact> overlaps, std::vector<SolidContact> touches);
    /// A collider is being torn down while still alive: its trigger pairs exit now (to the sides
    /// that are not being destroyed) and its pairs are forgotten.
    void ReleaseCollider(const Collider& collider);
    /// Forgets every pair with the collider of this creation order, without calls.
    void Forget(std::uint64_t order);
    /// Forgets every pair without calls (the world is going away).
    void Clear();
    /// True when the solid pair was already touching at the end of the previous step.
    bool WasTouching(std::uint64_t orderA, std::uint64_t orderB) const;
    /// Number of trigger pairs overlapping as of the last step (tests and the state dump).
    std::size_t OverlapCount() const { return m_overlaps.size(); }

private:
    struct PairKey
    {
        std::uint64_t orderA = 0;
        std::uint64_t orderB = 0;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };

    void DeliverTrigger(const TriggerContact& pair, bool enter);
    void DeliverCollision(const SolidContact& pair);
    void DropOverlap(const PairKey& key);

    std::vector<TriggerContact> m_overlaps; ///< sorted by (orderA, orderB)
    std::vector<PairKey> m_touching;        ///< sorted
};

} // namespace Engine
