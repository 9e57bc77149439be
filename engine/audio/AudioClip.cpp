/*
 * Fills the clip while it is still mutable, then hands it out as pointer-to-const, moving the
 * samples in.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine
{

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples)
{
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_samples = std::move(samples);
    return clip;
}

} // namespace Engine
