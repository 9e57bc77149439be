// The level check: plays shipped levels headless with the autoplay bot and fails, naming the level,
// when one is not won within three times its par. For each level it prints the bot's time, how close
// the bot's boat came to a mine (centre to centre, on the water), the keys it took and the survivors
// against the home boat's seats, so that the curve of the levels can be read at a glance.
//
//   level_check            every level
//   level_check 3 7        levels 3 and 7 (indices into the level list)

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/Session.h"
#include "engine/content/ContentError.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/devtools/AutoplayBot.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatFloater.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Pickups.h"
#include "game/scenes/Scenes.h"
#include "tools/ToolSupport.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Seconds handed to each Step. Sixty frames make one stepped second, which the frame cap and the
// trace interval in PlayLevel both count on.
constexpr double kFrame = 1.0 / 60.0;
/// The bot is no star player: it may take this many pars before a level counts as not won.
constexpr double kParsForTheBot = 3.0;

// The verdict comes from the two flags together: won, ended without won (lost), or neither (out of
// time). A won level leaves where empty, and so does one whose boat could not be found when it
// stopped.
struct Outcome
{
    bool won = false;
    bool ended = false;
    double seconds = 0.0;
    std::string where; ///< what the bot was doing when time ran out
    /// Nearest the player's boat came to a live mine during play, metres (none: a large number).
    float closestMine = 1e9f;
    int keysTaken = 0;
};

// With no live mine the result stays at 1e9, the same large number Outcome starts from, so the
// minimum taken in PlayLevel needs no special case.
float NearestMine(const Engine::Vector3& boat)
{
    float nearest = 1e9f;
    for (const Orvane::CollectMine* mine : Engine::Runtime::Current()->FindEvery<Orvane::CollectMine>())
    {
        if (mine->active())
        {
            // The height is dropped before the length is taken, so bobbing on the waves does not
            // count as distance: an offset of (3, 2, 4) gives 5.0 and not about 5.4.
            Engine::Vector3 offset = mine->transform().position() - boat;
            offset.y = 0.0f;
            nearest = std::min(nearest, offset.Length());
        }
    }
    return nearest;
}

// An empty floater slot counts as not under water. Used for the trace line alone.
int UnderWater(const Orvane::Boat& boat)
{
    int count = 0;
    for (const auto& floater : boat.m_boatFloaters)
    {
        count += floater && floater->isUnderWater() ? 1 : 0;
    }
    return count;
}

