#pragma once
// Virtual cameras: placements the main camera can take. The live one is the enabled virtual camera
// with the highest priority (the most recently enabled wins a tie).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Engine
{

/// A camera placement with a priority and optional follow and look-at targets.
class VirtualCamera : public Component
{
public:
    int priority = 0;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    /// World offset from the follow target at which the camera sits.
    Vector3 followOffset = Vector3::Zero();
    float fieldOfView = 60.0f;
    /// The noise channel shakes use: how strong (0: none) and how fast the camera trembles.
    float noiseAmplitudeGain = 0.0f;
    float noiseFrequencyGain = 0.0f;

    /// The enabled virtual camera with the highest priority, or nullptr.
    static VirtualCamera* Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    long long m_enableOrder = 0;
    /// The enabled virtual cameras, so that choosing the live one looks at a handful, not every component.
    static inline std::vector<Ref<VirtualCamera>> s_enabled;
};

} // namespace Engine
