#pragma once
// What the program as a whole offers the game: frame pacing settings and the request to quit.

namespace Engine
{

/// Application-level settings. The host reads them every frame.
class Application
{
public:
    /// Frames per second the host aims for; the value is reported back as set (at least 1).
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps < 1 ? 1 : fps; }
    /// 1: wait for the display's vertical blank (window only); 0: do not.
    static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count) { s_vSyncCount = count < 0 ? 0 : count; }
    /// Asks the host to end the program at the end of this frame (the game quits as a player would).
    static void Quit();
    /// True when running inside an authoring editor; never here.
    static bool isEditor() { return false; }

private:
    static inline int s_targetFrameRate = 60;
    static inline int s_vSyncCount = 1;
};

} // namespace Engine
