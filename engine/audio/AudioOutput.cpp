// The device's sound output on the desktop: SDL2 pulls the mix from its audio thread.

#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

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

} // namespace Engine