// Plays one level in a session and data folder of its own, so nothing saved by one level reaches
// the next. The limit runs from the first frame seen in the InGame state, not from the launch.
Outcome PlayLevel(const std::shared_ptr<const Orvane::GameContent>& content, int index, double limitSeconds)
{
    // ORVANE_TRACE=1 prints the bot's boat once a second, to see where a level goes wrong.
    const bool trace = std::getenv("ORVANE_TRACE") != nullptr;
    char pattern[] = "/tmp/orvane-level-check-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    Engine::Session session;
    Engine::SessionSettings settings;
    settings.dataDir = folder;
    // Each level gets the same seed on every run, whichever levels are asked for with it: level 3
    // has 1237. Together with the fixed start time below, this keeps runs comparable.
    settings.seed = 1234u + static_cast<std::uint32_t>(index);
    settings.nowEpochSeconds = 1766448000;
    std::string error;
    if (!session.Prepare(settings, error))
    {
        std::fprintf(stderr, "level_check: %s\n", error.c_str());
        std::exit(2);
    }
    Orvane::SavedDatas saved;
    saved.levelProgression = index;
    saved.UpdateSaveDatas(content->assets.unlockableContentInfoArray.size());
    // The save must be on disk before Begin, so that the game finds this progression when its
    // first scene starts.
    Orvane::WriteSaveFile(folder + "/product.sav", saved);

    // Both flags are set before the first Step, so the launch already runs with the bot on and a
    // start asked for.
    Orvane::DevInput::Current().autoplay = true;
    Orvane::DevInput::Current().startRequested = true;

    Outcome outcome;
    {
        // The content is captured by reference. That holds because main owns it for the whole run,
        // and this session is shut down before PlayLevel returns.
        session.Begin([&content](Engine::Runtime& runtime)
                      { Orvane::RegisterScenes(runtime, content, Orvane::DevToolsInScenes()); },
                      "InitScene");
        // Negative means play has not begun. Loading and menu frames therefore cost the bot
        // nothing.
        double started = -1.0;
        // A bound for a game that does not reach play at all: 216000 frames, or 3600 stepped
        // seconds. Leaving by this way sets neither flag, so main reports the level as not won in
        // time.
        for (int frame = 0; frame < 60 * 3600; ++frame)
        {
            session.Step(kFrame);
            Orvane::GameManager* game = Orvane::GameManager::Instance();
            if (!game)
            {
                continue;
            }
            if (started < 0.0 && game->gameState() == Orvane::GameState::InGame)
            {
                started = Engine::Time::realSecondsSinceLaunch();
            }
            // Once in 60 frames, or once in 10 with ORVANE_TRACE_FAST set as well. The second
            // variable does nothing without ORVANE_TRACE.
            if (started >= 0.0 && trace && frame % (std::getenv("ORVANE_TRACE_FAST") ? 10 : 60) == 0)
            {
                if (Orvane::Level* level = game->level(); level && level->mainBoat)
                {
                    const Engine::Vector3 p = level->mainBoat->transform().position();
                    const Engine::Vector3 f = level->mainBoat->transform().forward();
                    std::printf("  t=%5.1f %-8s pos (%.2f, %.2f, %.2f) fwd (%.2f, %.2f) dir (%.2f, %.2f) "
                                "aboard %d sleep %d vel %.2f under %d target %.2f out %.2f\n",
                                Engine::Time::realSecondsSinceLaunch() - started,
                                Orvane::DevInput::Current().bot.intent().c_str(), p.x, p.y, p.z, f.x, f.z,
                                level->mainBoat->m_inputDirection.x, level->mainBoat->m_inputDirection.z,
                                level->mainBoat->GetCharacterCount(),
                                level->mainBoat->rb()->IsSleeping() ? 1 : 0,
                                level->mainBoat->rb()->velocity().Length(), UnderWater(*level->mainBoat),
                                level->mainBoat->targetY(), level->mainBoat->m_timeOutOfWater);
                }
            }
            if (started >= 0.0)
            {
                outcome.seconds = Engine::Time::realSecondsSinceLaunch() - started;
                if (Orvane::Level* level = game->level(); level && level->mainBoat)
                {
                    // Sampled on every frame of play, before the end of the level is looked at, so
                    // the frame on which a mine ends the level is measured too.
                    outcome.closestMine =
                        std::min(outcome.closestMine, NearestMine(level->mainBoat->transform().position()));
                    outcome.keysTaken = level->keyCollected;
                }
                if (game->gameState() == Orvane::GameState::EndGame)
                {
                    outcome.ended = true;
                    // A lost level reaches EndGame as well, so the state alone does not tell. The
                    // save was made for this one level, and a done count of one is its win.
                    outcome.won = Orvane::ApplicationManager::datas().totalLevelDoneCount() == 1;
                    if (Orvane::Level* level = game->level(); !outcome.won && level && level->mainBoat)
                    {
                        // The causes are tried in order: a boat that is both over capacity and
                        // sinking is reported as overloaded.
                        const Orvane::Boat& boat = *level->mainBoat;
                        const Engine::Vector3 p = boat.transform().position();
                        char text[200];
                        std::snprintf(text, sizeof text, "%s at (%.1f, %.1f) with %d aboard",
                                      boat.GetCharacterCount() > boat.m_maxCapacity ? "overloaded"
                                      : boat.isSinking()                            ? "sunk by a mine"
                                                                                    : "out of the water",
                                      p.x, p.z, boat.GetCharacterCount());
                        outcome.where = text;
                    }
                    break;
                }
                // Looked at after EndGame, so a level that ends on the very frame the limit passes
                // still counts by its result.
                if (outcome.seconds > limitSeconds)
                {
                    if (Orvane::Level* level = game->level(); level && level->mainBoat && level->homeBoat)
                    {
                        const Engine::Vector3 p = level->mainBoat->transform().position();
                        char text[256];
                        std::snprintf(text, sizeof text, "bot %s at (%.1f, %.1f), aboard %d, home %d of %d",
                                      Orvane::DevInput::Current().bot.intent().c_str(), p.x, p.z,
                                      level->mainBoat->GetCharacterCount(),
                                      level->homeBoat->GetCharacterCount(), level->homeBoat->m_maxCapacity);
                        outcome.where = text;
                    }
                    break;
                }
            }
        }
        session.SendQuit();
        session.Shutdown();
    }
    // The folder can go only after Shutdown, since it is the session's data folder until then.
    std::filesystem::remove_all(folder);
    return outcome;
}
} // namespace

