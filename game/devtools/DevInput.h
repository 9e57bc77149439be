#pragma once
// Input for headless play: the scripts' "start" (the menu's start button, pressed once the menu takes
// it), "stick X Y" and "autoplay on|off", and the autoplay bot. Once a script has set the stick, or the
// bot plays, the driver passes that stick to the player's boat every frame while the level is being
// played, in place of the on-screen stick.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/devtools/AutoplayBot.h"
#include "game/scenes/Scenes.h"

namespace Engine
{
class Host;
}

namespace Orvane
{

/// What the scripts and the command line asked for, one set per runtime; read by the driver.
struct DevInput
{
    /// The current runtime's (Engine::Runtime::CurrentExtension); with no runtime alive, one set for
    /// the whole process.
    static DevInput& Current();

    bool startRequested = false;
    Engine::Vector2 stick = Engine::Vector2::Zero();
    /// True once a script sent "stick": from then on the script steers, not the on-screen stick.
    bool stickScripted = false;
    bool autoplay = false;
    /// The bot that steers while autoplay is on; it lives as long as the runtime, across scene loads.
    AutoplayBot bot;
    /// True when the scripts or the bot steer the boat.
    bool ControlsBoat() const { return autoplay || stickScripted; }
};

/// Scene component of the main scene (a developer tool).
class DevInputDriver : public Engine::Component
{
protected:
    void OnFrame() override;
    void OnLateFrame() override;
};

/// What the developer tools add to the game's scenes: the driver that hands the scripts' and the bot's
/// stick to the boat. Pass it to RegisterScenes.
SceneExtras DevToolsInScenes();

/// Adds "start", "stick" and "autoplay" to the host's script commands, and the window's "confirm"
/// (the start button) and "back" (the device back key) keys.
void RegisterDevCommands(Engine::Host& host);

} // namespace Orvane
