#pragma once
// Holding the game still after the application comes back to the foreground, until the player says to
// go on. While held, the host still runs frames, so what the game shows (a "paused" veil, say) is laid
// out, drawn and takes taps, but every frame lasts no time at all: game time, real frame time, physics,
// tweens and timed waits all stand still. The first key the player presses goes to the holder instead of
// its usual use. One hold per runtime (with none alive, one process-wide).
//
//   Engine::FrameHold::Hold([this] { Resume(); });    // on the way to the background
//   ...
//   Engine::FrameHold::Release();                     // the player tapped: play on

#include <functional>

namespace Engine
{

/// Whether the current runtime's frames are held still, and who hears the keys meanwhile.
class FrameHold
{
public:
    /// Holds the frames from now on; `onKey` (may be empty) is called, instead of the key's own use, for
    /// each key pressed while held. Holding again replaces `onKey`.
    static void Hold(std::function<void()> onKey);
    /// Lets the frames run again; safe when not held.
    static void Release();
    /// True while held.
    static bool IsHeld();
    /// For the host: a key was pressed. True when the hold took it (the key must do nothing else).
    static bool TakeKey();
};

} // namespace Engine
