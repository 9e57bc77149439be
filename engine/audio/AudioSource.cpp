/*
 * Starts and steers sounds on the device by the voice ids it gets back. One main voice follows
 * Play, SetVolume and SetPitch, while PlayOnce starts further voices beside it. An id may outlive
 * its voice, so isPlaying asks the device instead of relying on a kept id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine
{

void AudioSource::Play()
{
    // The old voice stops before the IsLive check, so Play on a source that is not live still
    // silences it.
    if (m_mainVoice != 0)
    {
        device().StopVoice(m_mainVoice);
        m_mainVoice = 0;
    }
    if (!IsLive())
    {
        return;
    }
    const VoiceSettings settings{.volume = m_volume, .loop = m_loop, .group = m_outputGroup};
    if (m_stream)
    {
        m_mainVoice = device().PlayStream(m_stream, settings);
        return;
    }
    m_mainVoice = device().PlayVoice(m_clip, settings);
    if (m_mainVoice != 0 && m_pitch != 1.0f)
    {
        device().SetVoicePitch(m_mainVoice, m_pitch);
    }
}

void AudioSource::Stop()
{
    AudioDevice& output = device();
    if (m_mainVoice != 0)
    {
        output.StopVoice(m_mainVoice);
        m_mainVoice = 0;
    }
    for (VoiceId id : m_oneShots)
    {
        output.StopVoice(id);
    }
    m_oneShots.clear();
}

void AudioSource::PlayOnce(const AudioClipPtr& clip, float volumeScale)
{
    if (!IsLive())
    {
        return;
    }
    AudioDevice& output = device();
    // Forget one-shots that ended, so a source that chimes all game long keeps a short list.
    std::erase_if(m_oneShots, [&output](VoiceId id) { return !output.IsVoicePlaying(id); });
    // The level is fixed here: at volume 0.5 and scale 0.5 the one-shot plays at 0.25, and a later
    // SetVolume reaches just the main voice.
    const VoiceId id =
        output.PlayVoice(clip, {.volume = m_volume * volumeScale, .loop = false, .group = m_outputGroup});
    if (id != 0)
    {
        m_oneShots.push_back(id);
    }
}

void AudioSource::SetVolume(float volume, float rampSeconds)
{
    // Kept even with no main voice, so the next Play starts at it.
    m_volume = volume;
    if (m_mainVoice != 0)
    {
        device().SetVoiceVolume(m_mainVoice, volume, rampSeconds);
    }
}

void AudioSource::SetPitch(float pitch, float rampSeconds)
{
    m_pitch = pitch;
    if (m_mainVoice != 0)
    {
        device().SetVoicePitch(m_mainVoice, pitch, rampSeconds);
    }
}

bool AudioSource::isPlaying() const
{
    const AudioDevice& output = device();
    if (m_mainVoice != 0 && output.IsVoicePlaying(m_mainVoice))
    {
        return true;
    }
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&output](VoiceId id) { return output.IsVoicePlaying(id); });
}

} // namespace Engine
