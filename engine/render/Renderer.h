#pragma once
// Renderers: what is drawn on a scene object. Meshes are made by code and named; materials carry a
// colour and named parameters. Skinned meshes add blend-shape weights (0 to 100).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Name of the material parameter that makes a lit mesh glow: 0 (or absent) is lit by the sun, 1 shows
/// its colour at full strength in any light (a lamp, a warning light).
inline constexpr const char* kMaterialEmission = "emission";

/// Shader name of a soft decal: a flat mesh laid on the water or the ground (a shadow, a band of shallow
/// water, foam at a shore), drawn after every solid mesh, blended, tested against depth but writing
/// none, unlit. Its colour is the material's; the brightness of its vertex colour (black 0 .. white 1) is
/// its coverage, times the material's alpha, so a mesh fades out where its vertices are dark.
inline constexpr const char* kDecalShader = "Decal";
/// Of a decal: the order it is drawn in among the decals (lowest first; equal ones as enabled).
inline constexpr const char* kMaterialDecalOrder = "decalOrder";
/// Of a decal: 0..1, how much of its coverage comes and goes in slow waves along the water (surf).
inline constexpr const char* kMaterialDecalSurf = "surf";

/// A material: a colour, named float parameters and the offsets of its named textures. Shared between
/// renderers until one asks for its own instance.
struct Material
{
    std::string shader = "Standard";
    Color color = Color::White();
    std::map<std::string, float> floats;
    /// Where each named texture starts, in texture units (1 is the whole picture); (0, 0) when not set.
    std::map<std::string, Vector2, std::less<>> textureOffsets;

    /// The offset of texture `name`, (0, 0) when none was set.
    Vector2 TextureOffset(std::string_view name) const
    {
        auto found = textureOffsets.find(name);
        return found == textureOffsets.end() ? Vector2::Zero() : found->second;
    }
    /// Shifts texture `name` to start at `offset`.
    void SetTextureOffset(std::string_view name, const Vector2& offset)
    {
        textureOffsets.insert_or_assign(std::string(name), offset);
    }
};

/// Base of everything drawn.
class Renderer : public Component
{
public:
    /// Name of the mesh made by code at start-up (MeshLibrary: a registered mesh or a shape such as "Box").
    std::string meshName;
    /// Half extents of the mesh in local units, for culling and shattering.
    Vector3 bounds = Vector3::One() * 0.5f;
    /// The (possibly shared) material.
    std::shared_ptr<Material> material = std::make_shared<Material>();

    /// This renderer's own material: copies the shared one on first use, so changes stay local.
    Material& OwnMaterial()
    {
        if (!m_ownsMaterial)
        {
            material = std::make_shared<Material>(*material);
            m_ownsMaterial = true;
        }
        return *material;
    }
    /// Shown or hidden (the component stays enabled and keeps its state).
    bool visible = true;

private:
    bool m_ownsMaterial = false;
};

/// A rigid mesh.
class MeshRenderer : public Renderer
{
};

/// The sea at height 0, which cameras with the sky-and-sea backdrop draw under everything. It has no mesh
/// of its own: its material's "_MainTex" offset (world units) slides the ripples of the surface, so a
/// current can be made to flow. The first live one in the runtime counts.
class SeaSurface : public Renderer
{
public:
    /// The texture name whose offset moves the ripples.
    static constexpr const char* kRippleTexture = "_MainTex";
};

/// A mesh with blend shapes (deformations weighted 0 to 100).
class SkinnedMesh : public Renderer
{
public:
    /// Number of blend shapes of the mesh.
    int blendCount() const { return static_cast<int>(m_weights.size()); }
    void SetBlendCount(int count) { m_weights.assign(count < 0 ? 0 : static_cast<std::size_t>(count), 0.0f); }
    void SetBlendWeight(int index, float weight)
    {
        if (index >= 0 && index < blendCount())
        {
            m_weights[static_cast<std::size_t>(index)] = weight;
        }
    }
    float BlendWeight(int index) const
    {
        return index >= 0 && index < blendCount() ? m_weights[static_cast<std::size_t>(index)] : 0.0f;
    }

private:
    std::vector<float> m_weights;
};

} // namespace Engine
