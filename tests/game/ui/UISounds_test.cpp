// What the interface sounds like, read from the sound output's record of the clips it started: pops as
// popups open and close, the click of a button, and the ticks of a coin counter counting up, spaced out
// however fast it counts.

#include "game/ui/UISounds.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneObject.h"
#include "game/art/GameArt.h"
#include "game/screens/CounterFixture.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
class HomePanel : public AUIPanel
{
};
class AskPopup : public AClosablePopup
{
};
class OtherPopup : public AClosablePopup
{
};

class UISoundsTest : public CounterFixture
{
protected:
    void SetUp() override
    {
        CounterFixture::SetUp();
        RegisterGameArt();
        // The clips are played only once made; made here rather than waiting on the background thread.
        for (const char* name : {Sounds::kClick, Sounds::kOpen, Sounds::kClose, Sounds::kCoinTick})
        {
            ASSERT_NE(Engine::SoundBank::Get(name), nullptr) << name;
        }
        sounds = Engine::SceneObject::Create("UISounds")->Add<UISounds>();
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        ui = root->Add<AUIManager>();
        home = Screen<HomePanel>(root);
        ask = Screen<AskPopup>(root);
        other = Screen<OtherPopup>(root);
        ui->m_panels = {home};
        ui->m_popups = {ask, other};
        root->SetActive(true);
        Step(2);
        Engine::AudioDevice::Main().ClearPlayed();
    }

    template <typename T> T* Screen(Engine::SceneObject* root)
    {
        auto* object = Engine::SceneObject::Create(typeid(T).name(), &root->transform());
        auto* screen = object->Add<T>();
        screen->m_blockClickGO = Engine::SceneObject::Create("Blocker", &object->transform(), false);
        return screen;
    }

    /// The clips started since the last call, by name, and forgets them.
    static std::vector<std::string> Played()
    {
        std::vector<std::string> names;
        for (const Engine::PlayedSound& sound : Engine::AudioDevice::Main().Played())
        {
            names.push_back(sound.name);
        }
        Engine::AudioDevice::Main().ClearPlayed();
        return names;
    }
    static std::vector<Engine::PlayedSound> Ticks()
    {
        std::vector<Engine::PlayedSound> ticks;
        for (const Engine::PlayedSound& sound : Engine::AudioDevice::Main().Played())
        {
            if (sound.name == Sounds::kCoinTick)
            {
                ticks.push_back(sound);
            }
        }
        return ticks;
    }

    UISounds* sounds = nullptr;
    AUIManager* ui = nullptr;
    HomePanel* home = nullptr;
    AskPopup* ask = nullptr;
    OtherPopup* other = nullptr;
};
} // namespace

TEST_F(UISoundsTest, APopupPopsUpAsItOpensAndDownAsItClosesUnlessInstant)
{
    using Names = std::vector<std::string>;
    ui->OpenPopup<AskPopup>();
    EXPECT_EQ(Played(), Names{Sounds::kOpen});
    Step(4);
    // A popup queued behind the active one is heard when it comes up, not when asked for.
    ui->OpenPopup<OtherPopup>();
    EXPECT_EQ(Played(), Names{});
    ui->CloseActivePopup();
    EXPECT_EQ(Played(), Names{Sounds::kClose});
    Step(8);
    EXPECT_EQ(Played(), Names{Sounds::kOpen}) << "the queued popup came up";
    // A second close of a closing popup, and a close of one that is not shown, are silent.
    ui->CloseActivePopup();
    ui->CloseActivePopup();
    EXPECT_EQ(Played(), Names{Sounds::kClose});
    Step(8);
    ui->ClosePopup<AskPopup>();
    EXPECT_EQ(Played(), Names{});

    // Instant shows and hides (a screen put back as it was) make no sound.
    ui->OpenPopup<AskPopup>(0.0f, true);
    Step(2);
    ui->ClosePopup<AskPopup>(0.0f, true);
    Step(2);
    EXPECT_EQ(Played(), Names{});
}

TEST_F(UISoundsTest, AButtonClickPlaysTheClickThroughTheEffectsAtTheConfiguredVolume)
{
    auto* object = Engine::SceneObject::Create("Button", nullptr, false);
    object->Add<Engine::RectTransform>();
    auto* button = object->Add<PushButton>();
    object->SetActive(true);
    Step(1);
    button->OnPress({});
    button->OnTap({});
    button->OnRelease({});
    const std::vector<Engine::PlayedSound> played = Engine::AudioDevice::Main().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, Sounds::kClick);
    EXPECT_EQ(played[0].group, "Sfx");
    EXPECT_EQ(sounds->clicksPlayed(), 1);
}

TEST_F(UISoundsTest, CoinsCountingUpTickAtMostOncePerIntervalHoweverFastTheyCount)
{
    const double interval = ApplicationManager::config().game.coinTickIntervalSeconds;
    struct Case
    {
        std::uint64_t to;
        float seconds;
        double frame;
        std::size_t fewestTicks; ///< the interval rounded up to whole frames (and moves), over the count
    };
    // A count of thousands over 1.5 s changes the amount every frame at 60 and 120 frames a second, and
    // ticks every 5 or 9 frames; a count of 40 coins over 2 s moves it every 50 ms, and ticks on every
    // other move.
    const Case cases[] = {
        {5000, 1.5f, 1.0 / 60.0, 17}, {5000, 1.5f, 1.0 / 120.0, 19}, {40, 2.0f, 1.0 / 60.0, 19}};
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index);
        CounterParts parts = Counter(("Counter" + std::to_string(index++)).c_str());
        parts.counter->SetCurrencyInstant(0.0f, "", false, "0");
        Step(1);
        Engine::AudioDevice::Main().ClearPlayed();
        parts.counter->UpdateDisplay(c.to, "", c.seconds, false, "0");
        const int frames = static_cast<int>(c.seconds / c.frame) + 4;
        Frames(frames, c.frame);
        EXPECT_EQ(parts.counter->CounterText(), std::to_string(c.to));
        const std::vector<Engine::PlayedSound> ticks = Ticks();
        const auto most = static_cast<std::size_t>(c.seconds / interval) + 1;
        EXPECT_LE(ticks.size(), most) << "a fast count does not tick every frame";
        EXPECT_GE(ticks.size(), c.fewestTicks) << "it ticks all along the count";
        for (std::size_t i = 1; i < ticks.size(); ++i)
        {
            EXPECT_GE(ticks[i].realtime - ticks[i - 1].realtime, interval - 1e-6) << "tick " << i;
        }
        parts.counter->sceneObject().SetActive(false);
    }

    // Counting down (coins spent) makes no tick.
    CounterParts down = Counter("Down");
    down.counter->SetCurrencyInstant(900.0f, "", false, "0");
    Step(1);
    Engine::AudioDevice::Main().ClearPlayed();
    down.counter->UpdateDisplay(0, "", 1.0f, false, "0");
    Frames(70, 1.0 / 60.0);
    EXPECT_TRUE(Ticks().empty());
}
