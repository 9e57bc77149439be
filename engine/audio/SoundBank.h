#pragma once
// Sounds by name: the program registers a maker for each of its clips at start-up, and whoever plays
// one asks for it by name. A clip is made on its first request and then shared, or ahead of time by a
// background thread (PrepareInBackground), so that start-up does not wait for the synthesis: Ready
// answers at once with the clip or nothing yet, Get waits for a clip the thread is making.
//
// Making the clips costs more than the rest of a launch: with KeepMadeClipsIn the background thread
// writes what it made to a file, and the next launch reads them back from it instead (SoundBankFile.h
// says what makes a file unusable; such a file is made anew and replaced, never trusted).
//
//   Engine::SoundBank::Register("Door", [] { return MakeDoorCreak(); });
//   source->PlayOnce(Engine::SoundBank::Get("Door"));

#include "engine/audio/AudioClip.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

/// Process-wide registry of clip makers; safe to use from any thread.
class SoundBank
{
public:
    /// Makes one clip; called at most once per registration.
    using Maker = std::function<AudioClipPtr()>;

    /// Registers `make` under `name`, replacing a maker of that name and forgetting its clip.
    static void Register(const std::string& name, Maker make);
    /// The clip called `name`, made now when this is its first request; nullptr for an unknown name
    /// (AudioSource plays nothing for a null clip).
    static AudioClipPtr Get(const std::string& name);
    /// The clip called `name` if it is made already, else nullptr; never makes it nor waits.
    static AudioClipPtr Ready(const std::string& name);
    /// Starts one background thread that makes every registered clip not yet made, in registration
    /// order; a second call while it runs does nothing. The thread is joined at exit (it stops between
    /// clips) or by WaitForPrepared.
    static void PrepareInBackground();
    /// From now on the background thread reads the clips from `path` when that file holds every
    /// registered clip, written under the same `stamp` (what identifies the makers, as the program's
    /// build does), and else makes them and writes the file (atomically) once all are made. An empty
    /// path or stamp keeps nothing. Call it before PrepareInBackground.
    static void KeepMadeClipsIn(std::string path, std::string stamp);
    /// Waits until the background thread, if any, has made its clips and ended.
    static void WaitForPrepared();
    /// True when a maker is registered under `name`.
    static bool Has(const std::string& name);
    /// Every registered name, in the order first registered.
    static std::vector<std::string> Names();
};

} // namespace Engine
