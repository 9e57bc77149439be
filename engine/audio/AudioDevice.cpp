#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine
{

AudioDevice& AudioDevice::Main()
{
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice(AudioMixer* mixer) : m_mixer(mixer ? mixer : &AudioMixer::Main()) {}

AudioDevice::~AudioDevice()
{
    Close();
}

VoiceId AudioDevice::PlayVoice(const AudioClipPtr& clip, const VoiceSettings& settings)
{
    if (!clip || clip->sampleCount() == 0)
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_voices.size() >= kMaxVoices)
    {
        // The oldest one-shot makes room (it is the nearest to its end). This also bounds the list
        // when nothing pulls the mix, as in headless runs, where one-shots never reach their end.
        auto oldest =
            std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.settings.loop; });
        m_voices.erase(oldest != m_voices.end() ? oldest : m_voices.begin());
    }
    Voice voice;
    voice.id = m_nextId++;
    voice.clip = clip;
    voice.settings = settings;
    m_voices.push_back(std::move(voice));
    return m_voices.back().id;
}

void AudioDevice::StopVoice(VoiceId id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& voice) { return voice.id == id; });
}

void AudioDevice::SetVoiceVolume(VoiceId id, float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& voice : m_voices)
    {
        if (voice.id == id)
        {
            voice.settings.volume = volume;
        }
    }
}

bool AudioDevice::IsVoicePlaying(VoiceId id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [id](const Voice& voice) { return voice.id == id; });
}

void AudioDevice::StopAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.clear();
}

std::size_t AudioDevice::VoiceCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_voices.size();
}

void AudioDevice::Mix(float* out, std::size_t frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    static const std::string master = "Master";
    const float masterGain = m_mixer->LinearGain(master);

    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& voice : m_voices)
    {
        const std::vector<float>& samples = voice.clip->samples();
        const std::size_t length = samples.size();
        const float gain = masterGain * m_mixer->LinearGain(voice.settings.group) * voice.settings.volume;
        std::size_t written = 0;
        while (written < frames && voice.position < length)
        {
            const std::size_t run = std::min(frames - written, length - voice.position);
            // A silent voice still advances, so muting and unmuting keeps the music in time.
            if (gain > 0.0f)
            {
                for (std::size_t i = 0; i < run; ++i)
                {
                    const float sample = samples[voice.position + i] * gain;
                    out[2 * (written + i)] += sample;
                    out[2 * (written + i) + 1] += sample;
                }
            }
            written += run;
            voice.position += run;
            if (voice.position >= length && voice.settings.loop)
            {
                voice.position = 0;
            }
        }
    }
    // A one-shot that reached its end is freed here, on the audio thread, under the same lock.
    std::erase_if(m_voices, [](const Voice& voice) { return voice.position >= voice.clip->sampleCount(); });

    for (std::size_t i = 0; i < 2 * frames; ++i)
    {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace Engine
