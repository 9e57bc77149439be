#pragma once
// The sound bank's clips as one file, so that a launch can read back what an earlier one made instead of
// making it again. The file names what made it (a stamp: the program's build) and its clips, some or all
// of the bank's, in the bank's order (a launch that quit early keeps what it had made); reading it back
// checks all of that and a checksum of the whole, so a damaged, cut or foreign file, or one a different
// build wrote, reads as nothing and is made anew.
//
//   std::string bytes = Engine::EncodeSoundBankFile(stamp, {{"Door", doorClip}});
//   auto kept = Engine::DecodeSoundBankFile(bytes, stamp, names);   // empty: not usable

#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

/// A clip under the name the bank knows it by (which may differ from the clip's own name).
using KeptClip = std::pair<std::string, AudioClipPtr>;

/// The bytes of a file holding `clips` (none null), in order, made by `stamp`.
std::string EncodeSoundBankFile(std::string_view stamp, const std::vector<KeptClip>& clips);

/// The clips of `bytes` when it is a whole, unchanged file written by `stamp` whose clips are known by
/// `names`, each at most once and in the order of `names`, every sample finite; otherwise an empty list.
std::vector<KeptClip> DecodeSoundBankFile(std::string_view bytes, std::string_view stamp,
                                          const std::vector<std::string>& names);

} // namespace Engine
