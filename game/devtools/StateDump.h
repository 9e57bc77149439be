#pragma once
// The game's members of the state dump: the saved record exactly as saved, the application's clock
// and the settings as the game sees them.

namespace Engine
{
class Host;
}

namespace Orvane
{

/// Adds the "saved" and "application" members to the host's state dump.
void RegisterGameDumpSections(Engine::Host& host);

} // namespace Orvane
