/*
 * Turns an object to its target each frame and steps it sideways, while zooming moves it along its
 * own forward axis.
 */
#include "game/cameras/AutoCameraOrbit.h"

#include "engine/core/Time.h"

namespace Orvane
{

void AutoCameraOrbit::OnFrame()
{
    Engine::Transform* centre = target.Get();
    if (!centre)
    {
        return;
    }
    Engine::Transform& self = transform();
    // Turning first makes right() square to the line to the target.
    self.LookAt(centre->position());
    self.Translate(self.right() * (static_cast<float>(speed) * Engine::Time::frameSeconds()));
}

void AutoCameraOrbit::ZoomIn()
{
    transform().Translate(transform().forward() * kZoomStep);
}

void AutoCameraOrbit::ZoomOut()
{
    transform().Translate(transform().forward() * -kZoomStep);
}

} // namespace Orvane
