// Memory across level loads: the game booted headless on the shipped content plays 500 levels in a
// row as a player would (the level loads, the bot plays it for a while, it ends, a tap loads the next),
// and reports the resident set size after 50 and after 500 loads, each taken with the state dump made
// (what --dump-state builds at exit, where whatever the run has gathered shows). Something kept per
// level shows as a difference that grows with the number of loads; the two sizes should stay within
// 1 MB of each other. Memory, not time: nothing here depends on the machine's speed.
//
//   build/release/bench/level_load_memory [LOADS]     # exit 1 when the difference passes 1 MB

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/host/Host.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoredPreferences.h"
#include "game/app/ApplicationManager.h"
#include "game/devtools/DevInput.h"
#include "game/devtools/StateDump.h"
#include "game/gameplay/GameManager.h"
#include "game/scenes/Scenes.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr double kFrame = 1.0 / 60.0;
constexpr long kFirstMark = 50;
constexpr long kAllowedGrowthBytes = 1L << 20;
/// Frames of play before a level still running is ended as a win: long enough for the bot to take
/// survivors aboard and pick up coins and keys (with their haptics), short enough for 500 levels.
constexpr int kPlayFrames = 300;

/// Resident set size of this process in bytes, from /proc/self/statm.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double Megabytes(long bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

class Game
{
public:
    Game()
    {
        char pattern[] = "/tmp/orvane-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        // The data folder, preferences, clock and haptics belong to the runtime: make it first.
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Engine::Clock::SetDriven(true);
        Orvane::RegisterGameDumpSections(m_host);
        Orvane::RegisterScenes(*m_runtime, Orvane::LoadGameContent(), Orvane::DevToolsInScenes());
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
    }
    ~Game()
    {
        m_runtime.reset();
        std::filesystem::remove_all(m_folder);
    }

    void Frame()
    {
        m_runtime->Frame(kFrame);
        Engine::Clock::Advance(kFrame);
    }
    /// Runs frames until the first level is in place; nullptr when it never comes.
    Orvane::GameManager* Boot()
    {
        for (int i = 0; i < 600; ++i)
        {
            Frame();
            Orvane::GameManager* game = Orvane::GameManager::Instance();
            if (game && !game->inLoading() && game->level())
            {
                return game;
            }
        }
        return nullptr;
    }
    /// One level as a player has it: started, played by the bot, ended, then the next one loaded.
    void PlayAndLoadNext(Orvane::GameManager& game)
    {
        Orvane::DevInput::Current().autoplay = true;
        Orvane::DevInput::Current().startRequested = true;
        const int doneBefore = Orvane::ApplicationManager::datas().totalLevelDoneCount();
        for (int i = 0; i < kPlayFrames && game.gameState() != Orvane::GameState::EndGame; ++i)
        {
            Frame();
        }
        if (game.gameState() != Orvane::GameState::EndGame)
        {
            game.LevelWon();
        }
        else if (Orvane::ApplicationManager::datas().totalLevelDoneCount() == doneBefore)
        {
            game.IncreaseLevelDoneCount(); // a lost level is skipped, so that the run goes on through the
                                           // levels
        }
        for (int i = 0; i < 30; ++i)
        {
            Frame(); // the end screen
        }
        // What a tap on the end screen does.
        game.SetTargetLevelAndLoadLevel();
        game.SetGameState(Orvane::GameState::InMenu);
        for (int i = 0; i < 6; ++i)
        {
            Frame();
        }
    }
    /// The resident size while the state dump is made, as a run with --dump-state has it at exit.
    long ResidentWithDump() const
    {
        // Read while the dump's text is still held, as it is when the file is written.
        const std::string text = m_host.DumpState(*m_runtime).dump(2);
        const long resident = ResidentBytes();
        std::printf("state dump: %zu bytes\n", text.size());
        return resident;
    }

private:
    std::string m_folder;
    Engine::Host m_host;
    std::unique_ptr<Engine::Runtime> m_runtime;
};
} // namespace

int main(int argc, char** argv)
{
    long loads = 500;
    if (argc > 1)
    {
        const std::string_view text(argv[1]);
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), loads);
        if (status != std::errc() || end != text.data() + text.size() || loads <= kFirstMark)
        {
            std::fprintf(stderr, "level_load_memory: LOADS must be a whole number above %ld, not '%s'\n",
                         kFirstMark, argv[1]);
            return 2;
        }
    }
    Engine::Log::SetEchoToStderr(false);
    Game run;
    Orvane::GameManager* game = run.Boot();
    if (!game)
    {
        std::fprintf(stderr, "level_load_memory: the game did not reach its first level\n");
        return 2;
    }
    long atFirstMark = 0;
    for (long load = 1; load <= loads; ++load)
    {
        run.PlayAndLoadNext(*game);
        if (load == kFirstMark)
        {
            atFirstMark = run.ResidentWithDump();
        }
    }
    const long atEnd = run.ResidentWithDump();
    const long growth = atEnd - atFirstMark;
    std::printf("levels won: %d, haptic impulses played: %zu (kept: %zu)\n",
                Orvane::ApplicationManager::datas().totalLevelDoneCount(), Engine::Haptics::PlayedCount(),
                Engine::Haptics::Recorded().size());
    std::printf("resident after %ld level loads: %.2f MB\n", kFirstMark, Megabytes(atFirstMark));
    std::printf("resident after %ld level loads: %.2f MB\n", loads, Megabytes(atEnd));
    std::printf("difference: %+.3f MB (%+.2f KB a load)\n", Megabytes(growth),
                static_cast<double>(growth) / 1024.0 / static_cast<double>(loads - kFirstMark));
    if (growth > kAllowedGrowthBytes)
    {
        std::printf("FAIL: memory grows across level loads\n");
        return 1;
    }
    return 0;
}
