// The device's sound output in a web page: Web Audio pulls the mix on the page's thread. Browsers
// let a page's sound start only after a player's gesture, so the host opens it on the first touch.

#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <cstdint>

namespace Engine
{
namespace
{
constexpr int kBufferFrames = 1024; // ~21 ms at 48 kHz

// Starts a Web Audio context whose processor asks `mix` for each buffer; false where the browser has
// no Web Audio. The context is kept on Module so that Close can end it.
EM_JS(int, StartWebAudio, (int sampleRate, int frames, void* device, float* buffer), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    try
    {
        var context = new Context({sampleRate : sampleRate});
        var node = context.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = function(event)
        {
            _orvane_web_audio_mix(device, buffer, frames);
            var left = event.outputBuffer.getChannelData(0);
            var right = event.outputBuffer.getChannelData(1);
            var base = buffer >> 2;
            for (var i = 0; i < frames; i++)
            {
                left[i] = HEAPF32[base + 2 * i];
                right[i] = HEAPF32[base + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        if (context.state == "suspended")
            context.resume();
        Module["orvaneAudio"] = {context : context, node : node};
        return 1;
    }
    catch (e)
    {
        return 0;
    }
});

EM_JS(void, StopWebAudio, (), {
    var audio = Module["orvaneAudio"];
    if (audio)
    {
        audio.node.disconnect();
        audio.context.close();
        Module["orvaneAudio"] = null;
    }
});

float s_buffer[kBufferFrames * 2];
} // namespace

bool AudioDevice::Open()
{
    if (isOpen())
    {
        return true;
    }
    if (StartWebAudio(AudioClip::kSampleRate, kBufferFrames, this, s_buffer) == 0)
    {
        ReportSilent();
        return false;
    }
    m_deviceId = 1;
    return true;
}

void AudioDevice::ReportSilent()
{
    if (!m_reportedSilent)
    {
        m_reportedSilent = true;
        Log::Info("AudioDevice - no Web Audio in this browser, playing silently");
    }
}

void AudioDevice::Close()
{
    if (m_deviceId != 0)
    {
        StopWebAudio();
        m_deviceId = 0;
    }
}

void AudioDevice::Callback(void* userdata, std::uint8_t* stream, int lengthBytes)
{
    auto* device = static_cast<AudioDevice*>(userdata);
    device->Mix(reinterpret_cast<float*>(stream),
                static_cast<std::size_t>(lengthBytes) / (2 * sizeof(float)));
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void orvane_web_audio_mix(void* device, float* buffer, int frames)
{
    static_cast<Engine::AudioDevice*>(device)->Mix(buffer, static_cast<std::size_t>(frames));
}
