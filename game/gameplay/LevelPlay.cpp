/*
 * Hands out the play events from a set held by the current runtime, so code raising an event and
 * code listening for it meet only under the same runtime.
 */
#include "game/gameplay/LevelPlay.h"

#include "engine/runtime/Runtime.h"

namespace Orvane::LevelPlay
{
namespace
{
/// The play events, one set per runtime.
struct LevelPlayEvents
{
    Engine::Event<> onSurvivorBoarded;
    Engine::Event<int, int> onHomeBoatLoaded;
    Engine::Event<> onFinisherStarted;
    Engine::Event<bool> onFeverStatusChange;
};

LevelPlayEvents& Events()
{
    // Asked for anew on each call, not cached, so a change of current runtime is followed.
    return Engine::Runtime::CurrentExtension<LevelPlayEvents>();
}
} // namespace

Engine::Event<>& onSurvivorBoarded()
{
    return Events().onSurvivorBoarded;
}

Engine::Event<int, int>& onHomeBoatLoaded()
{
    return Events().onHomeBoatLoaded;
}

Engine::Event<>& onFinisherStarted()
{
    return Events().onFinisherStarted;
}

Engine::Event<bool>& onFeverStatusChange()
{
    return Events().onFeverStatusChange;
}

bool IsInPlay()
{
    const GameManager* game = GameManager::Instance();
    // No manager counts as not in play; the argument picks the constexpr overload, so this does
    // not recurse.
    return game && IsInPlay(game->gameState());
}

} // namespace Orvane::LevelPlay
