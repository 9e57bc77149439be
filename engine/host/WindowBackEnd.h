#pragma once
// Frames in the game's window, timed by the wall clock and paced by vertical sync (or a wait where the
// display has none); the player's keyboard, mouse, touches and gamepad; a focus loss pauses the game
// as a scripted pause does. Script times and --seconds count the time given to the game, frame by frame
// (the wall clock, at most a tenth of a second a frame), so a slow frame delays a script line with it.

#include "engine/host/HostBackEnd.h"

namespace Engine
{

/// The window back end.
class WindowBackEnd final : public HostBackEnd
{
public:
    bool Run(HostLoop& loop, std::string& error) override;
    void Close() override;

private:
    bool m_audioOpen = false;
};

} // namespace Engine
