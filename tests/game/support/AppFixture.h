#pragma once
// A booted game on a driven clock and a throw-away data folder: the application object in its first
// scene with a default configuration, frames of a chosen length, and helpers to look at the save file.

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/StoredPreferences.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace Orvane::Testing
{

/// 2025-03-10 12:00:00 UTC, a Monday of a common year (day 69).
inline constexpr std::uint32_t kMarch10 = 1741608000u;
inline constexpr std::uint32_t kDay = 86400u;

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearTail();
        char pattern[] = "/tmp/orvane-app-XXXXXX";
        m_folder = mkdtemp(pattern);
        // The phone itself: a runtime of its own, current whenever the game is not running, that holds
        // the time and network between runs (Device below). Fresh, so the test starts from a clean world.
        m_device = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Device{kMarch10, true}.Apply();
    }
    void TearDown() override
    {
        m_runtime.reset();
        m_device.reset();
        std::filesystem::remove_all(m_folder);
        Engine::Log::SetEchoToStderr(true);
    }

    /// Starts a fresh process: a new runtime with the first scene loaded (no frame run yet). The device
    /// outlives processes: the UTC time and the network come from the runtime before (or from the
    /// device's own when the game is not running), and the data folder stays the test's.
    void Boot(const std::function<void(ApplicationManager&)>& configure = {})
    {
        const Device device = Device::Capture();
        m_runtime.reset();
        m_runtime = std::make_unique<Engine::Runtime>();
        device.Apply();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        PrepareRuntime();
        m_runtime->RegisterScene(
            "InitScene",
            [configure](Engine::Scene&)
            {
                auto* object = Engine::SceneObject::Create("ApplicationManager", nullptr, false);
                auto* app = object->Add<ApplicationManager>();
                app->m_gameAssets.unlockableContentInfoArray.resize(3);
                for (std::size_t i = 0; i < 3; ++i)
                {
                    app->m_gameAssets.unlockableContentInfoArray[i].unlockableContentType =
                        static_cast<UnlockableContentType>(i);
                }
                app->m_isRewardedAvailable = true;
                if (configure)
                {
                    configure(*app);
                }
                object->SetActive(true);
            });
        m_runtime->RegisterScene("Other", [](Engine::Scene&) {});
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
    }
    /// Called by Boot on each new runtime before its first scene is built; a clean world until then.
    virtual void PrepareRuntime() {}
    /// Boots and runs until the load sequence has finished.
    void BootAndLoad(const std::function<void(ApplicationManager&)>& configure = {})
    {
        Boot(configure);
        Frames(2);
        ASSERT_TRUE(ApplicationManager::utcInitialized());
    }
    /// Runs frames of `dt` real seconds; the UTC clock moves with them.
    void Frames(int count, double dt = 0.125)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(dt);
            Engine::Clock::Advance(dt);
        }
    }
    /// Quits as a player would, then ends the process (the device keeps its time and network).
    void Quit()
    {
        m_runtime->SendAppQuit();
        const Device device = Device::Capture();
        m_runtime.reset();
        device.Apply();
    }

    std::string SavePath() const { return m_folder + "/product.sav"; }
    /// Identity of the current save file; every write makes a new one (written aside, then renamed).
    ino_t SaveFileIdentity() const
    {
        struct stat info
        {
        };
        return ::stat(SavePath().c_str(), &info) == 0 ? info.st_ino : 0;
    }
    SavedDatas ReadSave() const
    {
        std::string bytes;
        EXPECT_TRUE(Engine::ReadFileLimited(SavePath(), 1 << 20, bytes));
        SaveDecodeResult decoded = DecodeSaveFile(bytes);
        EXPECT_TRUE(decoded.ok) << decoded.error;
        return decoded.data;
    }
    void WriteSave(const SavedDatas& data) const { ASSERT_TRUE(WriteSaveFile(SavePath(), data)); }
    bool LogContains(const std::string& text) const
    {
        for (const Engine::LogLine& line : Engine::Log::Tail())
        {
            if (line.text == text)
            {
                return true;
            }
        }
        return false;
    }

    static GameDatas& Datas() { return ApplicationManager::datas(); }
    static ApplicationManager& App() { return *ApplicationManager::singleton(); }

    /// What a phone keeps between two runs of the game: its UTC time and whether it is online.
    struct Device
    {
        double utcNow = 0.0;
        std::optional<bool> online;

        /// The current runtime's clock and network (the game's, or the device's between runs).
        static Device Capture() { return Device{Engine::Clock::UtcNow(), Engine::Network::Override()}; }
        /// Puts them on the current runtime, with a driven clock.
        void Apply() const
        {
            Engine::Clock::SetDriven(true);
            Engine::Clock::SetDrivenNow(utcNow);
            Engine::Network::SetOverride(online);
        }
    };

    std::string m_folder;
    /// Made before the game's runtime and destroyed after it.
    std::unique_ptr<Engine::Runtime> m_device;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

} // namespace Orvane::Testing
