/*
 * Dresses the boat by writing mesh names, colours and particle settings into the parts the rig
 * builder linked to it. The equipped items are worn on enabling, and an equip event sends a new
 * one down the same path through Apply, which hands it to the hull, outfit or trail step. The
 * outfit's mesh name is kept so that survivors who board later are dressed like those already
 * aboard. The equipped trail is remembered apart from the one on show, because the fever glow
 * covers it for a while. WearTrail only changes settings; OnFrame decides whether the sparkles
 * play.
 */
#include "game/gameplay/BoatSkin.h"

#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/RigParts.h"

#include <variant>

namespace Orvane
{
namespace
{
constexpr UnlockableContentType kWornTypes[] = {UnlockableContentType::TYPE1, UnlockableContentType::TYPE2,
                                                UnlockableContentType::TYPE3};
} // namespace

// Needs m_boat set beforehand: without it the skin hears of no boarding until it is enabled again,
// and newcomers keep the body they came with.
void BoatSkin::OnEnable()
{
    m_whileEnabled.Listen<&BoatSkin::OnEquip>(GameDatas::onEquipUnlockableContent(), this);
    if (Boat* boat = m_boat.Get())
    {
        m_whileEnabled.Listen<&BoatSkin::OnCharacterAdded>(boat->onCharacterAdded, this);
    }
    ApplyEquipped();
}

void BoatSkin::OnDisable()
{
    m_whileEnabled.DisconnectAll();
}

void BoatSkin::OnFrame()
{
    // The sparkles follow the churn, which the boat starts and stops with the motor.
    Engine::ParticleSystem* sparkle = m_sparkle.Get();
    if (sparkle == nullptr)
    {
        return;
    }
    const Engine::ParticleSystem* trail = m_trail.Get();
    // The glow has to be asked for separately: during fever m_trailLook still holds the equipped
    // trail, whose sparkle rate may be 0 although the worn one is 40.
    const bool wanted =
        (m_feverGlow || m_trailLook.sparkleRate > 0.0f) && trail != nullptr && trail->isPlaying();
    if (wanted && sparkle->isStopped())
    {
        sparkle->Play();
    }
    else if (!wanted && sparkle->isPlaying())
    {
        sparkle->Stop();
    }
}

void BoatSkin::ApplyEquipped()
{
    // Without the application object there is no saved choice to read, so the boat keeps the looks
    // it was built with.
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    const GameDatas& datas = ApplicationManager::datas();
    for (const UnlockableContentType type : kWornTypes)
    {
        if (const UnlockableContent* content = datas.GetCurrentUnlockableContent(type))
        {
            Apply(*content);
        }
    }
}

void BoatSkin::OnEquip(const UnlockableContent& content)
{
    Apply(content);
}

// The kind of look stored in the item picks the branch; the item's type counts only when it holds
// none of the three looks.
void BoatSkin::Apply(const UnlockableContent& content)
{
    if (const auto* hull = std::get_if<HullLook>(&content.look))
    {
        ApplyHull(*hull, content.contentToLoad);
    }
    else if (const auto* outfit = std::get_if<OutfitLook>(&content.look))
    {
        ApplyOutfit(*outfit, content.contentToLoad);
    }
    else if (const auto* trail = std::get_if<TrailLook>(&content.look))
    {
        ApplyTrail(*trail);
    }
    else
    {
        // An item with no look of its own wears its type's original look.
        switch (content.unlockableContentType)
        {
        case UnlockableContentType::TYPE1:
            if (Engine::Renderer* renderer = m_hull.Get())
            {
                renderer->meshName = "Hull";
            }
            break;
        case UnlockableContentType::TYPE2:
            // The name must change before the crew is dressed, since Dress reads it from the
            // member.
            m_outfitMesh = "SurvivorBody";
            DressCrew();
            break;
        case UnlockableContentType::TYPE3:
            // Goes through ApplyTrail so that the remembered trail is reset too; otherwise the end
            // of fever would bring the previous one back.
            ApplyTrail(TrailLook{});
            break;
        }
    }
}

void BoatSkin::ApplyHull(const HullLook& look, const std::string& key)
{
    if (Engine::Renderer* renderer = m_hull.Get())
    {
        // The paint is in the mesh's vertex colours: the material's colour stays free for the load tint.
        renderer->meshName = RegisterHullSkinMesh(key, look);
    }
}

void BoatSkin::ApplyOutfit(const OutfitLook& look, const std::string& key)
{
    m_outfitMesh = RegisterOutfitMesh(key, look);
    DressCrew();
}

void BoatSkin::DressCrew() const
{
    if (const Boat* boat = m_boat.Get())
    {
        for (const Engine::Ref<CollectDummy>& aboard : boat->m_collectedDummies)
        {
            if (CollectDummy* dummy = aboard.Get())
            {
                Dress(*dummy);
            }
        }
    }
}

void BoatSkin::ApplyTrail(const TrailLook& look)
{
    m_trailLook = look;
    // An item equipped during fever is worn once the glow is over.
    WearTrail(m_feverGlow ? FeverTrailLook() : look);
}

TrailLook BoatSkin::FeverTrailLook()
{
    TrailLook look;
    look.foam = {1.0f, 0.86f, 0.3f};
    look.churn = {1.0f, 0.8f, 0.25f, 0.95f};
    look.sparkle = {1.0f, 0.84f, 0.2f};
    look.sparkleAlt = {1.0f, 0.55f, 0.15f};
    look.sparkleRate = 40.0f;
    look.sparkleSize = 0.22f;
    return look;
}

void BoatSkin::SetFeverGlow(bool on)
{
    // Repeating the current state returns early, so a caller may pass it every frame without
    // rewriting the settings.
    if (on == m_feverGlow)
    {
        return;
    }
    m_feverGlow = on;
    WearTrail(on ? FeverTrailLook() : m_trailLook);
}

// Leaves m_trailLook alone, which lets the fever look pass through here without losing the
// equipped trail. Each part is optional and is skipped when its reference is empty.
void BoatSkin::WearTrail(const TrailLook& look)
{
    if (Engine::WaterWake* wake = m_wake.Get())
    {
        wake->foamColor = look.foam;
    }
    if (Engine::ParticleSystem* trail = m_trail.Get())
    {
        trail->settings.startColor = look.churn;
    }
    if (Engine::ParticleSystem* sparkle = m_sparkle.Get())
    {
        Engine::ParticleSystem::Settings& settings = sparkle->settings;
        settings.rateOverTime = look.sparkleRate;
        settings.startSize = look.sparkleSize;
        settings.palette = {look.sparkle, look.sparkleAlt};
        settings.startColor = look.sparkle;
    }
}

void BoatSkin::OnCharacterAdded(CollectDummy* dummy)
{
    if (dummy != nullptr)
    {
        Dress(*dummy);
    }
}

void BoatSkin::Dress(CollectDummy& dummy) const
{
    if (Engine::Renderer* body = dummy.m_bodyRenderer.Get())
    {
        body->meshName = m_outfitMesh;
    }
}

} // namespace Orvane
