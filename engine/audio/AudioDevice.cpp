/*
 * Turns a list of playing voices into interleaved stereo frames. PlayVoice and PlayStream fill in
 * a Voice and hand it to AddVoice, which gives it an id; later calls find it by that id, and an id
 * that has gone matches nothing. Mix adds each voice through MixClip or MixStream, drops those
 * that ended and limits the sum. The voices and the record of started clips share m_mutex, which
 * is not recursive, so a method holding it must not call another that locks.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine
{
AudioDevice& AudioDevice::Main()
{
    // The constructor calls AudioMixer::Main(), so that static is finished first and destroyed
    // after this one; a callback still running while this device closes can read its mixer.
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice(AudioMixer* mixer) : m_mixer(mixer ? mixer : &AudioMixer::Main()) {}

AudioDevice::~AudioDevice()
{
    // The callback uses this object, so the output must be closed before the voices, mutex and
    // limiter are destroyed.
    Close();
}

void AudioDevice::Ramp::Set(float to, float seconds)
{
    target = to;
    // Half a second is 24000 frames. A time under one frame truncates to 0 and jumps like a ramp
    // of no length.
    framesLeft = seconds > 0.0f ? static_cast<std::size_t>(seconds * AudioClip::kSampleRate) : 0;
    if (framesLeft == 0)
    {
        value = to;
    }
}

float AudioDevice::Ramp::Next()
{
    const float now = value;
    if (framesLeft > 0)
    {
        // Dividing what is left by the frames left gives equal steps: 0 to 1 over 4 frames adds
        // 0.25 each time, and the last step covers the whole remainder.
        value += (target - value) / static_cast<float>(framesLeft);
        --framesLeft;
    }
    return now;
}

VoiceId AudioDevice::AddVoice(Voice voice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_voices.size() >= kMaxVoices)
    {
        // The oldest one-shot makes room (it is the nearest to its end). This also bounds the list
        // when nothing pulls the mix, as in headless runs, where one-shots never reach their end.
        auto oldest = std::find_if(m_voices.begin(), m_voices.end(),
                                   [](const Voice& v) { return !v.settings.loop && !v.stream; });
        // New voices go to the back, so the first match is the oldest; with just loops and streams
        // playing, the front voice goes instead.
        m_voices.erase(oldest != m_voices.end() ? oldest : m_voices.begin());
    }
    voice.id = m_nextId++;
    // A ramp of no length starts the voice at its own level instead of sliding there from the
    // default 1.
    voice.volume.Set(voice.settings.volume, 0.0f);
    voice.pitch.Set(1.0f, 0.0f);
    m_voices.push_back(std::move(voice));
    return m_voices.back().id;
}

VoiceId AudioDevice::PlayVoice(const AudioClipPtr& clip, const VoiceSettings& settings)
{
    if (!clip || clip->sampleCount() == 0)
    {
        return 0;
    }
    {
        // This lock ends with its block because AddVoice takes the same mutex; holding it across
        // that call would deadlock.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_played.push_back(
            {clip->name(), settings.group, Time::frameIndex(), Time::realSecondsSinceLaunch()});
        ++m_playedCount;
        if (m_played.size() > kRecordCapacity)
        {
            m_played.pop_front();
        }
    }
    Voice voice;
    voice.clip = clip;
    voice.settings = settings;
    return AddVoice(std::move(voice));
}

std::vector<PlayedSound> AudioDevice::Played() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return {m_played.begin(), m_played.end()};
}

std::size_t AudioDevice::PlayedCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_playedCount;
}

void AudioDevice::ClearPlayed()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_played.clear();
    m_playedCount = 0;
}

VoiceId AudioDevice::PlayStream(const AudioStreamPtr& stream, const VoiceSettings& settings)
{
    if (!stream)
    {
        return 0;
    }
    Voice voice;
    voice.stream = stream;
    voice.settings = settings;
    voice.settings.loop = false;
    return AddVoice(std::move(voice));
}

void AudioDevice::StopVoice(VoiceId id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& voice) { return voice.id == id; });
}

void AudioDevice::SetVoiceVolume(VoiceId id, float volume, float rampSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& voice : m_voices)
    {
        if (voice.id == id)
        {
            voice.settings.volume = volume;
            voice.volume.Set(volume, rampSeconds);
        }
    }
}

void AudioDevice::SetVoicePitch(VoiceId id, float pitch, float rampSeconds)
{
    // Clamping alone would let NaN through, and the read position could not recover from it. The
    // lower bound above 0 keeps the position moving forward.
    const float rate = std::isfinite(pitch) ? std::clamp(pitch, 0.125f, 8.0f) : 1.0f;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& voice : m_voices)
    {
        if (voice.id == id)
        {
            voice.pitch.Set(rate, rampSeconds);
        }
    }
}

void AudioDevice::SetPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

bool AudioDevice::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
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

void AudioDevice::MixClip(Voice& voice, float gain, float* out, std::size_t frames)
{
    const std::vector<float>& samples = voice.clip->samples();
    const std::size_t length = samples.size();
    // All four must hold: a voice whose pitch came back to 1 at position 10.5 still needs
    // interpolation, as whole-frame reading would drop the half.
    const bool steady = voice.volume.framesLeft == 0 && voice.pitch.framesLeft == 0 &&
                        voice.pitch.value == 1.0f && voice.position == std::floor(voice.position);
    if (steady)
    {
        // The common case: whole frames at a fixed gain, in runs up to the clip's end.
        auto position = static_cast<std::size_t>(voice.position);
        const float g = gain * voice.volume.value;
        std::size_t written = 0;
        while (written < frames && position < length)
        {
            // With 1024 frames wanted, a looping 300-frame clip at position 100 gives runs of 200,
            // 300, 300 and 224, and stops at position 224.
            const std::size_t run = std::min(frames - written, length - position);
            // A silent voice still advances, so muting and unmuting keeps the music in time.
            if (g > 0.0f)
            {
                for (std::size_t i = 0; i < run; ++i)
                {
                    const float sample = samples[position + i] * g;
                    out[2 * (written + i)] += sample;
                    out[2 * (written + i) + 1] += sample;
                }
            }
            written += run;
            position += run;
            if (position >= length && voice.settings.loop)
            {
                position = 0;
            }
        }
        voice.position = static_cast<double>(position);
        voice.ended = position >= length;
        return;
    }
    // A pitched or ramping voice reads between samples (straight-line interpolation; a loop wraps to
    // its start for the sample after its last).
    const auto end = static_cast<double>(length);
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (voice.position >= end)
        {
            if (!voice.settings.loop)
            {
                voice.ended = true;
                return;
            }
            // The remainder keeps the overshoot, so a loop stays in time: at length 100, position
            // 101.5 becomes 1.5. It also covers a step longer than the whole clip.
            voice.position = std::fmod(voice.position, end);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const std::size_t next = index + 1 < length ? index + 1 : (voice.settings.loop ? 0 : index);
        const float value = samples[index] + (samples[next] - samples[index]) * fraction;
        const float sample = value * gain * voice.volume.Next();
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        voice.position += static_cast<double>(voice.pitch.Next());
    }
    // Checked again after the loop, so a one-shot that finishes on the buffer's last frame is
    // dropped now and not a buffer later.
    voice.ended = !voice.settings.loop && voice.position >= end;
}

void AudioDevice::MixStream(Voice& voice, float gain, float* out, std::size_t frames)
{
    if (m_streamScratch.size() < frames)
    {
        m_streamScratch.resize(frames);
    }
    float* scratch = m_streamScratch.data();
    // Rendered even when silent, so that a muted stream stays in time.
    const std::size_t made = voice.stream->Render(scratch, frames);
    for (std::size_t i = 0; i < made; ++i)
    {
        const float sample = scratch[i] * gain * voice.volume.Next();
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
    }
    // A stream that ends exactly on the buffer's edge stays until the next call, when it renders
    // nothing.
    voice.ended = made < frames;
}

void AudioDevice::Mix(float* out, std::size_t frames)
{
    // Voices add to the buffer, so it must start at zero; the paused return below also relies on
    // this for its silence.
    std::fill(out, out + 2 * frames, 0.0f);
    static const std::string master = "Master";
    const float masterGain = m_mixer->LinearGain(master);

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused)
    {
        return;
    }
    for (Voice& voice : m_voices)
    {
        const float gain = masterGain * m_mixer->LinearGain(voice.settings.group);
        if (voice.stream)
        {
            MixStream(voice, gain, out, frames);
        }
        else
        {
            MixClip(voice, gain, out, frames);
        }
    }
    // A voice that reached its end is freed here, on the audio thread, under the same lock.
    std::erase_if(m_voices, [](const Voice& voice) { return voice.ended; });
    m_limiter.Process(out, frames);
}

} // namespace Engine
