/*
 * Writes two captions and a clamped fill level into UI elements, leaving out any that are not set.
 */
#include "game/screens/LevelGaugeProgression.h"

#include <algorithm>

namespace Orvane
{

void LevelGaugeProgression::SetTexts(const std::string& p_text0, const std::string& p_text1)
{
    const std::string* texts[] = {&p_text0, &p_text1};
    // Stops at two texts or the end of the array, whichever comes first; further labels keep their
    // text.
    for (std::size_t i = 0; i < 2 && i < m_levelTextArray.size(); ++i)
    {
        if (Engine::Text* label = m_levelTextArray[i].Get())
        {
            label->text = *texts[i];
        }
    }
}

void LevelGaugeProgression::UpdateGauge(float p_fillAmount)
{
    if (Engine::Image* gauge = m_gaugeImg.Get())
    {
        // NaN reads as empty.
        gauge->fillFraction = p_fillAmount > 0.0f ? std::min(p_fillAmount, 1.0f) : 0.0f;
    }
}

} // namespace Orvane
