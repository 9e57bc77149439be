// What dresses the screens and the world without playing a part: the tiled patterns that scroll behind
// the shop and the chest room, and the gull that crosses a level's sky.
#include "game/art/GameArt.h"

#include "engine/render/GlCanvas.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvane
{
namespace
{
using Engine::MeshData;
using Engine::Vector3;

constexpr int kTile = 128;
constexpr float kPi = 3.14159265358979f;

// 0 below `low`, 1 above `high`, smooth between.
float Edge(float low, float high, float x)
{
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// White with `alpha` coverage: raw images tint the patterns with their colour, so one tile serves any
// screen. Alpha stays low: a pattern is a texture under the buttons, never a drawing of its own.
void Put(std::vector<std::uint8_t>& rgba, int x, int y, float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    if (a <= 0.0f)
    {
        return; // the tile starts clear white
    }
    const std::size_t at = (static_cast<std::size_t>(y) * kTile + static_cast<std::size_t>(x)) * 4u;
    rgba[at + 3] = static_cast<std::uint8_t>(
        std::lround(std::max(a, static_cast<float>(rgba[at + 3]) / 255.0f) * 255.0f));
}

// A tile of white at no coverage, so that filtering at a pattern's edges never blends in black.
std::vector<std::uint8_t> ClearWhiteTile()
{
    std::vector<std::uint8_t> rgba(kTile * kTile * 4u, 255);
    for (std::size_t at = 3; at < rgba.size(); at += 4)
    {
        rgba[at] = 0;
    }
    return rgba;
}

// Two rows of soft waves a tile; each wave's period divides the tile so the pattern tiles seamlessly.
std::vector<std::uint8_t> WavesTile()
{
    std::vector<std::uint8_t> rgba = ClearWhiteTile();
    const float tile = static_cast<float>(kTile);
    // A wave's height depends on x alone: worked out once a column, not once a pixel.
    float centres[2][kTile];
    for (int row = 0; row < 2; ++row)
    {
        for (int x = 0; x < kTile; ++x)
        {
            // The second row is shifted half a wave, so the crests interleave.
            const float phase =
                2.0f * kPi * (static_cast<float>(x) / tile * 2.0f + 0.5f * static_cast<float>(row));
            centres[row][x] = tile * (0.25f + 0.5f * static_cast<float>(row)) + 7.0f * std::sin(phase);
        }
    }
    for (int y = 0; y < kTile; ++y)
    {
        for (int x = 0; x < kTile; ++x)
        {
            for (int row = 0; row < 2; ++row)
            {
                const float distance = std::fabs(static_cast<float>(y) - centres[row][x]);
                if (distance < 3.5f)
                {
                    Put(rgba, x, y, 1.0f - Edge(1.5f, 3.5f, distance));
                }
            }
        }
    }
    return rgba;
}

// Little four-pointed sparkles on a staggered grid, two sizes.
std::vector<std::uint8_t> StarsTile()
{
    std::vector<std::uint8_t> rgba = ClearWhiteTile();
    struct Star
    {
        float x, y, radius;
    };
    const Star stars[] = {
        {32.0f, 32.0f, 13.0f}, {96.0f, 96.0f, 13.0f}, {96.0f, 30.0f, 6.0f}, {30.0f, 98.0f, 6.0f}};
    const float tile = static_cast<float>(kTile);
    for (const Star& star : stars)
    {
        // The square roots of the distances along each axis to the nearest copy of the star across the
        // tile's edges (so none is cut off), once a column and once a row.
        float rootX[kTile];
        float rootY[kTile];
        for (int i = 0; i < kTile; ++i)
        {
            const float dx = std::fabs(static_cast<float>(i) + 0.5f - star.x);
            const float dy = std::fabs(static_cast<float>(i) + 0.5f - star.y);
            rootX[i] = std::sqrt(std::min(dx, tile - dx));
            rootY[i] = std::sqrt(std::min(dy, tile - dy));
        }
        const float rootRadius = std::sqrt(star.radius);
        for (int y = 0; y < kTile; ++y)
        {
            for (int x = 0; x < kTile; ++x)
            {
                // A sparkle: the astroid |x|^0.5 + |y|^0.5 = r^0.5, soft at its edge.
                const float shape = rootX[x] + rootY[y] - rootRadius;
                if (shape < 0.3f)
                {
                    Put(rgba, x, y, 1.0f - Edge(-0.3f, 0.3f, shape));
                }
            }
        }
    }
    return rgba;
}

// A gull seen from above and afar: two swept wings with dark tips and a small body, in -1..1.
MeshData GullMesh()
{
    MeshData mesh;
    const Vector3 white = Engine::MeshBuilders::Rgb(0.97f, 0.98f, 1.0f),
                  tip = Engine::MeshBuilders::Rgb(0.25f, 0.28f, 0.33f),
                  body = Engine::MeshBuilders::Rgb(0.9f, 0.92f, 0.95f);
    const Vector3 up{0.0f, 1.0f, 0.0f};
    for (const float side : {-1.0f, 1.0f})
    {
        const Vector3 root{0.08f * side, 0.0f, 0.15f}, rootBack{0.08f * side, 0.0f, -0.2f};
        const Vector3 elbow{0.55f * side, 0.18f, 0.05f}, elbowBack{0.55f * side, 0.18f, -0.25f};
        const Vector3 end{1.0f * side, 0.05f, -0.35f};
        Engine::MeshBuilders::Quad(mesh, root, elbow, elbowBack, rootBack, white, up);
        Engine::MeshBuilders::Face(mesh, elbow, end, elbowBack, tip, up);
    }
    Engine::MeshBuilders::AddBox(mesh, {-0.08f, -0.06f, -0.45f}, {0.08f, 0.06f, 0.35f}, body);
    return mesh;
}
} // namespace

namespace Art
{
void RegisterDecorations()
{
    Engine::GlCanvas::RegisterTexture("pattern-waves", kTile, kTile, WavesTile(), true);
    Engine::GlCanvas::RegisterTexture("pattern-stars", kTile, kTile, StarsTile(), true);
    Engine::MeshLibrary::Register("Gull", GullMesh);
}
} // namespace Art

} // namespace Orvane
