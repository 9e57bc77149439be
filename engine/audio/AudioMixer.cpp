/*
 * Turns stored decibel settings into linear amplitude factors, so that -20 dB becomes 0.1 and a
 * name never set yields 1.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace Engine
{

float AudioMixer::LinearGain(const std::string& name) const
{
    float decibels = 0.0f;
    if (!ReadDecibels(name, decibels))
    {
        return 1.0f;
    }
    return DecibelsToGain(decibels);
}

float AudioMixer::DecibelsToGain(float decibels)
{
    if (decibels <= -80.0f)
    {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace Engine
