#include "engine/physics/Physics.h"

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace Engine
{
namespace
{
std::array<std::string, 32>& LayerNames()
{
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
        if (layer >= 0 && layer < 32)
        {
            mask |= 1u << layer;
        }
    }
    return mask;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names)
    {
        if (const int layer = NameToLayer(name); layer >= 0)
        {
            mask |= 1u << layer;
        }
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name)
{
    if (name.empty())
    {
        return -1;
    }
    const auto& names = LayerNames();
    for (int layer = 0; layer < 32; ++layer)
    {
        if (names[static_cast<std::size_t>(layer)] == name)
        {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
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

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                       bool hitTriggers)
{
    return PhysicsWorld::Current().Linecast(start, end, hit, layerMask, hitTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask, bool hitTriggers)
{
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, bool hitTriggers)
{
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::Zero() || !(maxDistance > 0.0f))
    {
        return false;
    }
    return Linecast(origin, origin + unit * Mathf::Min(maxDistance, LongestRay), hit, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers)
{
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::SyncTransforms()
{
    PhysicsWorld::Current().SyncTransforms();
}

} // namespace Engine
