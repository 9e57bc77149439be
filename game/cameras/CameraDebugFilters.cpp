#include "game/cameras/CameraDebugFilters.h"

#include "engine/platform/Screen.h"

namespace Orvane
{
namespace
{

std::shared_ptr<Engine::Material> MakeMaterial(const char* shader)
{
    auto material = std::make_shared<Engine::Material>();
    material->shader = shader;
    return material;
}

} // namespace

void Camera_ContrastDebug::OnCreate()
{
    material = MakeMaterial(kShaderName);
}

bool Camera_ContrastDebug::PrepareFrame()
{
    if (!material)
    {
        return false;
    }
    material->floats["_Width"] = static_cast<float>(m_width);
    material->floats["_Threshold"] = m_threshold;
    // Materials hold named floats only, so the two-component resolution goes in as two names.
    material->floats["_ScreenRes.x"] = static_cast<float>(Engine::Screen::width());
    material->floats["_ScreenRes.y"] = static_cast<float>(Engine::Screen::height());
    material->color = m_color;
    return true;
}

void Camera_GrayscaleDebug::OnCreate()
{
    material = MakeMaterial(kShaderName);
}

bool Camera_GrayscaleDebug::PrepareFrame()
{
    if (!material)
    {
        return false;
    }
    // The shader's parameter is spelt "_Treshold".
    material->floats["_Treshold"] = m_threshold;
    material->floats["_Debug"] = m_debug;
    return true;
}

} // namespace Orvane
