#pragma once
// A level progress bar: two labels (this level, the next) and a filled gauge.
//
//   gauge->SetTexts("12", "13");  gauge->UpdateGauge(0.4f);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace Orvane
{

class LevelGaugeProgression : public Engine::Component
{
public:
    /// [0] the level's label, [1] the next one's.
    std::vector<Engine::Ref<Engine::Text>> m_levelTextArray;
    /// A filled image; its fill amount is the progress.
    Engine::Ref<Engine::Image> m_gaugeImg;

    /// Writes both labels (a missing one is skipped).
    void SetTexts(const std::string& p_text0, const std::string& p_text1);
    /// Sets the gauge's fill amount, kept in 0..1.
    void UpdateGauge(float p_fillAmount);
};

} // namespace Orvane
