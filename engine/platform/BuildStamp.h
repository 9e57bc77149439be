#pragma once
// What tells one build of the program from another, for files that only the same build may read back
// (the sound bank's kept clips): the build id the linker writes into the program, as hex.
//
//   Engine::SoundBank::KeepMadeClipsIn(path, Engine::ProgramBuildStamp());

#include <string>

namespace Engine
{

/// The running program's build id in hex ("" where the program carries none: then nothing is kept).
/// Read once; any thread.
const std::string& ProgramBuildStamp();

} // namespace Engine
