#pragma once
// Virtual cameras: placements the main camera can take. The live one is the enabled virtual camera
// with the highest priority (the most recently enabled wins a tie). Each runtime keeps its own list of
// enabled virtual cameras.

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

    /// The current runtime's enabled virtual camera with the highest priority, or nullptr.
    static VirtualCamera* Live();

    /// The enabled virtual cameras of one runtime (Runtime::Extension<VirtualCamera::Registry>()), so
    /// that choosing the live one looks at a handful, not every component.
    struct Registry
    {
        std::vector<Ref<VirtualCamera>> enabled;
        /// Counts enables, so that the most recently enabled camera wins a tie.
        long long enableCounter = 0;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    long long m_enableOrder = 0;
};

} // namespace Engine
