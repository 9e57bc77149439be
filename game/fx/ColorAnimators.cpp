/*
 * Drives colours, alphas and texture offsets from the clock, one component per effect. The pulsing
 * components pass their list, curve and speed to Blend on each frame and write the result to their
 * graphic; a missing graphic or an empty list leaves things as they are. The scrolling image
 * computes its offset from the time, while AnimateMaterialUVs adds up its own.
 */
#include "game/fx/ColorAnimators.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <cmath>

namespace Orvane
{
namespace
{
// Two values of a designer's list blended by the curve; a list shorter than two holds its one value.
template <class T> bool Blend(const std::vector<T>& values, const Engine::Curve& curve, float speed, T& out)
{
    // False tells the caller to leave its graphic untouched.
    if (values.empty())
    {
        return false;
    }
    if (values.size() == 1)
    {
        out = values[0];
        return true;
    }
    // Speed scales the curve's time: with PulseCurve, 0.5 stretches the two-second pulse to four
    // seconds. Entries after the second take no part.
    const float t = curve.Evaluate(Engine::Time::seconds() * speed);
    if constexpr (std::is_same_v<T, float>)
    {
        out = Engine::Math::LerpFree(values[0], values[1], t);
    }
    else
    {
        out = Engine::Color::LerpFree(values[0], values[1], t);
    }
    return true;
}

// Real seconds wrapped into a scroll offset: a long session must not lose the texture's precision.
float Scroll(float speed)
{
    // Wraps at 1024 whole tiles, so a tiling picture shows no jump: 600 s at speed 2 gives 1200,
    // which becomes 176.
    return std::fmod(Engine::Time::realSeconds() * speed, 1024.0f);
}
} // namespace

Engine::Curve PulseCurve()
{
    Engine::Curve curve({Engine::CurveKey{0.0f, 0.0f}, Engine::CurveKey{1.0f, 1.0f}});
    curve.wrap = Engine::CurveWrap::PingPong;
    return curve;
}

void AnimateMaterialUVs::OnLateFrame()
{
    uvOffset = uvOffset + uvAnimationRate * Engine::Time::frameSeconds();
    // Kept small: the offset only matters modulo whole tiles, and floats far from 0 lose the fraction.
    uvOffset = {std::fmod(uvOffset.x, 4096.0f), std::fmod(uvOffset.y, 4096.0f)};
    Engine::Renderer* renderer = sceneObject().Find<Engine::Renderer>();
    if (!renderer)
    {
        return;
    }
    if (materialIndex != 0)
    {
        // This runs on each frame, so the flag limits the warning to one per component.
        if (!m_warned)
        {
            m_warned = true;
            Engine::Log::Warning("AnimateMaterialUVs on '" + sceneObject().Name() + "': no material " +
                                 std::to_string(materialIndex) + " (a renderer has one)");
        }
        return;
    }
    renderer->OwnMaterial().SetTextureOffset(textureName, uvOffset);
}

void AutoAnimateColor::SetValue(int index)
{
    if (index >= 0 && index < static_cast<int>(colors.size()) && img)
    {
        img->color = colors[static_cast<std::size_t>(index)];
    }
}

void AutoAnimateColor::OnFrame()
{
    Engine::Color color;
    if (img && Blend(colors, curve, speed, color))
    {
        img->color = color;
    }
}

void AutoAnimateRawImgColor::OnFrame()
{
    Engine::Color color;
    if (img && Blend(colors, curve, speed, color))
    {
        img->color = color;
    }
}

void AutoAnimateTextColor::OnFrame()
{
    Engine::Color color;
    if (text && Blend(colors, curve, speed, color))
    {
        text->color = color;
    }
}

void AutoAnimateTextAlpha::OnStart()
{
    if (text)
    {
        m_color = text->color;
    }
}

void AutoAnimateTextAlpha::OnFrame()
{
    float alpha = 1.0f;
    if (text && Blend(alphas, curve, speed, alpha))
    {
        // Starts from the colour stored in OnStart, so a colour set on the text later is
        // overwritten here.
        Engine::Color color = m_color;
        color.a = alpha;
        text->color = color;
    }
}

void RawImgScroll::OnFrame()
{
    if (_img)
    {
        Engine::Rect& uv = _img->uvRect;
        uv = Engine::Rect{Scroll(scroolSpeedX), Scroll(scroolSpeedY), uv.width, uv.height};
    }
}

} // namespace Orvane
