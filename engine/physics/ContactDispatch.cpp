/*
 * Compares the pairs found in a physics step with those kept from the step before, and reports the
 * differences to components as trigger begins, trigger ends and new contacts. m_overlaps and
 * m_touching hold the kept pairs sorted by creation orders; the merge in EndStep and the binary
 * searches depend on that sorting. Hooks can tear down colliders and components, so the delivery
 * methods resolve their references again before each call. ReleaseCollider sends a collider's
 * exits ahead of the next step, while Forget and Clear drop pairs without a report.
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

// Lexicographic: (1, 9) comes before (2, 3). The pairs (3, 5) and (5, 3) count as different, so a
// pair's two sides must arrive in the same order at every step.
template <typename Pair> bool ByOrders(const Pair& x, const Pair& y)
{
    return std::tie(x.orderA, x.orderB) < std::tie(y.orderA, y.orderB);
}

template <typename Pair> bool SameOrders(const Pair& x, const Pair& y)
{
    return x.orderA == y.orderA && x.orderB == y.orderB;
}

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
    // The body's object is added only when it is a different one; otherwise its components would
    // hear each event twice.
    if (RigidBody* body = self.attachedBody(); body && &body->sceneObject() != &own)
    {
        addAll(body->sceneObject());
    }
    return receivers;
}

// Asked just before each call rather than when the snapshot is taken, so a component torn down by
// an earlier hook is skipped.
bool Hears(const Component* component)
{
    return component && component->IsLive() && !component->IsDestroying() &&
           !component->sceneObject().IsDestroying();
}

} // namespace

// Within one step, exits go out first, then enters, then new solid contacts, each group in
// creation order.
void ContactDispatch::EndStep(std::vector<TriggerContact> overlaps, std::vector<SolidContact> touches)
{
    // unique removes only adjacent duplicates, so the sort must come first. A pair reported
    // several times in one step is then delivered at most once.
    std::sort(overlaps.begin(), overlaps.end(), ByOrders<TriggerContact>);
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), SameOrders<TriggerContact>), overlaps.end());
    std::sort(touches.begin(), touches.end(), ByOrders<SolidContact>);
    touches.erase(std::unique(touches.begin(), touches.end(), SameOrders<SolidContact>), touches.end());

    std::vector<TriggerContact> exits;
    std::vector<TriggerContact> enters;
    std::size_t previous = 0;
    std::size_t current = 0;
    // Merge walk over two sorted lists. With (1, 2), (1, 4) before and (1, 4), (2, 3) now, (1, 2)
    // is only in the old list and exits, (1, 4) is in both and stays silent, and (2, 3) is only in
    // the new list and enters.
    while (previous < m_overlaps.size() || current < overlaps.size())
    {
        if (current == overlaps.size() ||
            (previous < m_overlaps.size() && ByOrders(m_overlaps[previous], overlaps[current])))
        {
            exits.push_back(m_overlaps[previous++]);
        }
        else if (previous == m_overlaps.size() || ByOrders(overlaps[current], m_overlaps[previous]))
        {
            enters.push_back(overlaps[current++]);
        }
        else
        {
            ++previous;
            ++current;
        }
    }

    // These point into touches, which must stay unchanged until the last delivery loop has
    // finished.
    std::vector<const SolidContact*> newTouches;
    std::vector<PairKey> touching;
    touching.reserve(touches.size());
    for (const SolidContact& touch : touches)
    {
        const PairKey key{touch.orderA, touch.orderB};
        // Added in the order of touches, so the list is already sorted for the next step's
        // searches.
        touching.push_back(key);
        if (!std::binary_search(m_touching.begin(), m_touching.end(), key))
        {
            newTouches.push_back(&touch);
        }
    }

    // The new state is in place before any hook runs, so that hooks tearing colliders down, or
    // disabling them, see the pairs they are part of.
    m_overlaps = std::move(overlaps);
    m_touching = std::move(touching);

    // exits and enters hold copies, so a hook that causes m_overlaps to be edited does not disturb
    // these loops.
    for (const TriggerContact& pair : exits)
    {
        DeliverTrigger(pair, false);
    }
    for (const TriggerContact& pair : enters)
    {
        DeliverTrigger(pair, true);
    }
    for (const SolidContact* touch : newTouches)
    {
        DeliverCollision(*touch);
    }
}

void ContactDispatch::DeliverTrigger(const TriggerContact& pair, bool enter)
{
    // Only enters need both sides present. An exit may still tell the surviving side about a
    // collider that is being destroyed.
    if (enter && (!Present(pair.a.Get()) || !Present(pair.b.Get())))
    {
        // An earlier hook of this step sent one side away: the pair never entered, so no exit follows.
        DropOverlap({pair.orderA, pair.orderB});
        return;
    }
    auto side = [enter](const Ref<Collider>& self, const Ref<Collider>& other)
    {
        const Collider* own = self.Get();
        if (!own)
        {
            return;
        }
        // The list is built when this side's turn comes, so it reflects what the first side's
        // hooks changed.
        for (const Ref<Component>& receiver : Receivers(*own))
        {
            Component* component = receiver.Get();
            // Resolved anew for each receiver, because the previous receiver's hook may have
            // destroyed the other collider.
            Collider* seen = other.Get();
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
    // Skipping a pair without points keeps the promise that Collision::contacts is never empty.
    if (!Present(pair.a.Get()) || !Present(pair.b.Get()) || pair.pointsForA.empty())
    {
        return;
    }
    std::vector<ContactPoint> pointsForB = pair.pointsForA;
    for (ContactPoint& point : pointsForB)
    {
        // A normal points towards the side receiving the report, so B needs the opposite of A's.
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
            if (!Present(seen) || !Hears(component))
            {
                continue;
            }
            const Collision collision{seen, seen->attachedBody(), relativeVelocity, points,
                                      seen->sceneObject()};
            RunContained("OnContactBegin", component->Id(), [&] { component->OnContactBegin(collision); });
        }
    };
    // Each side gets the other's velocity minus its own. If A moves at (1, 0, 0) and B at (-1, 0,
    // 0), A receives (-2, 0, 0) and B receives (2, 0, 0).
    side(pair.a, pair.b, pair.velocityB - pair.velocityA, pair.pointsForA);
    side(pair.b, pair.a, pair.velocityA - pair.velocityB, pointsForB);
}

void ContactDispatch::ReleaseCollider(const Collider& collider)
{
    const std::uint64_t order = collider.creationOrder();
    std::vector<TriggerContact> leaving;
    // The pairs leave the list before any hook runs, so a nested release of the same collider
    // finds nothing to report twice. Erasing this way also keeps the rest sorted.
    std::erase_if(m_overlaps,
                  [&](const TriggerContact& pair)
                  {
                      if (pair.orderA == order || pair.orderB == order)
                      {
                          leaving.push_back(pair);
                          return true;
                      }
                      return false;
                  });
    // Solid contacts have no end report, so these keys simply go.
    std::erase_if(m_touching,
                  [order](const PairKey& key) { return key.orderA == order || key.orderB == order; });
    for (const TriggerContact& pair : leaving)
    {
        DeliverTrigger(pair, false);
    }
}

// Needs only the creation order and calls no hooks, so the collider itself is not touched.
void ContactDispatch::Forget(std::uint64_t order)
{
    std::erase_if(m_overlaps, [order](const TriggerContact& pair)
                  { return pair.orderA == order || pair.orderB == order; });
    std::erase_if(m_touching,
                  [order](const PairKey& key) { return key.orderA == order || key.orderB == order; });
}

// Answers from the last EndStep, less any pairs dropped since. The orders must be passed as they
// were stored: (5, 3) does not find (3, 5).
bool ContactDispatch::WasTouching(std::uint64_t orderA, std::uint64_t orderB) const
{
    return std::binary_search(m_touching.begin(), m_touching.end(), PairKey{orderA, orderB});
}

// No exits are sent, and a pair still overlapping at the next EndStep is reported as a fresh
// enter.
void ContactDispatch::Clear()
{
    m_overlaps.clear();
    m_touching.clear();
}

void ContactDispatch::DropOverlap(const PairKey& key)
{
    auto it = std::lower_bound(m_overlaps.begin(), m_overlaps.end(), key,
                               [](const TriggerContact& pair, const PairKey& k)
                               { return std::tie(pair.orderA, pair.orderB) < std::tie(k.orderA, k.orderB); });
    // lower_bound returns the first pair not before the key, which may be another pair or the end
    // when an earlier hook has already removed this one.
    if (it != m_overlaps.end() && it->orderA == key.orderA && it->orderB == key.orderB)
    {
        m_overlaps.erase(it);
    }
}

} // namespace Engine
