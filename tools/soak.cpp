// The soak: a monkey plays many levels in one process, through every screen, with the bot steering the
// boat and random taps (many of them doubled) on whatever the screens offer, now and then the back key,
// Home in the middle of a level or a focus loss. After every level it checks the rules the saved record
// must keep, and at moments picked at random it copies the data folder as a kill would leave it; once
// the run is over, each copy is launched again and must give back what it held.
//
//   soak                 200 levels, seed 1
//   soak 50 7            50 levels, seed 7
//
// Exit 0 when every rule held, 1 with one line per broken rule.

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Session.h"
#include "engine/platform/FrameHold.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/PointerRouter.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"
#include "game/scenes/Scenes.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/MainPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tools/ToolSupport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The step of each frame, and also what PlayTheLevels adds to its clock. The times in this tool
// are stepped seconds, not wall time.
constexpr double kFrame = 1.0 / 60.0;
/// The most one level's collect can pay: the needle's best zone, or the subscriber's five-fold.
constexpr std::int64_t kMaxCollectMultiplier = 5;
/// A copy is taken about once in this many seconds of play.
constexpr double kSnapshotEverySeconds = 40.0;
// Bounds the second half of the run, since each copy costs a full launch. With 24 copies of 240
// frames each, that is at most 96 stepped seconds.
constexpr std::size_t kMaxSnapshots = 24;

// Each failure is printed at once, but only the first 200 are kept. The count in the closing
// summary therefore stops at 200, while the exit code needs just one.
struct Failures
{
    std::vector<std::string> lines;
    void Add(const std::string& line)
    {
        if (lines.size() < 200)
        {
            lines.push_back(line);
        }
        std::fprintf(stderr, "soak: %s\n", line.c_str());
    }
};

// Read as binary so that the bytes reach the decoder unchanged. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// How much the monkey wants to press an element: the buttons that move the loop on most, the ones that
/// open side screens least.
double Weight(const std::string& name)
{
    // Matched as case-sensitive parts of the name, so "Collect" also catches a longer name that
    // contains it. With one such button and six others on the screen, it gets 6 of 12 shares, half
    // of the taps.
    static const std::vector<std::string> kOnward = {
        "m_startBtn",  "Collect",    "m_noThanksBtn",     "m_continueBtn",
        "m_getBtn",    "Chest",      "m_mainCardPushBtn", "m_closeButton",
        "m_claimBtn",  "m_retryBtn", "m_skipBtn",         "m_rewardedKeysButton",
        "m_reviveBtn", "m_okBtn"};
    for (const std::string& word : kOnward)
    {
        if (name.find(word) != std::string::npos)
        {
            return 6.0;
        }
    }
    return 1.0;
}

struct Element
{
    std::string path;
    Engine::Vector2 centre;
    double weight = 1.0;
};

// Built afresh for each action, because the elements and their places change as the screens do.
std::vector<Element> Pressable(const Engine::Runtime& runtime)
{
    std::vector<Element> out;
    for (const Tools::PressableElement& element : Tools::PressableElements(runtime))
    {
        out.push_back({element.path, element.centre, Weight(element.name())});
    }
    return out;
}

/// The rules of the saved record that hold at any moment, on the file as it is on disk.
void CheckFile(const fs::path& folder, const std::vector<std::size_t>& itemCounts, const std::string& when,
               Failures& failures, Orvane::SavedDatas* out = nullptr)
{
    const fs::path path = folder / "product.sav";
    // No file yet is not a broken rule: a copy may be taken before the first save. The caller's
    // record then keeps its defaults.
    if (!fs::exists(path))
    {
        return;
    }
    const Orvane::SaveDecodeResult decoded = Orvane::DecodeSaveFile(ReadFile(path));
    if (!decoded.ok)
    {
        failures.Add(when + ": the save file does not decode: " + decoded.error);
        return;
    }
    // ClampToRanges works on this copy and returns a note for each value it had to correct, so an
    // empty list means the record was in range.
    Orvane::SavedDatas record = decoded.data;
    for (const std::string& note : record.ClampToRanges(itemCounts))
    {
        failures.Add(when + ": the save holds a value out of range: " + note);
    }
    // The caller gets the record as decoded, before any clamping, so that Relaunch compares with
    // what the file really held.
    if (out)
    {
        *out = decoded.data;
    }
}

