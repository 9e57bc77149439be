#include "game/devtools/DevInput.h"

#include "engine/host/Host.h"
#include "engine/platform/Input.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/AutoplayBot.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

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

void DevInputDriver::Update()
{
    GameManager* game = GameManager::Instance();
    if (!game)
    {
        return;
    }
    // A desktop player steers with the arrow keys or WASD; the first push starts the level.
    Engine::Vector2 keys{Engine::Input::GetAxis("Horizontal"), Engine::Input::GetAxis("Vertical")};
    const bool steering = keys.sqrMagnitude() > 0.0f;
    if (steering)
    {
        DevInput::startRequested = true;
    }
    Level* level = game->level();
    if (DevInput::startRequested && level && !game->inLoading() && game->gameState() == GameState::InMenu)
    {
        DevInput::startRequested = false;
        game->StartGame();
    }
    if (!level || game->gameState() != GameState::InGame)
    {
        return;
    }
    if (Boat* boat = level->mainBoat.Get())
    {
        const Engine::Vector2 stick = steering ? (keys.sqrMagnitude() > 1.0f ? keys.normalized() : keys) : DevInput::stick;
        boat->SetDirection(DevInput::autoplay ? AutoplayBot::Steer(*level) : stick);
    }
}

void RegisterDevCommands(Engine::Host& host)
{
    // Until the menus exist: confirm starts the level, and after its end loads the next one (or the
    // same one again after a loss); back asks the scene to quit, as the device's back key does.
    host.OnKey("confirm", [] {
        GameManager* game = GameManager::Instance();
        if (!game)
        {
            return;
        }
        if (game->gameState() == GameState::EndGame)
        {
            game->SetTargetLevelAndLoadLevel();
            game->SetGameState(GameState::InMenu);
        }
        else if (game->gameState() == GameState::InMenu)
        {
            DevInput::startRequested = true;
        }
    });
    host.OnKey("back", [] {
        if (ASceneManager* scene = ApplicationManager::currentSceneManager())
        {
            scene->OnQuit();
        }
    });
    host.RegisterCommand("start", [](const Engine::ScriptCommand& command, std::string& error) {
        if (!command.args.empty())
        {
            error = "'start' takes no arguments";
            return false;
        }
        DevInput::startRequested = true;
        return true;
    });
    host.RegisterCommand("stick", [](const Engine::ScriptCommand& command, std::string& error) {
        Engine::Vector2 stick;
        if (command.args.size() != 2 || !ParseFloat(command.args[0], stick.x) || !ParseFloat(command.args[1], stick.y))
        {
            error = "'stick' takes two numbers, X and Y, between -1 and 1";
            return false;
        }
        // A real stick never leaves the unit disc.
        DevInput::stick = stick.sqrMagnitude() > 1.0f ? stick.normalized() : stick;
        return true;
    });
    host.RegisterCommand("autoplay", [](const Engine::ScriptCommand& command, std::string& error) {
        if (command.args.size() != 1 || (command.args[0] != "on" && command.args[0] != "off"))
        {
            error = "'autoplay' takes 'on' or 'off'";
            return false;
        }
        DevInput::autoplay = command.args[0] == "on";
        if (DevInput::autoplay)
        {
            DevInput::startRequested = true;
        }
        return true;
    });
}

} // namespace Orvane
