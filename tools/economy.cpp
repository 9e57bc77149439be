// The economy run: the bot plays the first levels of a new player in one process, as a player who
// takes no video (the plain collect, or no thanks; one bonus card; the skin offer declined) and as one
// who takes every optional collect (the multiplied collect, every bonus card, the skin offer claimed),
// and prints the coins after each level. The shipped economy aims at a 750-coin skin about every five
// levels without videos; the run checks that within a tolerance, and that the optional collects pay
// more.
//
//   economy            10 levels each way
//   economy 20         20 levels each way
//
// Exit 0 when the targets hold, 1 otherwise.

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/host/Session.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/PointerRouter.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/screens/WinPanel.h"
#include "game/ui/UIManager.h"
#include "game/scenes/Scenes.h"
#include "tools/ToolSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr double kFrame = 1.0 / 60.0;
/// A 750-coin skin every five levels, without videos.
constexpr double kTargetCoinsPerLevel = 750.0 / 5.0;
/// How far the no-video income may stray from the target, as a fraction of it.
constexpr double kTolerance = 0.25;
/// Seconds between two of the player's taps on the screens after a level.
constexpr double kTapEverySeconds = 0.7;

struct Pressable
{
    std::string name;
    Engine::Vector2 centre;
};

std::vector<Pressable> PressableNow(const Engine::Runtime& runtime)
{
    std::vector<Pressable> out;
    for (const Tools::PressableElement& element : Tools::PressableElements(runtime))
    {
        out.push_back({element.name(), element.centre});
    }
    return out;
}

/// True while the multiplied collect `name` would pay less than three times the payout.
bool AimingAtTheNeedle(const std::string& name)
{
    if (name != "m_RVMultiplyCollectBtn" && name != "m_FakeRVMultiplyCollectBtn")
    {
        return false;
    }
    Orvane::ASceneManager* scene = Orvane::ApplicationManager::currentSceneManager();
    Orvane::AUIManager* ui = scene ? scene->UI() : nullptr;
    Orvane::WinPanel* win = ui ? ui->GetPanel<Orvane::WinPanel>() : nullptr;
    const Orvane::RewardGaugeMultiplier* needle = win ? win->m_RVMultiplierManager.Get() : nullptr;
    return needle && needle->currentMultiplier < 3;
}

struct Outcome
{
    std::vector<std::uint64_t> coinsAfterLevel;
    std::vector<std::int32_t> starsOfLevel;
    int backs = 0;
    bool finished = false;
};

/// The chest room's presses: the claim of what a chest gave (it shows over the room), then the chests.
std::vector<std::string> ChestRoomPresses()
{
    std::vector<std::string> presses = {"ItemUnlockPopup_ShopType_SimpleClaimBtn"};
    for (int chest = 0; chest < 9; ++chest)
    {
        presses.push_back("Chest" + std::to_string(chest));
    }
    return presses;
}

