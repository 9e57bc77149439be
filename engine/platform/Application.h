#pragma once
// What the program as a whole offers the game: who the program is, frame pacing settings and the
// request to quit.
//
//   Engine::Application::SetIdentity({.name = "Crates", .description = "Crates: stack them high.",
//                                     .dataFolderName = "crates", .dataFileNames = {"crates.sav"}});
//   // before Host::Run

#include <string>
#include <utility>
#include <vector>

namespace Engine
{

/// Who the program is, as the program tells the engine before the host starts.
struct ProgramIdentity
{
    /// The window's title.
    std::string name = "Game";
    /// The first line of the command line's help.
    std::string description;
    /// The data folder's own name under the user's data home (DataFolder); one plain file name.
    std::string dataFolderName = "game";
    /// The files the program keeps in its data folder besides the engine's own (the preferences, the
    /// sandbox store): a run does not start while one of them is there but is not a regular file.
    std::vector<std::string> dataFileNames;
};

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
    /// The program's identity; the defaults until SetIdentity is called.
    static const ProgramIdentity& identity() { return s_identity; }
    /// Replaces the identity; main thread, before the host runs (the window and the data folder read it).
    static void SetIdentity(ProgramIdentity identity) { s_identity = std::move(identity); }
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
    static inline ProgramIdentity s_identity;
    static FramePacing& Pacing();
};

} // namespace Engine