// The values at the start of a level, held against those at its end. The coins and the win outlive
// playing, because CheckSettled needs them once the menu is back.
struct LevelWatch
{
    bool playing = false;
    std::int32_t coins = 0;
    bool won = false;
    std::uint32_t lifetimeAtStart = 0;
    std::int32_t levelsDoneAtStart = 0;
};

// The folder lies under the run's root and must stay until Relaunch has used it. Run removes the
// root last.
struct Snapshot
{
    fs::path folder;
    std::string when;
};

// Runs in two phases: PlayTheLevels drives one long session and collects copies of its data
// folder, then Relaunch starts a short session on each copy. Failures from both phases go to the
// same list. The choices are drawn from one generator, so adding, removing or moving a draw
// changes what a given seed plays from there on.
class Monkey
{
public:
    Monkey(std::shared_ptr<const Orvane::GameContent> content, int levels, std::uint32_t seed)
        : m_content(std::move(content)), m_levels(levels), m_random(seed), m_seed(seed)
    {
        for (const Orvane::UnlockableContentInfo& info : m_content->assets.unlockableContentInfoArray)
        {
            // One count for each kind of unlockable, in the order of the content. ClampToRanges
            // checks the saved record against these.
            m_itemCounts.push_back(info.unlockableContentArray.size());
        }
    }

    int Run()
    {
        char pattern[] = "/tmp/orvane-soak-XXXXXX";
        m_root = mkdtemp(pattern);
        m_folder = m_root / "game";
        fs::create_directories(m_folder);
        // This session is shut down before the first relaunch begins. The two must not overlap,
        // since the checks reach the game through shared accessors such as GameManager::Instance.
        PlayTheLevels();
        for (const Snapshot& snapshot : m_snapshots)
        {
            Relaunch(snapshot);
        }
        std::printf("soak: %d levels ended (%d won), %d taps (%d doubled), %d backs, %d homes, %d pauses, "
                    "%zu kills relaunched, %zu broken rules\n",
                    m_levelsEnded, m_levelsWon, m_taps, m_doubleTaps, m_backs, m_homes, m_pauses,
                    m_snapshots.size(), m_failures.lines.size());
        // With an error code the removal does not throw, so a folder that cannot be deleted leaves
        // the result of the run as it is.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        return m_failures.lines.empty() ? 0 : 1;
    }

private:
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

    // When Prepare fails, the failure is noted and the session is left unstarted. Callers must
    // look at started() before stepping it.
    void Begin(Engine::Session& session, const fs::path& folder, std::uint32_t seed)
    {
        Engine::SessionSettings settings;
        settings.dataDir = folder.string();
        settings.seed = seed;
        settings.nowEpochSeconds = 1766448000;
        settings.store.mode = Engine::StoreMode::Sandbox;
        std::string error;
        if (!session.Prepare(settings, error))
        {
            m_failures.Add("cannot prepare a session: " + error);
            return;
        }
        Orvane::DevInput::Current().autoplay = true;
        session.Begin([this](Engine::Runtime& runtime)
                      { Orvane::RegisterScenes(runtime, m_content, Orvane::DevToolsInScenes()); },
                      "InitScene");
    }

    // Call it often: it reads the log's tail and clears it, so each line is seen once and is
    // reported with the moment and screen at which it appeared.
    void ReadLog(const std::string& when)
    {
        for (const Engine::LogLine& line : Engine::Log::Tail())
        {
            // These phrases count at whatever level they were logged, as they tell of trouble that
            // may not be marked as an error.
            const bool suspicious = line.text.find("pool is empty") != std::string::npos ||
                                    line.text.find("not started") != std::string::npos ||
                                    line.text.find("threw") != std::string::npos;
            if (line.level == Engine::LogLevel::Error || suspicious)
            {
                // A text is reported the first time only, over the whole run and the relaunches.
                // Otherwise an error logged on each frame would fill the list.
                if (m_logSeen.insert(line.text).second)
                {
                    m_failures.Add(when + " (on " + ScreenName() + "): the log says: " + line.text);
                }
            }
        }
        Engine::Log::ClearTail();
    }

