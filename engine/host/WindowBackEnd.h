#pragma once
// Frames in the game's window, timed by the wall clock and paced by vertical sync (or a wait where the
// display has none); the player's keyboard, mouse, touches and gamepad; a focus loss pauses the game
// as a scripted pause does. Script times are wall-clock seconds since the start.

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
