#pragma once
// Input for headless play: the scripts' "start", "stick X Y" and "autoplay on|off", and the autoplay
// bot. The driver passes the stick (or the bot's stick) to the player's boat every frame while the
// level is being played, as the game panel does with the on-screen stick.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine
{
class Host;
}

namespace Orvane
{

/// What the scripts and the command line asked for; read by the driver.
struct DevInput
{
    static inline bool startRequested = false;
    static inline Engine::Vector2 stick = Engine::Vector2::Zero();
    static inline bool autoplay = false;
};

/// Scene component of the main scene (a developer tool).
class DevInputDriver : public Engine::Component
{
protected:
    void Update() override;
};

/// Adds "start", "stick" and "autoplay" to the host's script commands.
void RegisterDevCommands(Engine::Host& host);

} // namespace Orvane
