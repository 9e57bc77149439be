/*
 * Turns the pairs reported during a physics step into begin and end hooks on components. A step
 * runs BeginStep, then the Overlapping and Touching calls, then EndStep; each report stamps its
 * pair with the step number, so a pair with an older stamp in EndStep has parted. Trigger pairs
 * produce both begin and end hooks, solid pairs only a begin. EndStep sorts the changes by
 * creation order and delivers exits, then enters, then new contacts. Hooks can destroy or release
 * things in the middle of this, so colliders and receivers are held as Ref and checked again
 * before use.
 */
#include "engine/physics/detail/ContactDispatch.h"

#include "engine/core/Contained.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <tuple>

namespace Engine
{
namespace
{

/// A collider that takes part in contacts: alive and not on its way out.
bool Present(const Collider* collider)
{
    return collider && !collider->IsDestroying() && !collider->sceneObject().IsDestroying();
}

/// The components that hear about `self`'s contacts, snapshotted: hooks may add or remove components.
std::vector<Ref<Component>> Receivers(const Collider& self)
{
    std::vector<Ref<Component>> receivers;
    auto addAll = [&receivers](const SceneObject& object)
    {
        if (object.IsDestroying())
        {
            return;
        }
        for (const auto& component : object.components())
        {
            receivers.emplace_back(component.get());
        }
    };
    SceneObject& own = self.sceneObject();
    addAll(own);
    // A body on the collider's own object was covered by the first addAll; adding that object
    // again would report each contact to it twice.
    if (RigidBody* body = self.attachedBody(); body && &body->sceneObject() != &own)
    {
        addAll(body->sceneObject());
    }
    return receivers;
}

// Asked right before each call and not when the snapshot is taken, because an earlier hook may
// have disabled or destroyed the component since.
bool Hears(const Component* component)
{
    return component && component->IsLive() && !component->IsDestroying() &&
           !component->sceneObject().IsDestroying();
}

} // namespace

void ContactDispatch::BeginStep()
{
    // Every stored stamp is now out of date until its pair is reported again.
    ++m_step;
    m_enters.clear();
    m_exits.clear();
    m_newTouches.clear();
}

void ContactDispatch::Overlapping(Collider& first, std::uint64_t firstOrder, Collider& second,
                                  std::uint64_t secondOrder)
{
    // The lower order goes first, so (7, 3) and (3, 7) share the key (3, 7), and a and b are
    // swapped along with it.
    const bool firstLow = firstOrder < secondOrder;
    const PairKey key = firstLow ? PairKey{firstOrder, secondOrder} : PairKey{secondOrder, firstOrder};
    if (Overlap* known = m_overlaps.Find(key))
    {
        // Only the stamp is renewed, so a pair reported several times, or over many steps, enters
        // once.
        known->seenStep = m_step;
        return;
    }
    Overlap& added = m_overlaps.Add(key);
    added.a = firstLow ? &first : &second;
    added.b = firstLow ? &second : &first;
    added.seenStep = m_step;
    m_enters.push_back(key);
}

// Returns the record to fill with contact points while the pair is in its first step, and nullptr
// for a touch that began earlier. Unlike Overlapping it does not sort the two orders, so callers
// must pass a pair the same way round each time.
SolidContact* ContactDispatch::Touching(Collider& a, std::uint64_t orderA, Collider& b, std::uint64_t orderB,
                                        const Vector3& velocityA, const Vector3& velocityB)
{
    const PairKey key{orderA, orderB};
    if (Touch* known = m_touching.Find(key))
    {
        known->seenStep = m_step;
        return known->bornStep == m_step ? &m_newTouches[known->newIndex] : nullptr;
    }
    Touch& added = m_touching.Add(key);
    added.seenStep = m_step;
    added.bornStep = m_step;
    // An index stays right while the list grows. The sort in EndStep breaks it, but by the next
    // step bornStep no longer matches and the index is not read.
    added.newIndex = m_newTouches.size();
    m_newTouches.push_back({orderA, orderB, Ref<Collider>(&a), Ref<Collider>(&b), velocityA, velocityB, {}});
    return &m_newTouches.back();
}

void ContactDispatch::EndStep()
{
    const std::uint32_t step = m_step;
    // The second function saves each departing pair in m_exits, since its colliders are needed for
    // the end hooks after the set has dropped it.
    m_overlaps.RemoveIf([step](const Overlap& pair) { return pair.seenStep != step; },
                        [this](Overlap& pair) {
                            m_exits.push_back({pair.key.orderA, pair.key.orderB, pair.a, pair.b});
                        });
    // Solid touches leave without a report; if the two meet again later, that is a new contact.
    m_touching.RemoveIf([step](const Touch& pair) { return pair.seenStep != step; }, [](Touch&) {});

    // Only the changes are put in order: the hooks run by creation order, whatever order Bullet kept.
    auto byOrders = [](const auto& x, const auto& y)
    { return std::tie(x.orderA, x.orderB) < std::tie(y.orderA, y.orderB); };
    std::sort(m_exits.begin(), m_exits.end(), byOrders);
    std::sort(m_enters.begin(), m_enters.end());
    std::sort(m_newTouches.begin(), m_newTouches.end(), byOrders);

    // The lists are not touched by the hooks: ReleaseCollider and Forget change only the sets.
    for (const TriggerContact& pair : m_exits)
    {
        DeliverTrigger(pair, false);
    }
    for (const PairKey& key : m_enters)
    {
        Overlap* pair = m_overlaps.Find(key);
        if (!pair)
        {
            continue; // an earlier hook of this step released one side before the pair was delivered
        }
        if (!Present(pair->a.Get()) || !Present(pair->b.Get()))
        {
            // An earlier hook of this step sent one side away: the pair never entered, so no exit follows.
            m_overlaps.Remove(key);
            continue;
        }
        // Set before delivery: if a hook releases one side during the call, ReleaseCollider sends
        // the matching exit only for pairs marked as entered.
        pair->entered = true;
        // A copy, because a hook may remove the overlap that pair points to while the delivery is
        // still running.
        const TriggerContact contact{key.orderA, key.orderB, pair->a, pair->b};
        DeliverTrigger(contact, true);
    }
    for (const SolidContact& touch : m_newTouches)
    {
        DeliverCollision(touch);
    }
}

void ContactDispatch::DeliverTrigger(const TriggerContact& pair, bool enter)
{
    auto side = [enter](const Ref<Collider>& self, const Ref<Collider>& other)
    {
        const Collider* own = self.Get();
        if (!own)
        {
            return;
        }
        for (const Ref<Component>& receiver : Receivers(*own))
        {
            Component* component = receiver.Get();
            Collider* seen = other.Get();
            // The other side only has to exist, not be Present, so an exit can still name a
            // collider that is being destroyed.
            if (!seen || !Hears(component))
            {
                continue;
            }
            if (enter)
            {
                RunContained("OnTriggerBegin", component->Id(), [&] { component->OnTriggerBegin(*seen); });
            }
            else
            {
                RunContained("OnTriggerEnd", component->Id(), [&] { component->OnTriggerEnd(*seen); });
            }
        }
    };
    side(pair.a, pair.b);
    side(pair.b, pair.a);
}

void ContactDispatch::DeliverCollision(const SolidContact& pair)
{
    if (!Present(pair.a.Get()) || !Present(pair.b.Get()) || pair.pointsForA.empty())
    {
        return;
    }
    std::vector<ContactPoint> pointsForB = pair.pointsForA;
    for (ContactPoint& point : pointsForB)
    {
        // The stored normals are those for a; b gets the same points with, for example, (0, 1, 0)
        // turned into (0, -1, 0).
        point.normal = -point.normal;
    }
    auto side = [](const Ref<Collider>& self, const Ref<Collider>& other, const Vector3& relativeVelocity,
                   const std::vector<ContactPoint>& points)
    {
        const Collider* own = self.Get();
        if (!own)
        {
            return;
        }
        for (const Ref<Component>& receiver : Receivers(*own))
        {
            Component* component = receiver.Get();
            Collider* seen = other.Get();
            // Tested for each receiver, as the hook of the previous one may have destroyed the
            // other collider.
            if (!Present(seen) || !Hears(component))
            {
                continue;
            }
            const Collision collision{seen, seen->attachedBody(), relativeVelocity, points,
                                      seen->sceneObject()};
            RunContained("OnContactBegin", component->Id(), [&] { component->OnContactBegin(collision); });
        }
    };
    // Each side gets the other's velocity minus its own: with a at rest and b moving at (-3, 0,
    // 0), a receives (-3, 0, 0) and b receives (3, 0, 0).
    side(pair.a, pair.b, pair.velocityB - pair.velocityA, pair.pointsForA);
    side(pair.b, pair.a, pair.velocityA - pair.velocityB, pointsForB);
}

void ContactDispatch::ReleaseCollider(const Collider& collider)
{
    const std::uint64_t order = collider.creationOrder();
    std::vector<TriggerContact> leaving;
    for (const PairKey& key : m_overlaps.PairsOf(order))
    {
        const Overlap* pair = m_overlaps.Find(key);
        // A pair still waiting for its begin hook is dropped without an exit; EndStep then fails
        // to find its key and skips it.
        if (pair && pair->entered)
        {
            leaving.push_back({key.orderA, key.orderB, pair->a, pair->b});
        }
        m_overlaps.Remove(key);
    }
    for (const PairKey& key : m_touching.PairsOf(order))
    {
        m_touching.Remove(key);
    }
    std::sort(leaving.begin(), leaving.end(),
              [](const TriggerContact& x, const TriggerContact& y)
              { return std::tie(x.orderA, x.orderB) < std::tie(y.orderA, y.orderB); });
    // Delivered only after all the pairs are out of the sets, so a hook that releases the same
    // collider again finds nothing and no exit is sent twice.
    for (const TriggerContact& pair : leaving)
    {
        DeliverTrigger(pair, false);
    }
}

// Drops the same pairs as ReleaseCollider but calls no hooks.
void ContactDispatch::Forget(std::uint64_t order)
{
    for (const PairKey& key : m_overlaps.PairsOf(order))
    {
        m_overlaps.Remove(key);
    }
    for (const PairKey& key : m_touching.PairsOf(order))
    {
        m_touching.Remove(key);
    }
}

void ContactDispatch::Clear()
{
    // No exits are sent for the pairs dropped here, and m_step keeps its value.
    m_overlaps.Clear();
    m_touching.Clear();
    m_enters.clear();
    m_exits.clear();
    m_newTouches.clear();
}

} // namespace Engine
