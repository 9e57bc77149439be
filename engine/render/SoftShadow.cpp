/*
 * Sets the object's position from its parent's place and the sun's horizontal direction, then its
 * rotation from the parent's flattened heading.
 */
#include "engine/render/SoftShadow.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void SoftShadow::Place()
{
    Transform& self = transform();
    const Transform* caster = self.parent();
    if (!caster)
    {
        return;
    }
    const Vector3 at = caster->position();
    const Vector3 sun = RenderSettings::Current().sun.direction;
    const float flat = std::sqrt(sun.x * sun.x + sun.z * sun.z);
    // Dividing by `flat` keeps the shift `sunOffset` long: sun x 0.35, z -0.4 gives about (-0.13,
    // 0.15) for 0.2. A sun overhead shifts nothing.
    const float dx = flat > 1e-4f ? -sun.x / flat * sunOffset : 0.0f;
    const float dz = flat > 1e-4f ? -sun.z / flat * sunOffset : 0.0f;
    // A parent at y -1 over floor 0 puts the shadow at 0.02.
    self.SetPosition({at.x + dx, std::max(at.y, floorHeight) + lift, at.z + dz});
    Vector3 forward = caster->rotation() * Vector3{0.0f, 0.0f, 1.0f};
    forward.y = 0.0f;
    // Upright or upside down the heading is unknown: keep the last one.
    if (forward.LengthSquared() > 1e-6f)
    {
        self.SetRotation(Quaternion::LookAlong(forward));
    }
}

} // namespace Engine
