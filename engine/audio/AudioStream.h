#pragma once
// A sound made as it plays: the output asks it for the next samples, a buffer at a time, on the audio
// thread. Long or never-repeating sounds (the music, the sea) are streams, so nothing of them is made
// ahead and start-up pays nothing for them.
//
//   class Hum : public Engine::AudioStream
//   {
//       std::size_t Render(float* out, std::size_t frames) override { ...; return frames; }
//   };
//   device.PlayStream(std::make_shared<Hum>(), {.group = "Music"});

#include <cstddef>
#include <memory>

namespace Engine
{

/// A source of mono samples at AudioClip::kSampleRate, rendered in order, one buffer at a time.
class AudioStream
{
public:
    virtual ~AudioStream() = default;
    /// Writes the next `frames` samples (in [-1, 1]) to `out`, replacing its content; returns how many it
    /// wrote. Fewer than `frames` means the stream has ended (the rest of `out` is left as it was).
    /// Called on the audio thread, or by tests; never by two threads at once.
    virtual std::size_t Render(float* out, std::size_t frames) = 0;
};

/// A stream that callers share; null means "no stream".
using AudioStreamPtr = std::shared_ptr<AudioStream>;

} // namespace Engine
