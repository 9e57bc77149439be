#pragma once
// The game's state machine and level flow. This header holds the level events the rest of the game
// listens to; the level flow itself is built on them.

#include "engine/event/Event.h"
#include "game/app/Singleton.h"

namespace Orvane
{

/// One per main scene; reached through Instance().
class GameManager : public Singleton<GameManager>
{
public:
    /// Raised on the third frame of a level load, when the new level is in place.
    static inline Engine::Event<> onLevelLoaded;
    /// Raised by StartGame.
    static inline Engine::Event<> onLevelStart;
    /// Raised by Revive.
    static inline Engine::Event<> onRevive;
    /// Raised once per level end: true for a win.
    static inline Engine::Event<bool> onLevelEnd;
};

} // namespace Orvane