    // Down and up carry the same pointer id and place, with no frame between them, so the router
    // sees one short press and no drag.
    void Tap(Engine::Runtime& runtime, const Engine::Vector2& where)
    {
        Engine::PointerRouter& pointers = Engine::PointerRouter::Of(runtime);
        pointers.PointerDown(7, where);
        pointers.PointerUp(7, where);
        ++m_taps;
    }

    void Act(Engine::Session& session, double now)
    {
        Engine::Runtime& runtime = session.runtime();
        // A due second tap goes out before the wait below is looked at, and at the remembered
        // place. The screen may have changed by then, so it can land on something else or on
        // nothing, which is what a hurried player does.
        if (m_secondTapAt && now >= *m_secondTapAt)
        {
            Tap(runtime, m_secondTapWhere);
            ++m_doubleTaps;
            m_secondTapAt.reset();
        }
        if (now < m_nextActionAt)
        {
            return;
        }
        // The next action comes 0.15 to 0.75 s later, 0.45 s on average.
        m_nextActionAt = now + 0.15 + Uniform() * 0.6;
        Orvane::GameManager* game = Orvane::GameManager::Instance();
        const bool inLevel = game && Orvane::LevelPlay::IsInPlay(game->gameState());
        Orvane::ASceneManager* scene = Orvane::ApplicationManager::currentSceneManager();
        Orvane::AUIManager* ui = scene ? scene->UI() : nullptr;
        // One draw is shared by the branches below, each taking its own slice. In a level, under
        // 0.004 is Home and 0.004 to 0.006 a focus loss, so about 6 actions in 1000 disturb the
        // bot.
        const double roll = Uniform();
        if (inLevel)
        {
            // Mostly the bot's level; sometimes Home, the back key or a focus loss in the middle of it.
            if (roll < 0.004 && ui)
            {
                ui->Back();
                ++m_homes;
            }
            else if (roll < 0.006)
            {
                PauseAndResume(session);
            }
            return;
        }
        // On the other screens 3 actions in 100 are the back key and another 1 in 200 a focus
        // loss. The rest tap an element.
        if (roll < 0.03 && ui)
        {
            ui->Back();
            ++m_backs;
            return;
        }
        if (roll < 0.035)
        {
            PauseAndResume(session);
            return;
        }
        const std::vector<Element> elements = Pressable(runtime);
        if (elements.empty())
        {
            return;
        }
        double total = 0.0;
        for (const Element& e : elements)
        {
            total += e.weight;
        }
        // A weighted draw: the weights are taken off one by one until nothing is left. With
        // weights 6, 1, 1 and a draw of 0.5, pick starts at 4 and the first takes it; a draw of
        // 0.8 starts at 6.4, leaves 0.4 after the first, and falls to the second.
        double pick = Uniform() * total;
        // The last element stands as the choice in case rounding leaves pick a little above zero
        // after the loop.
        const Element* chosen = &elements.back();
        for (const Element& e : elements)
        {
            pick -= e.weight;
            if (pick <= 0.0)
            {
                chosen = &e;
                break;
            }
        }
        Tap(runtime, chosen->centre);
        // The second tap follows 0.05 to 1.55 s after the first, so it may come before or after
        // the next action. There is room for one only: a newer double replaces one still waiting.
        if (Uniform() < 0.35)
        {
            m_secondTapAt = now + 0.05 + Uniform() * 1.5;
            m_secondTapWhere = chosen->centre;
        }
    }

