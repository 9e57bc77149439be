#pragma once
// The audio mixer: named parameters in decibels that the output stage reads ("Master", "Music",
// "Sfx"). Sound output reads these values; setting one never fails. The audio thread reads the
// parameters once per mix buffer, so a change is heard within one buffer.

#include <map>
#include <mutex>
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
    void SetDecibels(const std::string& name, float decibels)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_parameters[name] = decibels;
    }
    /// Reads a parameter; false when it was never set.
    bool ReadDecibels(const std::string& name, float& decibels) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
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
    /// All parameters; main thread only (the only thread that sets them).
    const std::map<std::string, float>& Parameters() const { return m_parameters; }
    /// Converts decibels to linear gain: 0 dB gives 1, -80 dB or lower gives 0 (silence).
    static float DecibelsToGain(float decibels);

private:
    // Guards m_parameters against the audio thread's reads while the main thread sets a value.
    mutable std::mutex m_mutex;
    std::map<std::string, float> m_parameters;
};

} // namespace Engine
