#pragma once
// Script commands that work the screens as a player's finger and the device's keys would:
//
//   at 1.0 tap MainPanel/m_startBtn     # press and release at the centre of that canvas element
//   at 2.0 drag 540 400 540 1400 0.5    # a finger from (540, 400) to (540, 1400) over half a second
//   at 3.0 back                         # the device's back key (Escape in the window)
//
// A tap goes through the pointer routing like any finger, so whatever is drawn over the element (a
// blocker, another screen) takes it instead; the log says which element and handler took it. Screen
// pixels have their origin at the bottom left, as for 'touch'.

#include "engine/host/ScriptPlayer.h"

#include <functional>
#include <string>

namespace Engine
{

class Runtime;

/// The finger id a scripted drag uses.
inline constexpr int kScriptDragFinger = 1;
/// The finger id a scripted tap uses.
inline constexpr int kScriptTapFinger = 2;

/// Adds 'tap PATH', 'drag X0 Y0 X1 Y1 SECONDS' and 'back' to `player`. `runtime` gives the runtime the
/// lines act on when they run; `pressKey` presses a key the game cares about. Both must stay callable
/// while the player plays.
void AddScreenCommands(ScriptPlayer& player, std::function<Runtime&()> runtime,
                       std::function<void(const std::string& key)> pressKey);

} // namespace Engine
