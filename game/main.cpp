// The game program: the engine's host running the game's scenes.

#include "engine/host/Host.h"
#include "game/devtools/StateDump.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv)
{
    Engine::Host host;
    Orvane::RegisterGameDumpSections(host);
    return host.Run(
        argc, argv,
        [](Engine::Runtime& runtime, const Engine::HostOptions&) {
            Orvane::RegisterScenes(runtime, Orvane::LoadGameContent());
        },
        "InitScene");
}
