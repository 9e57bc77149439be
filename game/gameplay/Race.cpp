/*
 * Drives the rival boat frame by frame and turns landings on the home boat into points. The
 * pilot's wish is smoothed into a held stick, which is then passed to the boat. Scoring runs
 * separately: the home boat's onCharacterAdded leads to a comparison of the delivering boat with
 * the two racers, then to a score event.
 */
#include "game/gameplay/Race.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"

#include <algorithm>

namespace Orvane
{
namespace
{
/// The race's events, one set per runtime.
struct RaceEvents
{
    Engine::Event<bool, int> onScoreChanged;
};
} // namespace

void RivalBoat::OnFrame()
{
    Boat* boat = m_boat.Get();
    const GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    if (!boat)
    {
        return;
    }
    if (!level || !LevelPlay::IsInPlay(game->gameState()))
    {
        // Between plays (menu, end of the level, the lose popup) the rival lets go of its stick; the
        // player's finisher is still play, and the rival races on through it.
        m_stick = Engine::Vector2::Zero();
        boat->SetDirection(m_stick);
        return;
    }
    // Only frames in play are counted, so time spent in a menu does not use up the start delay.
    m_playedSeconds += Engine::Time::frameSeconds();
    if (m_playedSeconds < m_handicap.startDelaySeconds)
    {
        return;
    }
    m_pilot.SetGreed(m_handicap.greed);
    const Engine::Vector2 wanted = m_pilot.Steer(boat, level->homeBoat.Get(), {level->mainBoat.Get()});
    // The stick closes a share of the gap each frame: at 0.02 s frames and a 0.35 s reaction,
    // about 0.057 of it. The cap at 1 keeps a long frame from overshooting, and a zero reaction
    // skips the division and follows at once.
    const float follow = m_handicap.reactionSeconds > 0.0f
                             ? std::min(1.0f, Engine::Time::frameSeconds() / m_handicap.reactionSeconds)
                             : 1.0f;
    m_stick = Engine::Vector2::Lerp(m_stick, wanted, follow);
    boat->SetDirection(m_stick);
}

Engine::Event<bool, int>& Race::onScoreChanged()
{
    return Engine::Runtime::CurrentExtension<RaceEvents>().onScoreChanged;
}

Race* Race::Of(const Level* level)
{
    return level ? level->sceneObject().Find<Race>() : nullptr;
}

void Race::OnStart()
{
    const Level* level = sceneObject().Find<Level>();
    if (Boat* home = level ? level->homeBoat.Get() : nullptr)
    {
        m_subscriptions.Listen<&Race::OnHomeBoatLanding>(home->onCharacterAdded, this);
    }
}

void Race::OnHomeBoatLanding(CollectDummy* dummy)
{
    const Level* level = sceneObject().Find<Level>();
    const Boat* from = dummy ? dummy->m_deliveredBy.Get() : nullptr;
    if (!level || !from)
    {
        return;
    }
    if (from == level->mainBoat.Get())
    {
        // The total is raised before the event, so a listener that reads the score sees the new
        // value.
        ++m_playerScore;
        onScoreChanged().Raise(true, 1);
    }
    else if (from == m_rivalBoat.Get())
    {
        ++m_rivalScore;
        onScoreChanged().Raise(false, 1);
    }
}

} // namespace Orvane
