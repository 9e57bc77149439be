#pragma once
// The makers of the game's meshes, one file per family (BoatMeshes.cpp, IslandMeshes.cpp,
// FigureMeshes.cpp, PickupMeshes.cpp), built from the engine's mesh builders. Internal to game/art:
// the rest of the game draws them by name once RegisterGameArt() has put them in the MeshLibrary.

#include "engine/math/Quaternion.h"
#include "game/data/SkinLook.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshLibrary.h"
#include "game/art/GameArt.h"
#include "game/art/IslandShapes.h"
#include "game/art/Palette.h"

namespace Orvane::Art
{

using Engine::MeshData;
using Engine::MeshLibrary;
using Engine::MeshVertex;
using Engine::Quaternion;
using Engine::Vector3;
using namespace Engine::MeshBuilders;

// ---- Boats (BoatMeshes.cpp) ---------------------------------------------------------------------

/// "Hull": the rescue boat, with its console, outboard motor and "Laden" blend shape.
MeshData RescueHull();
/// The rescue boat in a hull skin's paint (RescueHull is the default look).
MeshData PaintedRescueHull(const HullLook& look);
/// "HomeHull": the home boat's hull with its deck gear and "Laden" blend shape.
MeshData ShipHull();
/// "HomeDeckhouse": the home boat's superstructure, drawn on the stern half.
MeshData Deckhouse();

// ---- Islands (IslandMeshes.cpp) -----------------------------------------------------------------

/// "Island": sand with a grass top; survivors stand at y = 1, the water line is at y = 0.
MeshData IslandMesh();
/// "Palm": a leaning trunk from the base at y = -1 and a crown of fronds.
MeshData PalmMesh();
/// "Rock": one lumpy grey stone.
MeshData RockMesh();
/// "Bush": three lumps of leaves.
MeshData BushMesh();
/// "Flag": a pole with a waving flag, marking a survivor waiting.
MeshData FlagMesh();
/// The lawn of an island shape (its grey shades are multiplied by the palette's grass).
MeshData IslandGrassMesh(const IslandShape& shape);
/// The beach and skirt of an island shape (multiplied by the palette's sand).
MeshData IslandSandMesh(const IslandShape& shape);
/// The decals of an island shape: shallow water, surf lines and its shadow (vertex grey is coverage).
MeshData IslandShallowsMesh(const IslandShape& shape);
MeshData IslandSurfMesh(const IslandShape& shape);
MeshData IslandShadowMesh(const IslandShape& shape);
/// "SoftDisc": a soft round shadow blob, a decal of radius 1 on y = 0.
MeshData SoftDiscMesh();
/// "GlowRing": a soft band from radius 0.62 to 1 on y = 0, a decal.
MeshData GlowRingMesh();
/// "Hut": a plank hut with a thatched roof, its floor at y = -1.
MeshData HutMesh();
/// "Lighthouse": a banded tower from y = -1, with "LighthouseLamp" its lantern's glass.
MeshData LighthouseMesh();
MeshData LighthouseLampMesh();
/// "Jetty": a plank deck along z on posts.
MeshData JettyMesh();

// ---- Figures (FigureMeshes.cpp) -----------------------------------------------------------------

/// "SurvivorBody": feet at the origin; fitted to the half extents {0.23, 1.35, 0.16} the rig draws it at.
MeshData SurvivorBody();
/// The body in an outfit's vest and hat (SurvivorBody is the default look); fitted like SurvivorBody,
/// so a hat reaches above y = 1.
MeshData DressedSurvivorBody(const OutfitLook& look);
/// "SurvivorArm": hangs from the shoulder at the origin; rig half extents {0.068, 0.433, 0.068}.
MeshData SurvivorArm();
/// "SurvivorLeg": hangs from the hip at the origin; rig half extents {0.085, 0.5, 0.11}.
MeshData SurvivorLeg();
/// "Survivor": the whole figure in one mesh, for tools and previews.
MeshData SurvivorFigure();
/// "Lifebuoy": a ring in white and red segments.
MeshData LifebuoyMesh();

// ---- Pickups (PickupMeshes.cpp) -----------------------------------------------------------------

/// "Mine": a ball with horns all round and a lamp collar on top (at y 0.6 to 0.78).
MeshData MineMesh();
/// "MineLamp": the warning lamp's white lens dome, tinted and lit up by its material.
MeshData MineLampMesh();
/// "WarningRing": a flat dashed band from radius 0.86 to 1 on y = 0, facing up.
MeshData WarningRingMesh();
/// "Barrel": staves and iron hoops.
MeshData BarrelMesh();
/// "Coin": facing +z, with an embossed star on both faces.
MeshData CoinMesh();
/// "Key": standing up, flat along z.
MeshData KeyMesh();
/// "BeaconArrow": an arrow pointing down (-y), the finisher's mark over the home boat.
MeshData BeaconArrowMesh();
/// "BeaconRing": a dashed flat ring in the xz plane, radius 1, the finisher's mark on the water.
MeshData BeaconRingMesh();

// ---- Marks on the water (SeaMarkMeshes.cpp) ---------------------------------------------------------

/// "CurrentStreak": a flat foam streak on y = 0 facing up, from z = -1 (tail) to 1 (head), x in -1..1.
MeshData CurrentStreakMesh();

} // namespace Orvane::Art
