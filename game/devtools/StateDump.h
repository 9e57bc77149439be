#pragma once
// The game's members of the state dump: the saved record exactly as saved, the application's clock
// and the settings as the game sees them, and the screens with what their canvases show.

namespace Engine
{
class Host;
}

namespace Orvane
{

/// Adds the "ui", "game", "application" and "saved" members to the host's state dump.
void RegisterGameDumpSections(Engine::Host& host);

} // namespace Orvane
