/*
 * Keeps track of the boats inside the island's trigger and sends the survivors to them. Begin and
 * end contacts count each boat's colliders and maintain the latest arrival, whose reference also
 * decides whether a physics step does anything. During a step each survivor walks to its nearest
 * boat, and those whose walk reports success are then collected by that boat. When the last boat
 * leaves, the remaining survivors are told to stop.
 */
#include "game/gameplay/Island.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"

#include <algorithm>

namespace Orvane
{
namespace
{
/// The boat a collider carries: only a boat's own hull collider counts. Its collect range, the home
/// boat's station and survivors riding on a boat carry none, so they neither bring a boat into range
/// nor take it out.
Boat* BoatOf(const Engine::Collider& collider)
{
    return collider.sceneObject().Find<Boat>();
}
} // namespace

void Island::CalculateTrigger()
{
    // Clearing first lets this run again without listing a survivor twice.
    dummiesOnIsland.clear();
    Engine::Transform* props = m_props.Get();
    if (!props)
    {
        return;
    }
    for (int i = 0; i < props->ChildCount(); ++i)
    {
        if (auto* dummy = props->GetChild(i)->Find<CollectDummy>())
        {
            dummy->linkedIsland = this;
            dummiesOnIsland.emplace_back(dummy);
        }
    }
}

void Island::UnlinkCharacter(CollectDummy* dummy)
{
    const Engine::Ref<CollectDummy> leaving = dummy;
    std::erase(dummiesOnIsland, leaving);
}

Boat* Island::NearestBoatInRange(const CollectDummy& dummy) const
{
    Boat* nearest = m_boatInRange.Get();
    // With fewer than two boats listed there is nothing to compare, so the latest arrival is the
    // answer.
    if (m_boatsInRange.size() < 2)
    {
        return nearest;
    }
    const Engine::Vector3 from = dummy.transform().position();
    // Squared lengths order the same as true distances. The search starts from the latest arrival,
    // and the strict comparison below lets it win a tie.
    float best = nearest ? (nearest->transform().position() - from).LengthSquared() : 1e30f;
    for (const BoatInRange& entry : m_boatsInRange)
    {
        if (Boat* boat = entry.boat.Get())
        {
            if (const float distance = (boat->transform().position() - from).LengthSquared(); distance < best)
            {
                best = distance;
                nearest = boat;
            }
        }
    }
    return nearest;
}

void Island::OnPhysicsStep()
{
    if (!m_boatInRange)
    {
        return;
    }
    // Two passes: picking a survivor up takes it off the list being walked.
    std::vector<std::pair<Engine::Ref<CollectDummy>, Engine::Ref<Boat>>> offTheShore;
    // Walks a copy, so the loop stays valid even if a step changes the survivor list.
    for (const Engine::Ref<CollectDummy>& walker : std::vector<Engine::Ref<CollectDummy>>(dummiesOnIsland))
    {
        CollectDummy* dummy = walker.Get();
        Boat* boat = dummy ? NearestBoatInRange(*dummy) : nullptr;
        if (boat && dummy->WalkTowardsBoat(boat))
        {
            offTheShore.emplace_back(walker, boat);
        }
    }
    for (const auto& leaving : offTheShore)
    {
        // Both are looked up again, since an earlier pick-up in this pass may have left either
        // reference empty.
        CollectDummy* dummy = leaving.first.Get();
        if (Boat* boat = leaving.second.Get(); dummy && boat)
        {
            dummy->CollectAction(boat);
        }
    }
}

void Island::OnTriggerBegin(Engine::Collider& other)
{
    Boat* boat = BoatOf(other);
    if (!boat)
    {
        return;
    }
    for (BoatInRange& entry : m_boatsInRange)
    {
        if (entry.boat.Get() == boat)
        {
            // A further collider of a boat already inside only raises its count: two begins make
            // 2, and the boat stays listed until two ends bring it to 0.
            ++entry.colliders;
            return;
        }
    }
    m_boatsInRange.push_back({boat, 1});
    m_boatInRange = boat;
}

void Island::OnTriggerEnd(Engine::Collider& other)
{
    Boat* boat = BoatOf(other);
    if (!boat)
    {
        return;
    }
    const auto entry = std::find_if(m_boatsInRange.begin(), m_boatsInRange.end(),
                                    [boat](const BoatInRange& inside) { return inside.boat.Get() == boat; });
    // The end check must come first, as the decrement needs a real entry.
    if (entry == m_boatsInRange.end() || --entry->colliders > 0)
    {
        return;
    }
    m_boatsInRange.erase(entry);
    // Dropping boats that no longer exist makes the emptiness test below mean that no live boat
    // remains.
    std::erase_if(m_boatsInRange, [](const BoatInRange& inside) { return !inside.boat; });
    // When an earlier arrival leaves, the latest one still stands and nothing else changes.
    if (boat != m_boatInRange.Get() && m_boatInRange)
    {
        return;
    }
    // Another boat still in range keeps the survivors walking (to it, now).
    m_boatInRange.Reset();
    if (!m_boatsInRange.empty())
    {
        // Entries are appended on arrival, so the last one is the latest of those remaining.
        m_boatInRange = m_boatsInRange.back().boat;
        return;
    }
    for (const Engine::Ref<CollectDummy>& walker : dummiesOnIsland)
    {
        if (CollectDummy* dummy = walker.Get())
        {
            dummy->StopMoving();
        }
    }
}

} // namespace Orvane
