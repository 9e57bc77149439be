#pragma once
// What the program as a whole offers the game: frame pacing settings and the request to quit.

namespace Engine
{

/// The frame pacing of one runtime (Runtime::Extension<FramePacing>()).
struct FramePacing
{
    int targetFrameRate = 60;
    int vSyncCount = 1;
};

/// Application-level settings of the current runtime (with none alive, of one process-wide set). The
/// host reads them every frame.
class Application
{
public:
    /// Frames per second the host aims for; the value is reported back as set (at least 1).
    static int targetFrameRate() { return Pacing().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Pacing().targetFrameRate = fps < 1 ? 1 : fps; }
    /// 1: wait for the display's vertical blank (window only); 0: do not.
    static int vSyncCount() { return Pacing().vSyncCount; }
    static void SetVSyncCount(int count) { Pacing().vSyncCount = count < 0 ? 0 : count; }
    /// Asks the host to end the program at the end of this frame (the game quits as a player would).
    static void Quit();
    /// True when running inside an authoring editor; never here.
    static bool isEditor() { return false; }

private:
    static FramePacing& Pacing();
};

} // namespace Engine
