#pragma once
// A component that plays clips through the sound output, scaled by its volume and by the mixer's
// "Master" and group ("Music" or "Sfx") gains.
//
//   auto* music = object->Add<Engine::AudioSource>();
//   music->m_clip = Engine::SoundBank::Get("Theme");
//   music->m_loop = true;
//   music->m_outputGroup = "Music";
//   music->Play();
//   source->PlayOnce(Engine::SoundBank::Get("Bell"));     // overlaps, ends by itself
//
// Disabling or destroying the source stops everything it plays.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine
{

/// Plays a main clip (Play/Stop) and any number of overlapping one-shots.
class AudioSource : public Component
{
public:
    /// The clip Play() starts.
    AudioClipPtr m_clip;
    /// When set, what Play() starts instead of m_clip: a stream made as it plays (music, ambience).
    AudioStreamPtr m_stream;
    /// Linear volume, 0 to 1; read by Play() and PlayOnce(), or changed live through SetVolume().
    float m_volume = 1.0f;
    /// Whether Play() loops the clip.
    bool m_loop = false;
    /// The mixer group that scales this source besides "Master".
    std::string m_outputGroup = "Sfx";

    /// (Re)starts m_stream from where it is, else m_clip from its beginning; nothing plays when both are
    /// null or the source is inactive.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once at m_volume × volumeScale, overlapping whatever plays; ignored when inactive.
    void PlayOnce(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Sets m_volume and applies it to the main clip if it plays, at once or over `rampSeconds`.
    void SetVolume(float volume, float rampSeconds = 0.0f);
    /// Sets the main clip's pitch as a rate (1 as made), at once or over `rampSeconds`; kept for the
    /// next Play().
    void SetPitch(float pitch, float rampSeconds = 0.0f);
    /// The pitch last set.
    float pitch() const { return m_pitch; }
    /// True while the main clip or a one-shot of this source plays.
    bool isPlaying() const;

    /// The device this source plays through (the game's output unless a test set another).
    void SetDevice(AudioDevice* device) { m_device = device; }

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioDevice& device() const { return m_device ? *m_device : AudioDevice::Main(); }

    AudioDevice* m_device = nullptr;
    VoiceId m_mainVoice = 0;
    float m_pitch = 1.0f;
    std::vector<VoiceId> m_oneShots;
};

} // namespace Engine
