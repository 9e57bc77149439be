/*
 * Recolours particle systems by editing their settings in place. The list-wide calls walk
 * m_fxList, skip entries whose reference is empty, and hand each live system to the static
 * overload, which also works on a system outside the list. A hue shift sends the start colour, the
 * palette and the lifetime gradient through WithHue, while a flat change touches only the start
 * colour and palette. The palette is emptied by a flat change, so a later shift has no
 * per-particle colours left to work on.
 */
#include "game/fx/FXColorChanger.h"

namespace Orvane
{

void FXColorChanger::OnCreate()
{
    m_mainModules.clear();
    m_colorOverLifetimeModules.clear();
    for (const Engine::Ref<Engine::ParticleSystem>& ps : m_fxList)
    {
        if (ps)
        {
            m_mainModules.push_back(ps->settings);
            m_colorOverLifetimeModules.push_back(ps->settings.colorOverLifetime);
        }
    }
}

void FXColorChanger::Play(int index)
{
    // Checked while still signed: -1 cast to std::size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(m_fxList.size()))
    {
        return;
    }
    if (Engine::ParticleSystem* ps = m_fxList[static_cast<std::size_t>(index)].Get())
    {
        ps->Play();
    }
}

void FXColorChanger::ShiftHue()
{
    ShiftHue(m_targetColor);
}

void FXColorChanger::ShiftHue(const Engine::Color& color)
{
    for (const Engine::Ref<Engine::ParticleSystem>& ps : m_fxList)
    {
        if (ps)
        {
            ShiftHue(*ps, color);
        }
    }
}

Engine::Color FXColorChanger::WithHue(const Engine::Color& color, float hue)
{
    // For example, (0.5, 0.25, 0.25) has s = 0.5 and v = 0.5; with hue 1/3 it becomes (0.25, 0.5,
    // 0.25).
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Engine::Color::RGBToHSV(color, h, s, v);
    Engine::Color shifted = Engine::Color::HSVToRGB(hue, s, v);
    // The HSV round trip carries no alpha, so it is copied across.
    shifted.a = color.a;
    return shifted;
}

Engine::Gradient FXColorChanger::WithHue(const Engine::Gradient& gradient, float hue)
{
    std::vector<Engine::Gradient::ColorStop> colors = gradient.colorKeys();
    for (Engine::Gradient::ColorStop& key : colors)
    {
        key.color = WithHue(key.color, hue);
    }
    Engine::Gradient shifted;
    shifted.SetKeys(std::move(colors), gradient.alphaKeys());
    shifted.SetMode(gradient.mode());
    return shifted;
}

void FXColorChanger::ShiftHue(Engine::ParticleSystem& ps, const Engine::Color& color)
{
    // Only the hue is used; the target's saturation, value and alpha have no effect.
    float hue = 0.0f, s = 0.0f, v = 0.0f;
    Engine::Color::RGBToHSV(color, hue, s, v);
    ps.settings.startColor = WithHue(ps.settings.startColor, hue);
    for (Engine::Color& entry : ps.settings.palette)
    {
        entry = WithHue(entry, hue); // the per-particle colours stand in for the start colour
    }
    ps.settings.colorOverLifetime = WithHue(ps.settings.colorOverLifetime, hue);
}

void FXColorChanger::ChangeColor(const Engine::Color& color)
{
    for (const Engine::Ref<Engine::ParticleSystem>& ps : m_fxList)
    {
        if (ps)
        {
            ChangeColor(*ps, color);
        }
    }
}

void FXColorChanger::ChangeColor(Engine::ParticleSystem& ps, const Engine::Color& color)
{
    const float alpha = ps.settings.startColor.a;
    ps.settings.startColor = Engine::Color(color.r, color.g, color.b, alpha);
    // A palette would override the start colour particle by particle: a flat colour is one colour.
    ps.settings.palette.clear();
}

} // namespace Orvane
