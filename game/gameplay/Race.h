#pragma once
// Race levels: a rival rescue boat, flown by the same pilot as the autoplay bot but with a handicap,
// competes for the same survivors and brings them to the home boat. Each survivor landing on the home
// boat scores one for the boat that delivered it. When the home boat fills, the player wins only with
// more survivors delivered than the rival; a tie or a rival lead loses the level ("the rival won").
//
// The rival never ends the level for the player: nothing listens to its boat's onBoatFull, the
// out-of-the-water rule is the player's boat's only, it carries no hull sensor (mines do not go off
// against it), it cannot sink (a sunk rival would take its survivors down and could leave the home
// boat unfillable), and coins, keys and barrels are the player's alone.

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/BoatPilot.h"

namespace Orvane
{

class Boat;
class CollectDummy;
class Level;

/// How much the rival is held back, set per level (the level file's "race": {"handicap": {...}}).
struct RaceHandicap
{
    /// Its push strength as a share of the player's boat's.
    float speedFactor = 0.8f;
    /// Seconds its stick takes to follow what its pilot wants (a lag, not a pause).
    float reactionSeconds = 0.35f;
    /// Share of its seats it fills before heading home.
    float greed = 0.5f;
    /// Seconds after the start before it sets off.
    float startDelaySeconds = 1.5f;
};

/// A race as the level file lays it out.
struct RaceSettings
{
    /// Where the rival starts, [x, z], and its heading in degrees.
    Engine::Vector3 rivalPosition{4.0f, 0.0f, -10.0f};
    float rivalHeading = 0.0f;
    /// The rival's hull colour.
    Engine::Color hullColor{1.0f, 0.435f, 0.369f, 1.0f};
    RaceHandicap handicap;
};

/// Steers the rival's boat while the level is played.
class RivalBoat : public Engine::Component
{
public:
    Engine::Ref<Boat> m_boat;
    RaceHandicap m_handicap;

    const BoatPilot& pilot() const { return m_pilot; }
    /// The stick it holds now.
    Engine::Vector2 stick() const { return m_stick; }

protected:
    void OnFrame() override;

private:
    BoatPilot m_pilot;
    Engine::Vector2 m_stick = Engine::Vector2::Zero();
    /// Game seconds of play so far (for the start delay).
    float m_playedSeconds = 0.0f;
};

/// On a race level's root, beside its Level: keeps the score of both sides.
class Race : public Engine::Component
{
public:
    /// Raised when a side scores: (true for the player, the increment). The current runtime's event.
    static Engine::Event<bool, int>& onScoreChanged();
    /// The race of `level`, or nullptr when it is not a race.
    static Race* Of(const Level* level);

    Engine::Ref<Boat> m_rivalBoat;
    Engine::Ref<RivalBoat> m_rival;

    int playerScore() const { return m_playerScore; }
    int rivalScore() const { return m_rivalScore; }
    /// The player has delivered more survivors than the rival.
    bool PlayerLeads() const { return m_playerScore > m_rivalScore; }
    /// The level ended with the home boat full and the player not ahead.
    bool rivalWon() const { return m_rivalWon; }
    void SetRivalWon() { m_rivalWon = true; }
    /// A survivor landed on the home boat: one for whoever brought it.
    void OnHomeBoatLanding(CollectDummy* dummy);

protected:
    void OnStart() override;

private:
    int m_playerScore = 0;
    int m_rivalScore = 0;
    bool m_rivalWon = false;
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
