#pragma once
// The audio mixer: named parameters in decibels that the output stage reads ("Master", "Music",
// "Sfx"). Sound output reads these values; setting one never fails.

#include <map>
#include <optional>
#include <string>

namespace Engine
{

/// A mixer with exposed volume parameters in decibels (-80 dB is silence, 0 dB full volume).
class AudioMixer
{
public:
    /// The mixer the sound output reads; the game's mixer asset.
    static AudioMixer& Main()
    {
        static AudioMixer mixer;
        return mixer;
    }

    /// Sets an exposed parameter; unknown names are created (the mixer asset defines which exist).
    void SetFloat(const std::string& name, float decibels) { m_parameters[name] = decibels; }
    /// Reads a parameter; false when it was never set.
    bool GetFloat(const std::string& name, float& decibels) const
    {
        auto it = m_parameters.find(name);
        if (it == m_parameters.end())
        {
            return false;
        }
        decibels = it->second;
        return true;
    }
    /// The parameter as linear gain (0 to 1), 1 when unset.
    float LinearGain(const std::string& name) const;
    const std::map<std::string, float>& Parameters() const { return m_parameters; }

private:
    std::map<std::string, float> m_parameters;
};

} // namespace Engine
