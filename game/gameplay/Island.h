#pragma once
// An island: notices a boat entering its range and walks its survivors towards it; those that walk
// off the shore are picked up by that boat.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Orvane
{

class Boat;
class CollectDummy;

class Island : public Engine::Component
{
public:
    /// The child "Props", under which the island's survivors stand.
    Engine::Ref<Engine::Transform> m_props;
    /// The range: a trigger volume on the island's object.
    Engine::Ref<Engine::SphereCollider> m_sphereCollider;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    /// The boat that came into the range last (of those still inside), or empty.
    Engine::Ref<Boat> m_boatInRange;
    /// The survivors still on the island, in walking order.
    std::vector<Engine::Ref<CollectDummy>> dummiesOnIsland;

    /// Rebuilds the survivor list from the direct children of "Props" that are survivors, and links
    /// them to this island (run when the island is placed, not during play).
    void CalculateTrigger();
    /// Takes a survivor off the list (it is leaving the island).
    void UnlinkCharacter(CollectDummy* dummy);

protected:
    void OnPhysicsStep() override;
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;

private:
    /// A boat inside the range and how many of its colliders are: a boat may have several, and it has
    /// left only when the last of them has.
    struct BoatInRange
    {
        Engine::Ref<Boat> boat;
        int colliders = 0;
    };
    /// Every boat inside the range (a race has two), in the order they came.
    std::vector<BoatInRange> m_boatsInRange;
    /// The boat in range nearest to `dummy`: each survivor walks to the closest boat.
    Boat* NearestBoatInRange(const CollectDummy& dummy) const;
};

} // namespace Orvane
