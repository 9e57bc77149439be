#pragma once
// Recolours particle effects: a hue shift that keeps each colour's own saturation and value (a grey
// stays grey), or a flat colour that keeps each start colour's alpha. Used to match an effect to a
// skin or a theme, e.g. a pickup's burst to the trail the player wears.
//
//   changer->m_fxList = {burst};
//   changer->ShiftHue(trailColor);   // start colour and colour over lifetime take the trail's hue
//   changer->Play(0);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace Orvane
{

/// Hue-shifts or flat-colours the particle systems of its list.
class FXColorChanger : public Engine::Component
{
public:
    Engine::Color m_targetColor = Engine::Color::White();
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_fxList;

    /// Plays system `index` of the list; an index outside it (or a destroyed system) does nothing.
    void Play(int index);
    /// ShiftHue(m_targetColor).
    void ShiftHue();
    /// ShiftHue on every system of the list.
    void ShiftHue(const Engine::Color& color);
    /// Gives `ps`'s start colour and colour-over-life keys the hue of `color`, each key keeping its
    /// own saturation, value, time and alpha.
    static void ShiftHue(Engine::ParticleSystem& ps, const Engine::Color& color);
    /// ChangeColor on every system of the list.
    void ChangeColor(const Engine::Color& color);
    /// `ps`'s start colour becomes `color`'s rgb with the start colour's own alpha; the colour over
    /// lifetime is left alone.
    static void ChangeColor(Engine::ParticleSystem& ps, const Engine::Color& color);

    /// `color` with its hue replaced by `hue` (0..1), saturation, value and alpha kept.
    static Engine::Color WithHue(const Engine::Color& color, float hue);
    /// `gradient` with every colour key given `hue`, times and alpha keys kept.
    static Engine::Gradient WithHue(const Engine::Gradient& gradient, float hue);

protected:
    void OnCreate() override;

private:
    // The systems' settings as they were at creation (the design keeps them beside the list).
    std::vector<Engine::ParticleSystem::Settings> m_mainModules;
    std::vector<Engine::Gradient> m_colorOverLifetimeModules;
};

} // namespace Orvane