// Exit codes: 0 when each level played was won, 1 when at least one was not, 2 for a bad argument
// or a session that could not be prepared, 3 when the content did not load.
int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    const std::shared_ptr<const Orvane::GameContent> content = Tools::LoadContentOrReport();
    if (!content)
    {
        return 3;
    }
    const int count = static_cast<int>(content->levels.size());
    std::vector<int> indices;
    for (int i = 1; i < argc; ++i)
    {
        int index = -1;
        const std::string text = argv[i];
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The number must use up the whole argument: "3x" parses as 3 but stops early and is
        // refused. The arguments are all checked before the first level is played.
        if (status != std::errc() || end != text.data() + text.size() || index < 0 || index >= count)
        {
            std::fprintf(stderr, "level_check: '%s' is not a level index (0 to %d)\n", argv[i], count - 1);
            return 2;
        }
        indices.push_back(index);
    }
    if (indices.empty())
    {
        for (int i = 0; i < count; ++i)
        {
            indices.push_back(i);
        }
    }
    int failures = 0;
    for (int index : indices)
    {
        const Orvane::LevelTemplate& level = content->levels[static_cast<std::size_t>(index)];
        // A par of 40 s gives the bot 120 s.
        const double limit = kParsForTheBot * level.parSeconds;
        const Outcome outcome = PlayLevel(content, index, limit);
        const char* verdict = outcome.won ? "won" : (outcome.ended ? "LOST" : "NOT WON IN TIME");
        char closest[32] = "no mine";
        // Compared with a bound well under the 1e9 start value, so no exact float comparison is
        // needed to tell "no mine" from a distance.
        if (outcome.closestMine < 1e8f)
        {
            std::snprintf(closest, sizeof closest, "%.1f m", static_cast<double>(outcome.closestMine));
        }
        std::printf("level %2d \"%s\" (%s): %s after %.1f s of play (par %.0f s, limit %.0f s); closest mine "
                    "%s; stars %d; keys %d of %zu; survivors %d for %d seats%s%s\n",
                    index, level.name.c_str(), level.file.c_str(), verdict, outcome.seconds,
                    static_cast<double>(level.parSeconds), limit, closest,
                    outcome.won ? Orvane::StarsForTime(static_cast<float>(outcome.seconds), level.parSeconds)
                                : 0,
                    outcome.keysTaken, level.keys.size(), level.SurvivorCount(), level.homeBoatCapacity,
                    outcome.where.empty() ? "" : "; ", outcome.where.c_str());
        // Running out of time and losing weigh the same here. An index given twice is played and
        // counted twice.
        failures += outcome.won ? 0 : 1;
    }
    std::printf("%zu passed, %d failed\n", indices.size() - static_cast<std::size_t>(failures), failures);
    return failures == 0 ? 0 : 1;
}
