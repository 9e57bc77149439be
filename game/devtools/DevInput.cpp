#include "game/devtools/DevInput.h"

#include "engine/runtime/Runtime.h"
#include "engine/host/Host.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/AutoplayBot.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/input/StickPanel.h"

#include <charconv>
#include <cmath>

namespace Orvane
{
namespace
{
bool ParseFloat(const std::string& text, float& value)
{
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}
} // namespace

DevInput& DevInput::Current()
{
    return Engine::Runtime::CurrentExtension<DevInput>();
}

void DevInputDriver::OnFrame()
{
    GameManager* game = GameManager::Instance();
    if (!game)
    {
        return;
    }
    Level* level = game->level();
    DevInput& input = DevInput::Current();
    if (input.startRequested && level && !game->inLoading() && game->gameState() == GameState::InMenu)
    {
        input.startRequested = false;
        game->StartGame();
    }
    if (!level || game->gameState() != GameState::InGame || !input.ControlsBoat())
    {
        return;
    }
    if (Boat* boat = level->mainBoat.Get())
    {
        boat->SetDirection(input.autoplay ? input.bot.Steer(*level) : input.stick);
    }
}

void RegisterDevCommands(Engine::Host& host)
{
    // Until the menus exist: confirm does what a tap on the stick panel does; back asks the scene to
    // quit, as the device's back key does.
    host.OnKey("confirm",
               []
               {
                   if (StickPanel* panel = StickPanel::Instance())
                   {
                       panel->Confirm();
                   }
               });
    host.OnKey("back",
               []
               {
                   if (ASceneManager* scene = ApplicationManager::currentSceneManager())
                   {
                       scene->OnQuit();
                   }
               });
    // Each command's arguments are checked when the script loads; the action runs at its time.
    host.RegisterCommand("start",
                         [](const Engine::ScriptCommand& command, std::string& error) -> Engine::ScriptAction
                         {
                             if (!command.args.empty())
                             {
                                 error = "'start' takes no arguments";
                                 return {};
                             }
                             return [](std::string&)
                             {
                                 DevInput::Current().startRequested = true;
                                 return true;
                             };
                         });
    host.RegisterCommand("stick",
                         [](const Engine::ScriptCommand& command, std::string& error) -> Engine::ScriptAction
                         {
                             Engine::Vector2 stick;
                             if (command.args.size() != 2 || !ParseFloat(command.args[0], stick.x) ||
                                 !ParseFloat(command.args[1], stick.y))
                             {
                                 error = "'stick' takes two numbers, X and Y, between -1 and 1";
                                 return {};
                             }
                             // A real stick never leaves the unit disc.
                             if (stick.LengthSquared() > 1.0f)
                             {
                                 stick = stick.Normalized();
                             }
                             return [stick](std::string&)
                             {
                                 DevInput& input = DevInput::Current();
                                 input.stick = stick;
                                 input.stickScripted = true;
                                 return true;
                             };
                         });
    host.RegisterCommand("autoplay",
                         [](const Engine::ScriptCommand& command, std::string& error) -> Engine::ScriptAction
                         {
                             if (command.args.size() != 1 ||
                                 (command.args[0] != "on" && command.args[0] != "off"))
                             {
                                 error = "'autoplay' takes 'on' or 'off'";
                                 return {};
                             }
                             const bool on = command.args[0] == "on";
                             return [on](std::string&)
                             {
                                 DevInput& input = DevInput::Current();
                                 input.autoplay = on;
                                 if (on)
                                 {
                                     input.startRequested = true;
                                 }
                                 return true;
                             };
                         });
}

} // namespace Orvane