    // Steps two frames of its own, one paused and one resumed, which the caller's clock does not
    // count.
    void PauseAndResume(Engine::Session& session)
    {
        session.pause().Set(session.runtime(), true);
        session.Step(kFrame);
        session.pause().Set(session.runtime(), false);
        ++m_pauses;
        // Back in the foreground the game waits under its veil: the player taps anywhere to go on, and
        // that tap must press nothing under it.
        session.Step(kFrame);
        if (!Engine::FrameHold::IsHeld())
        {
            return; // no veil in this scene (the first one, at launch)
        }
        Tap(session.runtime(), {static_cast<float>(Engine::Screen::width()) * 0.5f,
                                static_cast<float>(Engine::Screen::height()) * 0.5f});
        // Tested with no Step in between: the tap itself must release the hold, not a later frame.
        if (Engine::FrameHold::IsHeld())
        {
            m_failures.Add("the tap after a focus loss did not resume the game");
        }
    }

    // Follows a level by the changes of the game state, so it has to run after each Step. InGame
    // opens a level; from there InMenu means it was left, and EndGame that it was played out. The
    // payout is checked later, when the menu shows again.
    void WatchLevel(double now)
    {
        Orvane::GameManager* game = Orvane::GameManager::Instance();
        if (!game || !Orvane::ApplicationManager::isInitialized())
        {
            return;
        }
        const Orvane::GameDatas& datas = Orvane::ApplicationManager::datas();
        const Orvane::GameState state = game->gameState();
        if (!m_level.playing && state == Orvane::GameState::InGame)
        {
            m_level = {};
            m_level.playing = true;
            m_level.levelsDoneAtStart = datas.totalLevelDoneCount();
            // Only a level's collect changes the lifetime collect.
            m_level.lifetimeAtStart = datas.lifeTimeCollect();
            m_lastProgressAt = now;
        }
        else if (m_level.playing && state == Orvane::GameState::InMenu)
        {
            // Left with Home: nothing was won, nothing is paid.
            m_level.playing = false;
            m_lastProgressAt = now;
            if (datas.totalLevelDoneCount() != m_level.levelsDoneAtStart)
            {
                m_failures.Add("a level left with Home changed the count");
            }
        }
        else if (m_level.playing && state == Orvane::GameState::EndGame)
        {
            m_level.playing = false;
            const Orvane::Level* level = game->level();
            // A win owes its scored payout (earning, coins, star bonus); a loss, the coins picked up.
            m_level.coins = !level            ? 0
                            : level->result() ? level->result()->payout.Total()
                                              : std::max(level->softCurrencyCollected, 0);
            // Only a rise of exactly one is a win. A jump of two, or a drop, falls through to the
            // failure below.
            m_level.won = datas.totalLevelDoneCount() == m_level.levelsDoneAtStart + 1;
            m_ended = true;
            ++m_levelsEnded;
            m_levelsWon += m_level.won ? 1 : 0;
            if (!m_level.won && datas.totalLevelDoneCount() != m_level.levelsDoneAtStart)
            {
                m_failures.Add("level " + std::to_string(m_levelsEnded) + ": a lost level changed the count");
            }
        }
        // Back on the menu after a level: what the level paid is settled.
        if (m_ended && state == Orvane::GameState::InMenu)
        {
            // Cleared at once, so a level is settled on the first menu frame and not again on
            // those that follow.
            m_ended = false;
            m_lastProgressAt = now;
            CheckSettled(datas);
        }
    }

    void CheckSettled(const Orvane::GameDatas& datas)
    {
        const std::string when = "after level " + std::to_string(m_levelsEnded);
        // Widened to 64 bits before the subtraction, so a total that went down gives a negative
        // number instead of wrapping round to a huge one.
        const std::int64_t paid =
            static_cast<std::int64_t>(datas.lifeTimeCollect()) - m_level.lifetimeAtStart;
        // A win of 120 coins may add 120 to 600 to the lifetime collect. While coins are still
        // pending the sum cannot be judged, and the check further down reports that case by
        // itself.
        if (m_level.won && m_level.coins > 0 && datas.pendingLevelCoins() == 0 &&
            (paid < m_level.coins || paid > m_level.coins * kMaxCollectMultiplier))
        {
            m_failures.Add(when + ": the win's " + std::to_string(m_level.coins) + " coins paid " +
                           std::to_string(paid));
        }
        if (!m_level.won && paid != 0)
        {
            m_failures.Add(when + ": a lost level paid " + std::to_string(paid));
        }
        if (datas.pendingLevelCoins() != 0)
        {
            m_failures.Add(when + ": the menu shows with " + std::to_string(datas.pendingLevelCoins()) +
                           " coins still pending");
        }
        CheckFile(m_folder, m_itemCounts, when, m_failures);
        // A copy again, since clamping the live record would hide the fault and change the game
        // under test. File and memory are checked apart because either could be wrong alone.
        Orvane::SavedDatas inMemory = datas.savedDatas();
        if (!inMemory.ClampToRanges(m_itemCounts).empty())
        {
            m_failures.Add(when + ": the record in memory holds a value out of range");
        }
    }

