#pragma once
// Turns each physics step's contacts into the components' contact hooks. The set of trigger pairs
// overlapping and of solid pairs touching is kept from step to step: while the world gathers a step it
// reports every pair it finds (Overlapping, Touching), which only marks the pairs already in the set and
// adds the new ones; EndStep takes out the pairs not reported again and calls OnTriggerEnd for those,
// OnTriggerBegin for the new trigger pairs, then OnContactBegin for the new solid pairs, each list in
// the order of the pairs' creation orders, on the components of each collider's object and, when
// different, of its body's object. Only the pairs that changed are sorted, never the whole set. Pairs
// are held by Ref across steps, so a destroyed collider never dangles here.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PairSet.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Collider;
class Component;

/// A trigger pair overlapping; `a` is the collider created first.
struct TriggerContact
{
    std::uint64_t orderA = 0;
    std::uint64_t orderB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
};

/// A solid pair that began touching in a step; `a` is the collider created first.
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
    /// Starts a step's report: every pair not reported again before EndStep has ended.
    void BeginStep();
    /// The trigger pair overlaps at the end of this step (either collider may come first).
    void Overlapping(Collider& first, std::uint64_t firstOrder, Collider& second, std::uint64_t secondOrder);
    /// The solid pair (`a` created first) touches at the end of this step. When it was not touching at
    /// the end of the previous step, returns its new contact for the caller to add the points to (the
    /// same one for every report of the pair in this step); otherwise nullptr.
    SolidContact* Touching(Collider& a, std::uint64_t orderA, Collider& b, std::uint64_t orderB,
                           const Vector3& velocityA, const Vector3& velocityB);
    /// The solid pairs that began touching in this step, in the order first reported.
    std::vector<SolidContact>& NewTouches() { return m_newTouches; }
    /// Ends the step's report and delivers its changes. The set is up to date before any hook runs, so
    /// hooks tearing colliders down, or disabling them, see the pairs they are part of.
    void EndStep();

    /// A collider is being torn down while still alive: its trigger pairs exit now (to the sides that
    /// are not being destroyed; a pair whose enter was not delivered yet exits silently and never
    /// enters) and its pairs are forgotten.
    void ReleaseCollider(const Collider& collider);
    /// Forgets every pair with the collider of this creation order, without calls.
    void Forget(std::uint64_t order);
    /// Forgets every pair without calls (the world is going away).
    void Clear();
    /// Number of trigger pairs overlapping as of the last step (tests and the state dump).
    std::size_t OverlapCount() const { return m_overlaps.size(); }

private:
    struct Overlap
    {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t seenStep = 0;
        bool entered = false; ///< its OnTriggerBegin was delivered
    };
    struct Touch
    {
        PairKey key;
        std::uint32_t seenStep = 0;
        std::uint32_t bornStep = 0;
        std::size_t newIndex = 0; ///< in m_newTouches while bornStep is the current step
    };

    void DeliverTrigger(const TriggerContact& pair, bool enter);
    void DeliverCollision(const SolidContact& pair);

    PairSet<Overlap> m_overlaps;
    PairSet<Touch> m_touching;
    std::uint32_t m_step = 0;
    // This step's changes, kept between steps so that a step allocates nothing while nothing changes.
    std::vector<PairKey> m_enters;
    std::vector<TriggerContact> m_exits;
    std::vector<SolidContact> m_newTouches;
};

} // namespace Engine
