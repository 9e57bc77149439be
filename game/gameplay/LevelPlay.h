#pragma once
// What happens during play that the in-level panel shows: survivors taken aboard the player's boat
// (a fever step), the home boat's load (the level's progress), the finisher starting, and fever
// starting or ending. Each is the current runtime's event.
//
//   m_subscriptions.Listen<&GamePanel::UpdateFeverGauge>(LevelPlay::onSurvivorBoarded(), this);
//   LevelPlay::onFeverStatusChange().Raise(true);   // the fever gauge, when it fills

#include "engine/event/Event.h"
#include "game/gameplay/GameManager.h"

namespace Orvane::LevelPlay
{

/// Raised by the live level when a survivor lands on the player's boat while the level is played.
Engine::Event<>& onSurvivorBoarded();
/// Raised by the live level with (survivors on the home boat, its capacity) each time one lands there,
/// whoever brought it.
Engine::Event<int, int>& onHomeBoatLoaded();
/// Raised by the live level when it enters its finisher.
Engine::Event<>& onFinisherStarted();
/// Raised with true when fever starts and false when it ends (the fever gauge raises it).
Engine::Event<bool>& onFeverStatusChange();

/// True in the states where the level is played: steering, pickups and timers run (InGame, InFinisher).
constexpr bool IsInPlay(GameState state)
{
    return state == GameState::InGame || state == GameState::InFinisher;
}
/// The game manager's state is one of play.
bool IsInPlay();

} // namespace Orvane::LevelPlay