    // Safe to ask at any moment, as each manager may be absent while scenes change. What is there
    // is added to the name.
    static std::string ScreenName()
    {
        std::string name = "no screen";
        if (Orvane::ASceneManager* scene = Orvane::ApplicationManager::currentSceneManager();
            scene && scene->UI())
        {
            if (const Orvane::AUIPanel* panel = scene->UI()->currentPanel())
            {
                name = panel->sceneObject().Name();
            }
            if (const Orvane::AUIPopup* popup = scene->UI()->activePopup())
            {
                name += " under " + popup->sceneObject().Name();
            }
        }
        if (const Orvane::GameManager* game = Orvane::GameManager::Instance())
        {
            // Indexed by the value of GameState, so the order must follow that enum. A state added
            // in its middle would shift the names after it.
            static const char* const kStates[] = {"in menu", "in shop", "in game", "in finisher", "end game"};
            const auto state = static_cast<std::size_t>(game->gameState());
            name += std::string(", the game ") + (state < 5 ? kStates[state] : "?");
        }
        return name;
    }

    /// The level played and what the bot is doing on it, to find a level it cannot finish.
    static std::string WhereTheBotIs()
    {
        const Orvane::GameManager* game = Orvane::GameManager::Instance();
        const Orvane::Level* level = game ? game->level() : nullptr;
        // Outside play the answer is empty, so the caller can append it to its message without a
        // test.
        if (!level || !level->mainBoat || !Orvane::LevelPlay::IsInPlay(game->gameState()))
        {
            return "";
        }
        const Engine::Vector3 p = level->mainBoat->transform().position();
        char text[160];
        std::snprintf(text, sizeof text, "; level index %d, bot %s at (%.1f, %.1f) with %d aboard",
                      game->currentLevelIndex(), Orvane::DevInput::Current().bot.intent().c_str(), p.x, p.z,
                      level->mainBoat->GetCharacterCount());
        return text;
    }

    // Called between two frames while the session is still running. The files are copied as they
    // lie on disk, with no quit and no last save, which is how a kill would leave them.
    void TakeSnapshot(double now)
    {
        if (m_snapshots.size() >= kMaxSnapshots || now < m_nextSnapshotAt)
        {
            return;
        }
        // The gap is 20 to 60 s, 40 on average. Being random, it does not fall into step with the
        // levels or the screens.
        m_nextSnapshotAt = now + kSnapshotEverySeconds * (0.5 + Uniform());
        Snapshot snapshot;
        snapshot.folder = m_root / ("kill" + std::to_string(m_snapshots.size()));
        snapshot.when = "kill " + std::to_string(m_snapshots.size()) + " at " +
                        std::to_string(static_cast<int>(now)) + " s on " + ScreenName();
        fs::create_directories(snapshot.folder);
        for (const char* name : {"product.sav", "prefs.json", "sandbox-store.json"})
        {
            // Not each file exists early in a run. One that is missing stays missing in the copy,
            // as it would for the relaunched game.
            if (fs::exists(m_folder / name))
            {
                fs::copy_file(m_folder / name, snapshot.folder / name);
            }
        }
        m_snapshots.push_back(snapshot);
    }

