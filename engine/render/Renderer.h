#pragma once
// Renderers: what is drawn on a scene object. Meshes are made by code and named; materials carry a
// colour and named parameters. Skinned meshes add blend-shape weights (0 to 100).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// Name of the material parameter that makes a lit mesh glow: 0 (or absent) is lit by the sun, 1 shows
/// its colour at full strength in any light (a lamp, a warning light).
inline constexpr const char* kMaterialEmission = "emission";

/// A material: a colour and named float parameters. Shared between renderers until one asks for
/// its own instance.
struct Material
{
    std::string shader = "Standard";
    Color color = Color::White();
    std::map<std::string, float> floats;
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
