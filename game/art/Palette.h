/*
 * Gives the mesh builders one set of named colours, as compile-time constants with channels in
 * 0..1. Builders multiply them for lighter or darker shades, as the island does with kGrass *
 * 0.94f.
 */
#pragma once
// The game's colours for the meshes it makes, as vertex colours (the material colour multiplies them).

#include "engine/render/MeshBuilders.h"

namespace Orvane::Art
{

using Engine::MeshBuilders::Rgb;

inline constexpr Engine::Vector3 kLifeVest = Rgb(1.0f, 0.84f, 0.12f);
inline constexpr Engine::Vector3 kVestTrim = Rgb(0.98f, 0.55f, 0.1f);
inline constexpr Engine::Vector3 kSkin = Rgb(0.96f, 0.78f, 0.62f);
inline constexpr Engine::Vector3 kShorts = Rgb(0.16f, 0.3f, 0.62f);
inline constexpr Engine::Vector3 kHair = Rgb(0.32f, 0.2f, 0.12f);
inline constexpr Engine::Vector3 kEyes = Rgb(0.12f, 0.1f, 0.1f);
inline constexpr Engine::Vector3 kShirt = Rgb(0.95f, 0.96f, 1.0f);
inline constexpr Engine::Vector3 kShoes = Rgb(0.9f, 0.28f, 0.22f);
// Shared by the flag's stripes and the mine's band, so a change here shows on both.
inline constexpr Engine::Vector3 kRescueRed = Rgb(0.94f, 0.2f, 0.17f);
inline constexpr Engine::Vector3 kSand = Rgb(0.96f, 0.87f, 0.64f);
inline constexpr Engine::Vector3 kWetSand = Rgb(0.84f, 0.72f, 0.5f);
inline constexpr Engine::Vector3 kGrass = Rgb(0.42f, 0.74f, 0.32f);
// The palm brightens this by 1.12, which takes green to about 0.74; a much lighter base could pass
// 1.
inline constexpr Engine::Vector3 kLeaf = Rgb(0.3f, 0.66f, 0.26f);
inline constexpr Engine::Vector3 kBark = Rgb(0.58f, 0.4f, 0.24f);
inline constexpr Engine::Vector3 kStone = Rgb(0.64f, 0.65f, 0.68f);
inline constexpr Engine::Vector3 kWindow = Rgb(0.2f, 0.32f, 0.46f);
inline constexpr Engine::Vector3 kDarkMetal = Rgb(0.22f, 0.24f, 0.28f);

} // namespace Orvane::Art
