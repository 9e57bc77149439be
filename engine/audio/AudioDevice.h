#pragma once
// The sound output: a list of playing voices mixed into interleaved stereo float frames. Open() hands
// the mixing to an SDL2 audio callback; when no output exists (no sound card, a dummy or missing
// driver, headless runs that never open it) the game simply stays silent. Tests call Mix() directly.
//
//   Engine::AudioDevice::Main().Open();                       // once, by the window host
//   auto id = Engine::AudioDevice::Main().PlayVoice(clip, {.volume = 0.8f, .group = "Sfx"});
//   Engine::AudioDevice::Main().StopVoice(id);
//
// Every voice is scaled by its volume, the mixer's "Master" gain and the gain of its group ("Music" or
// "Sfx"). The gains are read once at the start of each mix buffer. A voice plays a clip (at a pitch
// that may change as it plays, as an engine's note follows its speed) or a stream made as it plays
// (AudioStream.h). The sum goes through the master limiter, so the output stays below full scale
// however many loud voices meet. Thread-safe: voices are changed on the main thread while the audio
// thread mixes.
//
// Every clip started is also written to a short record (its name, group and frame), whether or not an
// output pulls the mix: tests and the state dump read what the game played from it, headless too.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MasterLimiter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Engine
{

class AudioMixer;

/// How a voice plays.
struct VoiceSettings
{
    float volume = 1.0f;
    bool loop = false;
    /// The mixer parameter that scales this voice besides "Master".
    std::string group = "Sfx";
};

/// Identifies a voice; 0 is never a voice.
using VoiceId = std::uint64_t;

/// One clip started, as the record keeps it.
struct PlayedSound
{
    std::string name;      ///< the clip's name
    std::string group;     ///< its mixer group
    long long frame = 0;   ///< Time::frameIndex() when started
    double realtime = 0.0; ///< Time::realSecondsSinceLaunch() when started
};

/// Mixes voices to stereo; the game's output is Main().
class AudioDevice
{
public:
    /// Voices that play at once; a new voice beyond this replaces the oldest one-shot.
    static constexpr std::size_t kMaxVoices = 32;
    /// Clips the record keeps, the latest ones; a session starts a few hundred, and the state dump
    /// lists them all.
    static constexpr std::size_t kRecordCapacity = 128;

    /// The output the game's audio sources play through.
    static AudioDevice& Main();

    /// A device in no-device mode that reads `mixer` (the game's mixer by default).
    explicit AudioDevice(AudioMixer* mixer = nullptr);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens SDL2 output at 48 kHz stereo float. On failure stays in no-device mode and returns false,
    /// never fatal; the first failure logs one info line. Calling it while open returns true.
    bool Open();
    /// Closes the output (voices are kept); safe when not open.
    void Close();
    /// True while an SDL device pulls the mix.
    bool isOpen() const { return m_deviceId != 0; }

    /// Starts a voice; returns 0 (nothing plays) for a null or empty clip. With kMaxVoices playing,
    /// the oldest one-shot (or, when all loop, the oldest voice) is stopped to make room.
    VoiceId PlayVoice(const AudioClipPtr& clip, const VoiceSettings& settings);
    /// Stops a voice and frees it; unknown or ended ids are ignored.
    void StopVoice(VoiceId id);
    /// Starts a voice that plays `stream` until it ends or is stopped (VoiceSettings::loop is not
    /// used); returns 0 for a null stream. The stream is rendered on the audio thread from then on.
    VoiceId PlayStream(const AudioStreamPtr& stream, const VoiceSettings& settings);
    /// Changes a playing voice's volume: at once from the next mix buffer, or over `rampSeconds` of
    /// output in a straight line from where it is (for levels that follow the game, without zipper noise).
    void SetVoiceVolume(VoiceId id, float volume, float rampSeconds = 0.0f);
    /// Changes a playing clip voice's pitch as a rate (1 as made, 2 an octave up; clamped to 1/8..8),
    /// at once or over `rampSeconds` of output; streams keep their own pitch.
    void SetVoicePitch(VoiceId id, float pitch, float rampSeconds = 0.0f);
    /// Holds the whole output (true) or lets it go on (false): while held the mix is silence and no
    /// voice advances, so the music goes on from where it stopped. Voices may still be started.
    void SetPaused(bool paused);
    /// True while SetPaused(true) holds the output.
    bool isPaused() const;
    /// True while the voice plays (a one-shot stops at its clip's end).
    bool IsVoicePlaying(VoiceId id) const;
    /// Stops every voice.
    void StopAll();
    /// Number of voices playing.
    std::size_t VoiceCount() const;

    /// The clips started, oldest first (the latest kRecordCapacity).
    std::vector<PlayedSound> Played() const;
    /// Clips started since construction or the last ClearPlayed, dropped ones included.
    std::size_t PlayedCount() const;
    /// Empties the record.
    void ClearPlayed();

    /// Writes `frames` interleaved stereo frames (2 × frames floats) of the mix to `out`, replacing its
    /// content, and advances the voices. The SDL callback calls it; tests call it directly.
    void Mix(float* out, std::size_t frames);

private:
    /// A value that moves in a straight line to its target over a number of output frames.
    struct Ramp
    {
        float value = 1.0f;
        float target = 1.0f;
        std::size_t framesLeft = 0;
        void Set(float to, float seconds);
        /// The value for this frame, then one step on.
        float Next();
    };
    struct Voice
    {
        VoiceId id = 0;
        AudioClipPtr clip;
        AudioStreamPtr stream;
        double position = 0.0; ///< in clip frames; whole while the pitch stays 1
        bool ended = false;
        VoiceSettings settings;
        Ramp volume;
        Ramp pitch;
    };

    VoiceId AddVoice(Voice voice);
    /// Adds `frames` frames of `voice` at `gain` (times its own volume) to `out`; marks it ended at the end
    /// of a one-shot or a stream.
    void MixClip(Voice& voice, float gain, float* out, std::size_t frames);
    void MixStream(Voice& voice, float gain, float* out, std::size_t frames);

    static void Callback(void* userdata, std::uint8_t* stream, int lengthBytes);
    void ReportSilent();

    AudioMixer* m_mixer;
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
    std::uint32_t m_deviceId = 0;
    bool m_subsystemStarted = false;
    bool m_reportedSilent = false;
    bool m_paused = false;
    MasterLimiter m_limiter;
    std::vector<float> m_streamScratch;
    std::deque<PlayedSound> m_played;
    std::size_t m_playedCount = 0;
};

} // namespace Engine
