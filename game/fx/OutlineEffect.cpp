#include "game/fx/OutlineEffect.h"

#include "engine/platform/Screen.h"

namespace Orvane
{

void OutlineEffect::OnCreate()
{
    material = std::make_shared<Engine::Material>();
    material->shader = kShaderName;
}

void OutlineEffect::OnEnable()
{
    if (m_camera)
    {
        m_camera->depthTextureModes |= Engine::kDepthNormalsTexture;
    }
}

void OutlineEffect::OnDisable()
{
    // Nothing else here reads the normals: without the outline the camera stops drawing them.
    if (m_camera)
    {
        m_camera->depthTextureModes &= ~static_cast<std::uint32_t>(Engine::kDepthNormalsTexture);
    }
}

bool OutlineEffect::PrepareFrame()
{
    if (!material)
    {
        return false;
    }
    material->floats["_Width"] = static_cast<float>(m_width);
    material->floats["_DepthThreshold"] = m_depthThreshold;
    material->floats["_ThresholdScale"] = m_thresholdScale;
    material->color = m_color;
    // Materials hold named floats only, so the resolution goes in as two names; the renderer takes the
    // clip-to-view matrix from the camera it draws, adjusted to the picture it draws into.
    material->floats["_ScreenRes.x"] = static_cast<float>(Engine::Screen::width());
    material->floats["_ScreenRes.y"] = static_cast<float>(Engine::Screen::height());
    return true;
}

} // namespace Orvane
