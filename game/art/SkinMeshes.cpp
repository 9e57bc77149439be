// The meshes of skins: each is made from a look read from the catalogue, so it is registered when a
// skin is first worn rather than with the game's fixed meshes.

#include "game/art/GameArt.h"
#include "game/art/GameMeshes.h"

namespace Orvane
{

std::string RegisterHullSkinMesh(const std::string& key, const HullLook& look)
{
    std::string name = "Hull:" + key;
    Engine::MeshLibrary::Register(name, [look] { return Art::PaintedRescueHull(look); });
    return name;
}

std::string RegisterOutfitMesh(const std::string& key, const OutfitLook& look)
{
    std::string name = "SurvivorBody:" + key;
    Engine::MeshLibrary::Register(name, [look] { return Art::DressedSurvivorBody(look); });
    return name;
}

} // namespace Orvane
