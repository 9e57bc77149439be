#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace Engine
{
namespace
{
// ALSA's own error handler's shape (a printf-like report from inside the library).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints its own lines of errors to stderr while SDL tries it, before our
// one "playing silently" line says the same. For as long as the device is being opened its handler
// is a silent one. SDL loads the same libasound, so the handler set here is the one it reports
// through; where there is no libasound there is nothing to quiet.
class QuietAlsa
{
public:
    QuietAlsa()
    {
        m_library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (m_library == nullptr)
        {
            return;
        }
        void* symbol = ::dlsym(m_library, "snd_lib_error_set_handler");
        if (symbol != nullptr)
        {
            std::memcpy(&m_setHandler, &symbol, sizeof m_setHandler);
            m_setHandler(&IgnoreAlsaError);
        }
    }
    ~QuietAlsa()
    {
        if (m_setHandler != nullptr)
        {
            m_setHandler(nullptr); // ALSA's own handler again
        }
        if (m_library != nullptr)
        {
            ::dlclose(m_library);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* m_library = nullptr;
    SetAlsaErrorHandler m_setHandler = nullptr;
};
} // namespace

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

bool AudioDevice::Open()
{
    if (isOpen())
    {
        return true;
    }
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        ReportSilent();
        return false;
    }
    m_subsystemStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024; // ~21 ms: short enough that a volume change is heard at once
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts rate and format for us, so Mix always writes 48 kHz float.
    m_deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_deviceId == 0)
    {
        ReportSilent();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
        return false;
    }
    SDL_PauseAudioDevice(m_deviceId, 0);
    return true;
}

void AudioDevice::ReportSilent()
{
    // Once per device: a host that retries must not fill the log with the same news.
    if (!m_reportedSilent)
    {
        m_reportedSilent = true;
        Log::Info(std::string("AudioDevice - no sound output (") + SDL_GetError() + "), playing silently");
    }
}

void AudioDevice::Close()
{
    if (m_deviceId != 0)
    {
        SDL_CloseAudioDevice(m_deviceId); // waits for a running callback to return
        m_deviceId = 0;
    }
    if (m_subsystemStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
    }
}

void AudioDevice::Callback(void* userdata, std::uint8_t* stream, int lengthBytes)
{
    auto* device = static_cast<AudioDevice*>(userdata);
    const auto frames = static_cast<std::size_t>(lengthBytes) / (2 * sizeof(float));
    device->Mix(reinterpret_cast<float*>(stream), frames);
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
