#pragma once
// The shapes islands come in. An outline is the union of a few round lobes (so that the boats' shore
// colliders, one upright capsule a lobe, follow it exactly) with a slightly ragged edge; an atoll has a
// lagoon in its middle. Everything is in units of the island's radius and stays inside its circle, so a
// level laid out for round islands keeps its clearances whatever shape an island takes.
//
//   const IslandShape& shape = IslandShapeOf(IslandStyle::Twin, 1);
//   renderer->meshName = IslandMeshName(shape, IslandPart::Grass);
//   renderer->bounds = {radius * shape.extent, kIslandTopHeight, radius * shape.extent};

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane
{

/// The families of island outlines.
enum class IslandStyle
{
    Round,     ///< a plain disc
    Irregular, ///< a blob of overlapping lobes
    Long,      ///< a long spit, three lobes in a row
    Twin,      ///< two humps joined by a narrow neck
    Atoll,     ///< a ring of sand round a lagoon
};
/// Number of styles.
inline constexpr int kIslandStyleCount = 5;
/// Variants of each style (lobes laid out a little differently).
inline constexpr int kIslandVariantCount = 3;

/// One round part of an outline: its centre (x, z) and radius, in island radii.
struct IslandLobe
{
    float x = 0.0f;
    float z = 0.0f;
    float radius = 1.0f;
};

/// An island outline.
struct IslandShape
{
    IslandStyle style = IslandStyle::Round;
    int variant = 0;
    /// Their union is the island's footprint at the water line.
    std::vector<IslandLobe> lobes;
    /// Of an atoll: the lagoon's edge as a fraction of the outline's distance from the centre; 0 for none.
    float lagoon = 0.0f;
    /// How far the edge wanders in and out of the lobes' union, as a fraction of it.
    float ragged = 0.0f;
    /// Largest distance of the outline from the centre (at most 1): the mesh's unit.
    float extent = 1.0f;
};

/// The shape `variant` (wrapped into 0..kIslandVariantCount-1) of `style`.
const IslandShape& IslandShapeOf(IslandStyle style, int variant);
/// Distance from the centre to the water line at `angleRadians` (from +x towards +z), in island radii.
float IslandOutline(const IslandShape& shape, float angleRadians);
/// The style's name in level files ("round", "irregular", "long", "twin", "atoll").
const char* IslandStyleName(IslandStyle style);
/// The style named `name`, or none when no style has that name.
std::optional<IslandStyle> IslandStyleFromName(std::string_view name);

/// The meshes of one island shape.
enum class IslandPart
{
    Grass,    ///< the lawn on the top, painted by the palette's grass colour
    Sand,     ///< the beach and the skirt under the water, painted by the palette's sand colour
    Shallows, ///< a soft band of light water round the shore (and over an atoll's lagoon): a decal
    Surf,     ///< the foam lines at the water's edge: a decal
    Shadow,   ///< the island's soft shadow on the water: a decal
};
/// Name of the registered mesh of `part` of `shape`.
std::string IslandMeshName(const IslandShape& shape, IslandPart part);
/// How far out from the shore the decals (shallows, surf, shadow) reach, in island radii.
inline constexpr float kIslandDecalReach = 0.4f;
/// The distance, in island radii, that the mesh of `part` spans as its unit (1 in mesh units): the
/// outline's extent for the ground, the extent plus kIslandDecalReach for the decals. A renderer's half
/// extents are the island's radius times this.
float IslandPartScale(const IslandShape& shape, IslandPart part);

} // namespace Orvane
