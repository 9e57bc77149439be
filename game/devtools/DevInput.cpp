/*
 * Turns script commands and window keys into what a player does: pressing start, going back,
 * hiding the interface and moving the stick. Start and steering requests are only recorded in the
 * shared DevInput, and the scene's driver acts on them later. OnFrame holds a start request until
 * the menu can take it, and OnLateFrame writes the chosen stick to the boat during play. A request
 * made too early therefore waits instead of failing.
 */
#include "game/devtools/DevInput.h"

#include "engine/core/SceneObject.h"

#include "engine/runtime/Runtime.h"
#include "engine/host/Host.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/AutoplayBot.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/SidePopupsFlow.h"

#include <charconv>
#include <cmath>

namespace Orvane
{
namespace
{
// Accepts text only when the whole of it is one finite number: "0.5" passes, while "0.5x" stops
// early, an empty text gives an error status, and "inf" or "nan" parse but fail the finite test.
// std::from_chars ignores the locale and skips no leading spaces.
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

namespace
{
// The cast gives null both when no scene manager is current and when another kind of scene is, so
// callers must expect null.
MainSceneUIManager* SceneUI()
{
    auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager());
    return scene ? scene->UI() : nullptr;
}

/// The menu when it is up and takes taps, over a loaded level.
MainPanel* ReadyMenu()
{
    MainSceneUIManager* ui = SceneUI();
    GameManager* game = GameManager::Instance();
    auto* menu = ui ? dynamic_cast<MainPanel*>(ui->currentPanel()) : nullptr;
    // The order of the tests matters: a non-null menu proves that ui is non-null, and the short
    // circuit keeps the later calls from reaching a null game or menu. A single failed test means
    // "not yet", and OnFrame asks again next frame.
    if (!menu || !game || !game->level() || game->inLoading() || game->gameState() != GameState::InMenu ||
        !menu->CanClick() || ui->activePopup() != nullptr)
    {
        return nullptr;
    }
    if (SidePopupsFlow* flow = SidePopupsFlow::Current(); flow && flow->consentShown())
    {
        return nullptr; // the consent question comes first
    }
    return menu;
}
} // namespace

void DevInputDriver::OnFrame()
{
    DevInput& input = DevInput::Current();
    if (GameManager* game = GameManager::Instance(); game && LevelPlay::IsInPlay(game->gameState()))
    {
        // Dropping the request here keeps it from outliving the level. "autoplay on" sent
        // mid-level, for instance, also sets it, and a leftover request would press start as soon
        // as the menu was next ready.
        input.startRequested = false; // the level is already under way
    }
    if (input.startRequested)
    {
        // The same as the player's tap on the start button, once the menu takes it.
        if (MainPanel* menu = ReadyMenu())
        {
            // Cleared along with the click, so one request gives one press; while ReadyMenu
            // returns null the flag stays set and is tried again next frame.
            input.startRequested = false;
            menu->OnClickStartBtn();
        }
    }
}

void DevInputDriver::OnLateFrame()
{
    // After the in-level panel has passed on the on-screen stick: the script or the bot wins.
    GameManager* game = GameManager::Instance();
    if (!game)
    {
        return;
    }
    Level* level = game->level();
    DevInput& input = DevInput::Current();
    if (!level || !LevelPlay::IsInPlay(game->gameState()) || !input.ControlsBoat())
    {
        return;
    }
    if (Boat* boat = level->mainBoat.Get())
    {
        // The bot outranks a scripted stick. After "autoplay off" the last scripted stick steers
        // again if one was ever sent; otherwise ControlsBoat turns false and the on-screen stick
        // is left in charge.
        boat->SetDirection(input.autoplay ? input.bot.Steer(*level) : input.stick);
    }
}

SceneExtras DevToolsInScenes()
{
    // The driver lives in an object made with the scene, while the DevInput it reads outlasts that
    // scene, so a pending request carries over to the next scene's driver.
    return {[] { Engine::SceneObject::Create("DevInput")->Add<DevInputDriver>(); }};
}

void RegisterDevCommands(Engine::Host& host)
{
    // Confirm (Enter or Space in the window) presses the menu's start button; back is the device's
    // back key, which the scene's UI manager answers.
    host.OnKey("confirm", [] { DevInput::Current().startRequested = true; });
    host.OnKey("back",
               []
               {
                   // The consent question waits for its answer.
                   if (SidePopupsFlow* flow = SidePopupsFlow::Current(); flow && flow->consentShown())
                   {
                       return;
                   }
                   if (MainSceneUIManager* ui = SceneUI())
                   {
                       ui->Back();
                   }
               });
    host.OnKey("hideInterface",
               []
               {
                   if (SidePopupsFlow* flow = SidePopupsFlow::Current())
                   {
                       flow->ToggleInterface();
                   }
               });
    // hideui flips the interface switch; consent asks the consent question as on a first launch.
    host.RegisterCommand("hideui",
                         [](const Engine::ScriptCommand& command, std::string& error) -> Engine::ScriptAction
                         {
                             if (!command.args.empty())
                             {
                                 error = "'hideui' takes no arguments";
                                 return {};
                             }
                             return [](std::string& failure)
                             {
                                 SidePopupsFlow* flow = SidePopupsFlow::Current();
                                 if (!flow || !flow->ToggleInterface())
                                 {
                                     failure = "'hideui': the interface switch is off or not in this scene";
                                     return false;
                                 }
                                 return true;
                             };
                         });
    host.RegisterCommand("consent",
                         [](const Engine::ScriptCommand& command, std::string& error) -> Engine::ScriptAction
                         {
                             if (!command.args.empty())
                             {
                                 error = "'consent' takes no arguments";
                                 return {};
                             }
                             return [](std::string&)
                             {
                                 // Already answered: nothing to ask, as on any later launch.
                                 SidePopupsFlow::RequestConsent();
                                 return true;
                             };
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
                                 // Only sets the flag and reports success at once; the press
                                 // itself comes from OnFrame, perhaps many frames later, so
                                 // success does not mean that the level has started.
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
                                 // For example "1 1" has squared length 2 and becomes about (0.71,
                                 // 0.71), while "0.3 0.4" has 0.25 and is kept as given.
                                 stick = stick.Normalized();
                             }
                             // The stick is captured by value because the action runs after this
                             // parser has returned and its local is gone.
                             return [stick](std::string&)
                             {
                                 DevInput& input = DevInput::Current();
                                 input.stick = stick;
                                 // No command clears this again: "stick 0 0" holds a zero stick
                                 // rather than handing the boat back to the on-screen one.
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
                                     // Lets one command both start the level and play it; when a
                                     // level is already in play, OnFrame discards the request.
                                     input.startRequested = true;
                                 }
                                 return true;
                             };
                         });
}

} // namespace Orvane
