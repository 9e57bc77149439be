// The game program: the engine's host running the game's scenes.

#include "engine/host/Host.h"
#include "game/art/GameArt.h"
#include "game/devtools/DevInput.h"
#include "game/devtools/StateDump.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv)
{
    // First, so that the help text, the window's title and the data folder are the game's own.
    Orvane::RegisterGameArt();
    Engine::Host host;
    bool autoplay = false;
    host.AddFlag("--autoplay", "A bot plays: it collects survivors and brings them home", &autoplay);
    Orvane::RegisterGameDumpSections(host);
    Orvane::RegisterDevCommands(host);
    return host.Run(
        argc, argv,
        [&autoplay](Engine::Runtime& runtime, const Engine::HostOptions&)
        {
            Orvane::KeepGameSoundsBetweenLaunches();
            Orvane::DevInput::Current().autoplay = autoplay;
            Orvane::DevInput::Current().startRequested = autoplay;
            Orvane::RegisterScenes(runtime, Orvane::LoadGameContent(), Orvane::DevToolsInScenes());
        },
        "InitScene");
}
