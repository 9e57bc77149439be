#pragma once
// The main scene's screens as the game builds them from content/ui (win panel, its multiplier gauge
// and item unlock gauge, the item unlock popup...) over a booted game with a game manager whose levels
// hold a chosen number of coins, a catalogue of two items per type (the first owned from the start),
// and frames of a fixed length.

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/MainPanel.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/screens/ScreenComponentReaders.h"
#include "game/screens/WinPanel.h"
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace Orvane::Testing
{

class WinScreensFixture : public AppFixture
{
protected:
    /// The game's sprites, which the shipped layouts name, on every new runtime.
    void PrepareRuntime() override { RegisterGameArt(); }

    /// Boots with `configure` applied over quiet defaults (no daily gift) and builds the screens; the
    /// first level is loaded and holds `coins`.
    void Build(const std::function<void(ApplicationManager&)>& configure = {})
    {
        BootAndLoad(
            [&configure](ApplicationManager& app)
            {
                app.m_gameAssets.gameLevels.resize(3);
                for (std::size_t t = 0; t < app.m_gameAssets.unlockableContentInfoArray.size(); ++t)
                {
                    auto& items = app.m_gameAssets.unlockableContentInfoArray[t].unlockableContentArray;
                    items.resize(2);
                    for (std::size_t i = 0; i < items.size(); ++i)
                    {
                        items[i].unlockableContentType = static_cast<UnlockableContentType>(t);
                        items[i].icon = "boat";
                        items[i].name = "Item " + std::to_string(t) + "." + std::to_string(i);
                    }
                }
                app.m_gameConfig.application.enableDailyGift = false;
                // A win pays the level's coins alone, unless a case configures the level's earning.
                app.m_gameConfig.meta.levelEarning = 0;
                if (configure)
                {
                    configure(app);
                }
            });
        auto* managerObject = Engine::SceneObject::Create("GameManager", nullptr, false);
        game = managerObject->Add<GameManager>();
        game->m_levelBuilder = [this](int index)
        {
            auto* root = Engine::SceneObject::Create("Level" + std::to_string(index));
            auto* level = root->Add<Level>();
            level->softCurrencyCollected = coins;
            return level;
        };
        managerObject->SetActive(true);
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        ui = BuildMainSceneScreens(ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders), *canvas);
        canvas->SetActive(true);
        Frames(4);
        ASSERT_NE(game->level(), nullptr);
        win = ui->GetPanel<WinPanel>();
        needle = win->m_RVMultiplierManager.Get();
        gauge = win->m_itemUnlockManager.Get();
        popup = ui->GetPopup<ItemUnlockPopup>();
    }

    /// Forgets the player (the save and the preferences), for a case of a table to start afresh.
    void Wipe()
    {
        m_runtime.reset();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    /// Plays the loaded level and wins it: the in-level panel opens the win panel.
    void OpenWin()
    {
        ui->OpenPanel<GamePanel>()->Init();
        game->StartGame();
        Frames(1);
        game->LevelWon();
        Frames(1);
        ASSERT_EQ(ui->currentPanel(), win);
    }
    /// Runs frames until `done` holds, `limit` seconds at most; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double limit = 30.0, double dt = 0.05)
    {
        for (double t = 0.0; t < limit; t += dt)
        {
            if (done())
            {
                return true;
            }
            Frames(1, dt);
        }
        return done();
    }
    /// Runs until the win panel's buttons have slid in.
    bool RunUntilButtons(double limit = 15.0)
    {
        return RunUntil([this] { return win->m_btnContainerMove->IsVisible() && win->CanClick(); }, limit);
    }
    static bool Shown(const Engine::Ref<PushButton>& button)
    {
        return button && button->sceneObject().IsActive();
    }
    /// The win panel's collect buttons that show (the buttons' container included).
    std::set<std::string> WinButtons() const
    {
        std::set<std::string> names;
        for (auto [name, button] : {std::pair{"normal", win->m_normalCollectBtn},
                                    {"rv", win->m_RVMultiplyCollectBtn},
                                    {"fake", win->m_FakeRVMultiplyCollectBtn},
                                    {"vip", win->m_VIPCollectBtn},
                                    {"noThanks", win->m_noThanksBtn}})
        {
            if (Shown(button))
            {
                names.insert(name);
            }
        }
        return names;
    }
    /// The multiplier of the zone the drawn needle is in (thresholds and multipliers as authored).
    int ZoneUnderNeedle() const
    {
        const float x = needle->m_cursorRectTfm->anchorOffset.x;
        const float start = needle->m_xLocalPoses.x;
        const float ratio = (x + start) / (2.0f * start);
        std::size_t index = 0;
        for (float step : needle->m_ratioStepValuesArray)
        {
            index += step < ratio ? 1u : 0u;
        }
        return needle->m_multiplierValueArray.at(index);
    }

    int coins = 120;
    GameManager* game = nullptr;
    MainSceneUIManager* ui = nullptr;
    WinPanel* win = nullptr;
    RewardGaugeMultiplier* needle = nullptr;
    ItemUnlockGauge* gauge = nullptr;
    ItemUnlockPopup* popup = nullptr;
};

} // namespace Orvane::Testing