/// `before`, then `middle`, then `after`.
std::vector<std::string> Joined(std::vector<std::string> before, const std::vector<std::string>& middle,
                                const std::vector<std::string>& after)
{
    before.insert(before.end(), middle.begin(), middle.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

/// Plays `levels` won levels from a fresh save; `optional`: takes every optional collect.
Outcome Play(const std::shared_ptr<const Orvane::GameContent>& content, int levels, bool optional)
{
    // What the player presses, most wanted first; anything else offered is left alone.
    // Popups are answered first: the menu's and the win panel's buttons lie under them. The skin offer
    // is declined without videos and claimed with them (a skin, not coins). In the chest room the keys
    // are spent on the chests, and with videos the room's extra keys are taken once.
    const std::vector<std::string> plain =
        Joined({"m_noLikeButton", "m_noRateButton", "m_collectCoinsButton", "m_declineButton",
                "ItemUnlockPopup_ShopType_NoThanksBtn", "m_startBtn"},
               ChestRoomPresses(),
               {"m_noThanksBtn", "m_normalCollectBtn", "m_VIPCollectBtn", "m_FakeRVMultiplyCollectBtn",
                "m_getBtn", "m_continueBtn", "m_mainCardPushBtn"});
    const std::vector<std::string> every = Joined(
        {"m_noLikeButton", "m_noRateButton", "m_collectCoinsRewardButton", "m_declineButton",
         "ItemUnlockPopup_ShopType_ClaimBtn_RV", "m_startBtn", "m_FakeRVMultiplyCollectBtn",
         "m_RVMultiplyCollectBtn", "m_VIPCollectBtn", "m_normalCollectBtn", "m_getBtn",
         "m_AnotherCardFreeRVBtn"},
        ChestRoomPresses(), {"m_rewardedKeysButton", "m_noThanksBtn", "m_continueBtn", "m_mainCardPushBtn"});
    const std::vector<std::string>& wanted = optional ? every : plain;

    Outcome outcome;
    char pattern[] = "/tmp/orvane-economy-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    {
        // A new player whose daily offer is made already: it is the clock's income, not the levels'.
        Orvane::SavedDatas fresh;
        fresh.lastDailyGiftDate = 4294967295u;
        std::string writeError;
        if (!Orvane::WriteSaveFile((folder / "product.sav").string(), fresh, &writeError))
        {
            std::fprintf(stderr, "economy: cannot write the save: %s\n", writeError.c_str());
            return outcome;
        }
        Engine::Session session;
        Engine::SessionSettings settings;
        settings.dataDir = folder.string();
        settings.seed = 1;
        settings.nowEpochSeconds = 1766448000;
        std::string error;
        if (!session.Prepare(settings, error))
        {
            std::fprintf(stderr, "economy: cannot prepare a session: %s\n", error.c_str());
            return outcome;
        }
        Orvane::DevInput::Current().autoplay = true;
        session.Begin([&content](Engine::Runtime& runtime)
                      { Orvane::RegisterScenes(runtime, content, Orvane::DevToolsInScenes()); },
                      "InitScene");
        double now = 0.0;
        double nextTap = 3.0;
        int levelsWon = 0;
        bool inLevel = false;
        std::string lastTapped;
        int repeats = 0;
        const double limit = 400.0 * levels + 300.0;
        while (now < limit && levelsWon < levels)
        {
            session.Step(kFrame);
            now += kFrame;
            Orvane::GameManager* game = Orvane::GameManager::Instance();
            const bool playing = game && Orvane::LevelPlay::IsInPlay(game->gameState());
            if (game && game->level() && game->level()->result() && inLevel && !playing)
            {
                outcome.starsOfLevel.push_back(game->level()->result()->stars);
                inLevel = false;
            }
            if (playing)
            {
                inLevel = true;
                continue;
            }
            // A level counts once its payout is in the coins: back on the menu.
            const Orvane::GameDatas& datas = Orvane::ApplicationManager::datas();
            if (game && game->gameState() == Orvane::GameState::InMenu && !game->inLoading() &&
                static_cast<int>(outcome.coinsAfterLevel.size()) < datas.totalLevelDoneCount() &&
                datas.pendingLevelCoins() == 0)
            {
                outcome.coinsAfterLevel.push_back(datas.softCurrency());
                levelsWon = static_cast<int>(outcome.coinsAfterLevel.size());
            }
            if (now < nextTap)
            {
                continue;
            }
            const std::vector<Pressable> offered = PressableNow(session.runtime());
            if (std::getenv("ORVANE_TRACE"))
            {
                std::fprintf(stderr, "%.1f s:", now);
                for (const Pressable& p : offered)
                {
                    std::fprintf(stderr, " %s", p.name.c_str());
                }
                std::fprintf(stderr, "\n");
            }
            for (const std::string& name : wanted)
            {
                const auto it = std::find_if(offered.begin(), offered.end(),
                                             [&](const Pressable& p) { return p.name == name; });
                // A player after the multiplied collect waits for the needle to cross a good zone.
                if (it != offered.end() && optional && AimingAtTheNeedle(name))
                {
                    break;
                }
                if (it != offered.end())
                {
                    // A screen that keeps offering the same button after a few taps is left with the
                    // back key, as a player would.
                    repeats = name == lastTapped ? repeats + 1 : 0;
                    lastTapped = name;
                    Orvane::ASceneManager* scene = Orvane::ApplicationManager::currentSceneManager();
                    if (repeats >= 12 && scene && scene->UI())
                    {
                        scene->UI()->Back();
                        repeats = 0;
                        ++outcome.backs;
                        break;
                    }
                    Engine::PointerRouter& pointers = Engine::PointerRouter::Of(session.runtime());
                    pointers.PointerDown(7, it->centre);
                    pointers.PointerUp(7, it->centre);
                    if (std::getenv("ORVANE_TRACE"))
                    {
                        std::fprintf(stderr, "  tapped %s at %.0f,%.0f\n", name.c_str(), it->centre.x,
                                     it->centre.y);
                        for (const Engine::LogLine& line : Engine::Log::Tail())
                        {
                            std::fprintf(stderr, "  log: %s\n", line.text.c_str());
                        }
                        Engine::Log::ClearTail();
                    }
                    break;
                }
            }
            nextTap = now + kTapEverySeconds;
        }
        outcome.finished = levelsWon >= levels;
        session.SendQuit();
        session.Shutdown();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return outcome;
}

void Print(const char* what, const Outcome& outcome)
{
    std::printf("%s:", what);
    for (std::size_t i = 0; i < outcome.coinsAfterLevel.size(); ++i)
    {
        const int stars = i < outcome.starsOfLevel.size() ? outcome.starsOfLevel[i] : 0;
        std::printf(" %llu(%d*)", static_cast<unsigned long long>(outcome.coinsAfterLevel[i]), stars);
    }
    std::printf(" (%d back key presses)\n", outcome.backs);
}
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    int levels = 10;
    if (argc > 1)
    {
        const std::string text = argv[1];
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), levels);
        if (status != std::errc() || end != text.data() + text.size() || levels < 1 || levels > 200)
        {
            std::fprintf(stderr, "economy: '%s' is not a number of levels (1 to 200)\n", argv[1]);
            return 2;
        }
    }
    const std::shared_ptr<const Orvane::GameContent> content = Tools::LoadContentOrReport();
    if (!content)
    {
        return 3;
    }
    const Outcome plain = Play(content, levels, false);
    const Outcome every = Play(content, levels, true);
    Print("coins after each level, no video", plain);
    Print("coins after each level, every optional collect", every);
    int failures = 0;
    if (!plain.finished || !every.finished)
    {
        std::printf("FAILED: the runs did not play %d levels\n", levels);
        return 1;
    }
    const double perLevel = static_cast<double>(plain.coinsAfterLevel.back()) / levels;
    const double levelsPerSkin = 750.0 / perLevel;
    std::printf(
        "no video: %.0f coins a level, a 750-coin skin every %.1f levels (target %.1f, within %.0f%%)\n",
        perLevel, levelsPerSkin, 750.0 / kTargetCoinsPerLevel, kTolerance * 100.0);
    if (std::abs(perLevel - kTargetCoinsPerLevel) > kTolerance * kTargetCoinsPerLevel)
    {
        std::printf("FAILED: the no-video income is off the target\n");
        ++failures;
    }
    const double ratio = static_cast<double>(every.coinsAfterLevel.back()) /
                         static_cast<double>(std::max<std::uint64_t>(plain.coinsAfterLevel.back(), 1));
    std::printf("every optional collect: %.2f times the no-video coins\n", ratio);
    if (ratio < 1.5)
    {
        std::printf("FAILED: the optional collects are not worth taking\n");
        ++failures;
    }
    std::printf("%d passed, %d failed\n", 2 - failures, failures);
    return failures == 0 ? 0 : 1;
}