    // Drives the long session until enough levels have ended or the time is up. A level left with
    // Home does not count as ended.
    void PlayTheLevels()
    {
        Engine::Session session;
        Begin(session, m_folder, m_seed);
        if (!session.started())
        {
            return;
        }
        double now = 0.0;
        // Keeps a stuck game from running for ever: 200 levels get 600 + 80000 = 80600 stepped
        // seconds.
        const double limit = 600.0 + 400.0 * m_levels;
        while (m_levelsEnded < m_levels && now < limit)
        {
            session.Step(kFrame);
            now += kFrame;
            // The order matters: the log and the level are read before Act, so they show what the
            // frame did. The copy comes after Act, so it can catch the files right after a tap.
            ReadLog("at " + std::to_string(static_cast<int>(now)) + " s");
            WatchLevel(now);
            Act(session, now);
            if (now > 5.0)
            {
                TakeSnapshot(now);
            }
            if (now - m_lastProgressAt > 300.0)
            {
                m_failures.Add("no level started or ended for 300 s (at " +
                               std::to_string(static_cast<int>(now)) + " s, on " + ScreenName() +
                               WhereTheBotIs() + ")");
                // Restarted after the report, so a run that stays stuck is reported once in 300 s
                // and not on each frame.
                m_lastProgressAt = now;
            }
        }
        if (m_levelsEnded < m_levels)
        {
            m_failures.Add("only " + std::to_string(m_levelsEnded) + " levels ended in " +
                           std::to_string(static_cast<int>(limit)) + " s");
        }
        session.SendQuit();
        session.Shutdown();
        // Read once more after Shutdown, to catch what was logged while the session closed.
        ReadLog("at the quit");
        CheckFile(m_folder, m_itemCounts, "after the quit", m_failures);
    }

    /// A launch from what a kill left: the file loads as it is, the payout and the purchases it held
    /// are given, and a chest room left open is open again.
    void Relaunch(const Snapshot& snapshot)
    {
        Orvane::SavedDatas before;
        CheckFile(snapshot.folder, m_itemCounts, snapshot.when, m_failures, &before);
        std::vector<std::string> owned;
        if (fs::exists(snapshot.folder / "sandbox-store.json"))
        {
            // Parsed without exceptions: broken text gives a value that is not an object, and the
            // copy is then treated as holding no purchases.
            const nlohmann::json store =
                nlohmann::json::parse(ReadFile(snapshot.folder / "sandbox-store.json"), nullptr, false);
            if (store.is_object() && store.contains("purchases"))
            {
                for (const auto& id : store["purchases"])
                {
                    owned.push_back(id.get<std::string>());
                }
            }
        }
        // Bought according to the store but not yet in the save: the kill fell between the two. If
        // the save already says subscribed, the reward is not expected a second time.
        const bool vipOwed =
            std::find(owned.begin(), owned.end(), Orvane::ApplicationManager::kVipProductId) != owned.end() &&
            !before.subscribed;
        const bool noAdsOwned =
            std::find(owned.begin(), owned.end(), Orvane::ApplicationManager::kNoAdsProductId) != owned.end();
        Engine::Session session;
        Begin(session, snapshot.folder, m_seed + 1000u);
        if (!session.started())
        {
            return;
        }
        // Four stepped seconds, without a tap from the monkey, for the launch to pay what is owed
        // and to open its screen.
        for (int frame = 0; frame < 4 * 60; ++frame)
        {
            session.Step(kFrame);
        }
        ReadLog(snapshot.when + ", relaunched");
        const Orvane::GameDatas& datas = Orvane::ApplicationManager::datas();
        // The coins held, plus those pending, plus the subscription's reward if owed: 500 held and
        // 120 pending must come back as 620 when nothing else is due. A negative pending value is
        // raised to zero first, because as an unsigned number it would become huge.
        const std::uint64_t expected =
            before.softCurrency + static_cast<std::uint64_t>(std::max(before.pendingLevelCoins, 0)) +
            (vipOwed ? static_cast<std::uint64_t>(Orvane::ApplicationManager::config().meta.vipSoftReward)
                     : 0u);
        if (datas.softCurrency() != expected)
        {
            m_failures.Add(snapshot.when + ": relaunched with " + std::to_string(datas.softCurrency()) +
                           " coins, " + std::to_string(expected) + " expected");
        }
        if (datas.pendingLevelCoins() != 0)
        {
            m_failures.Add(snapshot.when + ": the pending coins were not paid at the relaunch");
        }
        if (noAdsOwned && !datas.noAds())
        {
            m_failures.Add(snapshot.when + ": no-ads bought but not applied at the relaunch");
        }
        if (vipOwed && !datas.subscribed())
        {
            m_failures.Add(snapshot.when + ": the subscription bought but not applied at the relaunch");
        }
        Orvane::ASceneManager* scene = Orvane::ApplicationManager::currentSceneManager();
        const Orvane::AUIPanel* panel = scene && scene->UI() ? scene->UI()->currentPanel() : nullptr;
        // Asked of the relaunched game, and only if the save held a room. A room with nothing to
        // resume need not open.
        const bool roomLeft =
            before.chestRoom && Orvane::ChestRoomPanel::HasRoomToResume(const_cast<Orvane::GameDatas&>(datas),
                                                                        Orvane::ApplicationManager::config());
        // The cast gives null for another panel and for no panel alike, so both count as a room
        // that did not open.
        if (before.chestRoom && roomLeft && !dynamic_cast<const Orvane::ChestRoomPanel*>(panel))
        {
            m_failures.Add(snapshot.when + ": a chest room with keys left did not open again");
        }
        session.SendQuit();
        session.Shutdown();
        ReadLog(snapshot.when + ", relaunch quit");
        // The relaunched game may have written its own save, so the file must pass the same rules
        // once more.
        CheckFile(snapshot.folder, m_itemCounts, snapshot.when + ", after the relaunch", m_failures);
    }

