#pragma once
// The signals that ask the program to stop (SIGINT, SIGTERM, SIGHUP): the first one only raises a
// flag, which the host's loops read so the run quits as a player quitting would (the quit save, the
// state dump); a second one, while that is under way, ends the process at once. SIGXFSZ is ignored, so
// a write past the file-size limit fails with an error the writer reports instead of killing the game.
//
//   StopSignals::Install();
//   while (!StopSignals::Received()) { runtime.Frame(dt); }

namespace Engine
{

/// The stop-signal flag and its handlers (process-wide).
namespace StopSignals
{
/// Installs the handlers and ignores SIGXFSZ. Safe to call more than once.
void Install();
/// The number of the first stop signal received, or 0.
int Received();
} // namespace StopSignals

} // namespace Engine
