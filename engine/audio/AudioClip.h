#pragma once
// A sound as a buffer of mono float samples at the output rate. Clips are shared, immutable once made:
// the audio thread keeps a playing clip alive through its shared pointer.
//
//   auto clip = Engine::AudioClip::Make("Click", std::move(samples));
//   source->PlayOnce(clip);

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/// A mono sample buffer at AudioClip::kSampleRate.
class AudioClip
{
public:
    /// The rate every clip and the output use, in frames per second.
    static constexpr int kSampleRate = 48000;

    /// Makes a shared clip from samples in [-1, 1].
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples);

    /// The clip's name (for logs and dumps).
    const std::string& name() const { return m_name; }
    /// The samples, one per frame.
    const std::vector<float>& samples() const { return m_samples; }
    /// Number of frames.
    std::size_t sampleCount() const { return m_samples.size(); }
    /// Length in seconds.
    double lengthSeconds() const { return static_cast<double>(m_samples.size()) / kSampleRate; }

private:
    std::string m_name;
    std::vector<float> m_samples;
};

/// A clip that callers share; null means "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