    std::shared_ptr<const Orvane::GameContent> m_content;
    int m_levels = 200;
    std::mt19937 m_random;
    std::uint32_t m_seed = 1;
    std::vector<std::size_t> m_itemCounts;
    fs::path m_root;
    fs::path m_folder;
    Failures m_failures;
    // Texts already reported, shared by the long session and the relaunches.
    std::set<std::string> m_logSeen;
    std::vector<Snapshot> m_snapshots;
    LevelWatch m_level;
    // True from the end of a level until the menu shows and CheckSettled has run.
    bool m_ended = false;
    double m_nextActionAt = 0.0;
    double m_nextSnapshotAt = 10.0;
    double m_lastProgressAt = 0.0;
    // Empty when no second tap is waiting.
    std::optional<double> m_secondTapAt;
    Engine::Vector2 m_secondTapWhere;
    int m_levelsEnded = 0;
    int m_levelsWon = 0;
    int m_taps = 0;
    int m_doubleTaps = 0;
    int m_backs = 0;
    int m_homes = 0;
    int m_pauses = 0;
};

// True only when the whole text is one number within the two bounds. The number is written to out
// before the range is tested, so after a false result out may hold a refused value and must not be
// used.
bool ParseCount(const char* text, long long low, long long high, long long& out)
{
    const std::string s = text;
    const auto [end, status] = std::from_chars(s.data(), s.data() + s.size(), out);
    return status == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    long long levels = 200;
    long long seed = 1;
    // The argument count is tested first in each part, so argv is read only where it exists. The
    // bounds also keep the casts below exact: 4294967295 is the largest 32-bit seed.
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], 1, 100000, levels)) ||
        (argc > 2 && !ParseCount(argv[2], 0, 4294967295LL, seed)))
    {
        std::fprintf(stderr, "usage: soak [LEVELS (1 to 100000, default 200)] [SEED (default 1)]\n");
        return 2;
    }
    const std::shared_ptr<const Orvane::GameContent> content = Tools::LoadContentOrReport();
    if (!content)
    {
        // Exit 3 marks content that did not load and 2 a wrong command line, so neither is taken
        // for a broken rule.
        return 3;
    }
    Monkey monkey(content, static_cast<int>(levels), static_cast<std::uint32_t>(seed));
    return monkey.Run();
}
