#pragma once
// The player's boat in the skins the player has equipped: the hull's paint (TYPE1), the outfit of the
// survivors aboard (TYPE2) and the trail (TYPE3): the foam's colour, the churn at the stern and a
// stream of sparkles. The level builder puts it on the player's boat; it dresses the boat from the
// saved choice when enabled and again at every equip, so the level behind the menu changes at once.
//
//   auto* skin = boatRoot.Add<BoatSkin>();   // fields set by BuildPlayerBoat
//   skin->Apply(*datas.GetUnlockableContent(UnlockableContentType::TYPE1, 3));   // a preview

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterWake.h"
#include "game/data/UnlockableContent.h"

#include <string>

namespace Orvane
{

class Boat;
class CollectDummy;

/// Wears the equipped skins on the player's boat.
class BoatSkin : public Engine::Component
{
public:
    Engine::Ref<Boat> m_boat;
    Engine::Ref<Engine::Renderer> m_hull;
    Engine::Ref<Engine::WaterWake> m_wake;
    /// The churned water at the stern.
    Engine::Ref<Engine::ParticleSystem> m_trail;
    /// The sparkles behind the boat; it plays while the trail plays and the trail skin has some.
    Engine::Ref<Engine::ParticleSystem> m_sparkle;

    /// Wears the equipped item of every type (the application object's data); nothing without one.
    void ApplyEquipped();
    /// Wears `content` (its look is of its type's kind); an item without a look shows the original.
    void Apply(const UnlockableContent& content);
    void ApplyHull(const HullLook& look, const std::string& key);
    void ApplyOutfit(const OutfitLook& look, const std::string& key);
    void ApplyTrail(const TrailLook& look);
    /// Name of the body mesh the crew wears now (the bare "SurvivorBody" before any outfit).
    const std::string& outfitMesh() const { return m_outfitMesh; }
    /// The trail look worn now.
    const TrailLook& trailLook() const { return m_trailLook; }
    /// During fever the wake and the churn glow gold and sparkles stream behind the boat; off, the
    /// equipped trail comes back.
    void SetFeverGlow(bool on);
    bool feverGlow() const { return m_feverGlow; }
    /// The golden look the trail wears during fever.
    static TrailLook FeverTrailLook();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnEquip(const UnlockableContent& content);
    void OnCharacterAdded(CollectDummy* dummy);
    void Dress(CollectDummy& dummy) const;
    /// Dresses everyone aboard in the current outfit.
    void DressCrew() const;

    std::string m_outfitMesh = "SurvivorBody";
    TrailLook m_trailLook;
    bool m_feverGlow = false;
    /// Puts `look` on the wake, the churn and the sparkles.
    void WearTrail(const TrailLook& look);
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
};

} // namespace Orvane
