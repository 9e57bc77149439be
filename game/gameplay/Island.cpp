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

void Island::OnPhysicsStep()
{
    Boat* boat = m_boatInRange.Get();
    if (!boat)
    {
        return;
    }
    // Two passes: picking a survivor up takes it off the list being walked.
    std::vector<Engine::Ref<CollectDummy>> offTheShore;
    for (const Engine::Ref<CollectDummy>& walker : std::vector<Engine::Ref<CollectDummy>>(dummiesOnIsland))
    {
        if (CollectDummy* dummy = walker.Get(); dummy && dummy->WalkTowardsBoat(boat))
        {
            offTheShore.push_back(walker);
        }
    }
    for (const Engine::Ref<CollectDummy>& leaving : offTheShore)
    {
        if (CollectDummy* dummy = leaving.Get())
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
    if (m_boatInRange.Get() == boat)
    {
        ++m_boatCollidersInRange;
        return;
    }
    m_boatInRange = boat;
    m_boatCollidersInRange = 1;
}

void Island::OnTriggerEnd(Engine::Collider& other)
{
    Boat* boat = BoatOf(other);
    if (!boat || boat != m_boatInRange.Get())
    {
        return;
    }
    if (--m_boatCollidersInRange > 0)
    {
        return;
    }
    m_boatCollidersInRange = 0;
    m_boatInRange.Reset();
    for (const Engine::Ref<CollectDummy>& walker : dummiesOnIsland)
    {
        if (CollectDummy* dummy = walker.Get())
        {
            dummy->StopMoving();
        }
    }
}

} // namespace Orvane
