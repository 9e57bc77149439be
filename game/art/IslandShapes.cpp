#include "game/art/IslandShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvane
{
namespace
{
constexpr float kTau = 6.28318530718f;

struct StyleEntry
{
    IslandStyle style;
    const char* name;
};
constexpr std::array<StyleEntry, kIslandStyleCount> kStyleNames = {{
    {IslandStyle::Round, "round"},
    {IslandStyle::Irregular, "irregular"},
    {IslandStyle::Long, "long"},
    {IslandStyle::Twin, "twin"},
    {IslandStyle::Atoll, "atoll"},
}};

/// Where a ray from the centre along (dx, dz) leaves the lobe, as a distance (the far crossing), and
/// where it enters it (`nearOut`, 0 when the centre is inside); false when it misses the lobe.
bool Crossing(const IslandLobe& lobe, float dx, float dz, float& nearOut, float& farOut)
{
    const float along = lobe.x * dx + lobe.z * dz;
    const float centre2 = lobe.x * lobe.x + lobe.z * lobe.z;
    const float disc = along * along - (centre2 - lobe.radius * lobe.radius);
    if (disc < 0.0f)
    {
        return false;
    }
    const float root = std::sqrt(disc);
    farOut = along + root;
    nearOut = std::max(0.0f, along - root);
    return farOut > 0.0f;
}

/// The connected stretch of the lobes' union along the ray from the centre.
float UnionReach(const std::vector<IslandLobe>& lobes, float angle)
{
    const float dx = std::cos(angle), dz = std::sin(angle);
    float reach = 0.0f;
    // Lobes that overlap the stretch found so far extend it; a few rounds settle any order.
    for (std::size_t round = 0; round < lobes.size(); ++round)
    {
        bool grew = false;
        for (const IslandLobe& lobe : lobes)
        {
            float nearAt = 0.0f, farAt = 0.0f;
            if (Crossing(lobe, dx, dz, nearAt, farAt) && nearAt <= reach + 1e-4f && farAt > reach)
            {
                reach = farAt;
                grew = true;
            }
        }
        if (!grew)
        {
            break;
        }
    }
    return reach;
}

IslandShape Make(IslandStyle style, int variant, std::vector<IslandLobe> lobes, float lagoon, float ragged)
{
    IslandShape shape;
    shape.style = style;
    shape.variant = variant;
    shape.lobes = std::move(lobes);
    shape.lagoon = lagoon;
    shape.ragged = ragged;
    float extent = 0.0f;
    for (int i = 0; i < 360; ++i)
    {
        extent = std::max(extent, IslandOutline(shape, kTau * static_cast<float>(i) / 360.0f));
    }
    shape.extent = std::max(extent, 0.05f);
    return shape;
}

std::vector<IslandShape> MakeShapes()
{
    using S = IslandStyle;
    // Every lobe stays inside the unit circle (centre distance + radius <= 1): an island never reaches
    // beyond the radius its level gave it.
    return {
        Make(S::Round, 0, {{0.0f, 0.0f, 1.0f}}, 0.0f, 0.0f),
        Make(S::Round, 1, {{0.0f, 0.0f, 0.97f}}, 0.0f, 0.03f),
        Make(S::Round, 2, {{0.0f, 0.0f, 0.96f}}, 0.0f, 0.04f),
        Make(S::Irregular, 0, {{0.12f, 0.05f, 0.85f}, {-0.3f, -0.2f, 0.6f}, {0.25f, 0.38f, 0.5f}}, 0.0f,
             0.025f),
        Make(S::Irregular, 1, {{-0.1f, 0.1f, 0.85f}, {0.35f, -0.2f, 0.6f}, {-0.2f, -0.45f, 0.5f}}, 0.0f,
             0.025f),
        Make(S::Irregular, 2,
             {{0.0f, 0.1f, 0.86f}, {0.4f, 0.1f, 0.55f}, {-0.4f, 0.15f, 0.55f}, {0.0f, -0.4f, 0.55f}}, 0.0f,
             0.02f),
        Make(S::Long, 0, {{-0.5f, 0.0f, 0.48f}, {0.0f, 0.0f, 0.56f}, {0.5f, 0.0f, 0.48f}}, 0.0f, 0.025f),
        Make(S::Long, 1, {{-0.48f, -0.1f, 0.48f}, {0.0f, 0.05f, 0.56f}, {0.5f, -0.08f, 0.46f}}, 0.0f, 0.025f),
        Make(S::Long, 2, {{-0.55f, 0.0f, 0.42f}, {-0.1f, 0.0f, 0.55f}, {0.45f, 0.05f, 0.5f}}, 0.0f, 0.025f),
        Make(S::Twin, 0, {{-0.45f, 0.0f, 0.52f}, {0.47f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.36f}}, 0.0f, 0.02f),
        Make(S::Twin, 1, {{-0.42f, 0.1f, 0.55f}, {0.45f, -0.1f, 0.47f}, {0.0f, 0.0f, 0.34f}}, 0.0f, 0.02f),
        Make(S::Twin, 2, {{-0.4f, -0.05f, 0.58f}, {0.52f, 0.05f, 0.44f}, {0.05f, 0.0f, 0.36f}}, 0.0f, 0.02f),
        Make(S::Atoll, 0, {{0.0f, 0.0f, 1.0f}}, 0.45f, 0.02f),
        Make(S::Atoll, 1, {{0.0f, 0.0f, 0.95f}, {0.08f, 0.08f, 0.9f}}, 0.5f, 0.025f),
        Make(S::Atoll, 2, {{0.0f, 0.0f, 0.97f}}, 0.4f, 0.035f),
    };
}
} // namespace

const IslandShape& IslandShapeOf(IslandStyle style, int variant)
{
    // Built once and never changed: read-only tables shared by every runtime.
    static const std::vector<IslandShape> shapes = MakeShapes();
    const int wrapped = ((variant % kIslandVariantCount) + kIslandVariantCount) % kIslandVariantCount;
    return shapes[static_cast<std::size_t>(static_cast<int>(style) * kIslandVariantCount + wrapped)];
}

float IslandOutline(const IslandShape& shape, float angle)
{
    const float reach = UnionReach(shape.lobes, angle);
    if (shape.ragged <= 0.0f)
    {
        return reach;
    }
    // Whole waves round the turn, so the edge closes on itself; the variant shifts their phases.
    const float phase = 1.7f * static_cast<float>(shape.variant) + 0.9f * static_cast<float>(shape.style);
    const float wave = 0.6f * std::sin(3.0f * angle + phase) + 0.4f * std::sin(7.0f * angle + 2.3f * phase);
    // Inward only: the lobes (the boats' colliders) are the most the island covers.
    return reach * (1.0f - shape.ragged * 0.5f * (1.0f + wave));
}

const char* IslandStyleName(IslandStyle style)
{
    for (const StyleEntry& entry : kStyleNames)
    {
        if (entry.style == style)
        {
            return entry.name;
        }
    }
    return "round";
}

std::optional<IslandStyle> IslandStyleFromName(std::string_view name)
{
    for (const StyleEntry& entry : kStyleNames)
    {
        if (name == entry.name)
        {
            return entry.style;
        }
    }
    return std::nullopt;
}

std::string IslandMeshName(const IslandShape& shape, IslandPart part)
{
    static constexpr std::array<const char*, 5> kParts = {"IslandGrass", "IslandSand", "IslandShallows",
                                                          "IslandSurf", "IslandShadow"};
    return std::string(kParts[static_cast<std::size_t>(part)]) + ":" + IslandStyleName(shape.style) + ":" +
           std::to_string(shape.variant);
}

float IslandPartScale(const IslandShape& shape, IslandPart part)
{
    return part == IslandPart::Grass || part == IslandPart::Sand ? shape.extent
                                                                 : shape.extent + kIslandDecalReach;
}

} // namespace Orvane
