/*
 * Offers layer masks and physics queries as static functions. The layer names sit in one table of
 * 32 entries shared by the whole process, and a mask holds one bit per layer. The Physics
 * functions pass their work to the current PhysicsWorld; RayCast first turns its direction and
 * distance into an end point and goes through LineCast.
 */
#include "engine/physics/Physics.h"

#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace Engine
{
namespace
{
std::array<std::string, 32>& LayerNames()
{
    // Built on the first call, so the table is ready even for code that runs during static
    // initialisation. Only layer 0 starts with a name.
    static std::array<std::string, 32> names = []
    {
        std::array<std::string, 32> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

// Rays longer than this lose all precision in single floats; nothing in a level is that far.
constexpr float LongestRay = 100000.0f;
} // namespace

std::uint32_t LayerMask::FromLayers(std::initializer_list<int> layers)
{
    std::uint32_t mask = 0;
    for (int layer : layers)
    {
        // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such
        // layers are left out. Layers 0 and 3 give 1 | 8 = 9.
        if (layer >= 0 && layer < 32)
        {
            mask |= 1u << layer;
        }
    }
    return mask;
}

std::uint32_t LayerMask::FromNames(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names)
    {
        // Unknown names add no bit; a list with no known name gives mask 0, which selects no
        // layer.
        if (const int layer = LayerByName(name); layer >= 0)
        {
            mask |= 1u << layer;
        }
    }
    return mask;
}

int LayerMask::LayerByName(std::string_view name)
{
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty())
    {
        return -1;
    }
    const auto& names = LayerNames();
    for (int layer = 0; layer < 32; ++layer)
    {
        if (names[static_cast<std::size_t>(layer)] == name)
        {
            // When two layers share a name, the lower index wins.
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerName(int layer)
{
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer >= 0 && layer < 32)
    {
        LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

Vector3 Physics::gravity()
{
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const Vector3& gravity)
{
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::SeparateLayers(int layerA, int layerB, bool ignore)
{
    PhysicsWorld::Current().SeparateLayers(layerA, layerB, ignore);
}

bool Physics::AreLayersSeparated(int layerA, int layerB)
{
    return PhysicsWorld::Current().AreLayersSeparated(layerA, layerB);
}

bool Physics::LineCast(const Vector3& start, const Vector3& end, CastHit& hit, std::uint32_t layerMask,
                       bool hitTriggers)
{
    return PhysicsWorld::Current().LineCast(start, end, hit, layerMask, hitTriggers);
}

bool Physics::LineCast(const Vector3& start, const Vector3& end, std::uint32_t layerMask, bool hitTriggers)
{
    CastHit ignored;
    return LineCast(start, end, ignored, layerMask, hitTriggers);
}

bool Physics::RayCast(const Vector3& origin, const Vector3& direction, float maxDistance, CastHit& hit,
                      std::uint32_t layerMask, bool hitTriggers)
{
    // Unit length makes maxDistance count in world units: direction (0, 0, 5) with distance 10
    // ends 10 units away, not 50.
    const Vector3 unit = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is rejected too. An infinite one
    // passes and is cut to LongestRay below, which keeps the end point finite.
    if (unit == Vector3::Zero() || !(maxDistance > 0.0f))
    {
        return false;
    }
    return LineCast(origin, origin + unit * Math::Min(maxDistance, LongestRay), hit, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::SphereOverlap(const Vector3& center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers)
{
    return PhysicsWorld::Current().SphereOverlap(center, radius, layerMask, hitTriggers);
}

void Physics::SyncTransforms()
{
    PhysicsWorld::Current().SyncTransforms();
}

} // namespace Engine
