#pragma once
// The stress level (20 islands with 400 survivors, 200 coins, 40 mines, 40 barrels, 10 keys at scale 1)
// and the whole game booted on it, in play, the boat steering in a wide circle: what the gameplay and
// physics benchmarks run.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StoredPreferences.h"
#include "engine/runtime/Runtime.h"
#include "game/data/SaveFileCodec.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneBench
{
inline constexpr double kFrame = 1.0 / 60.0;

/// A stress level scaled by `scale` (1: the reference counts).
inline Orvane::LevelTemplate StressLevel(float scale)
{
    Orvane::LevelTemplate level;
    level.name = "Stress";
    level.file = "bench";
    const int islands = std::max(1, static_cast<int>(std::lround(20 * scale)));
    const float spread = 22.0f * std::sqrt(scale);
    for (int i = 0; i < islands; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(islands);
        const float radius = spread * (0.55f + 0.45f * static_cast<float>(i % 3) / 2.0f);
        level.islands.push_back(
            {{radius * std::cos(angle), 0.0f, radius * std::sin(angle) + 30.0f}, 3.0f, 20, std::nullopt});
    }
    auto scatter = [&](std::vector<Engine::Vector3>& into, int count, float ring, float offset)
    {
        for (int i = 0; i < count; ++i)
        {
            const float angle = 6.2831853f * (static_cast<float>(i) + offset) / static_cast<float>(count);
            const float radius = ring * (0.3f + 0.7f * static_cast<float>((i * 7) % 11) / 10.0f);
            into.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle) + 30.0f});
        }
    };
    scatter(level.coins, static_cast<int>(200 * scale), spread * 1.3f, 0.25f);
    scatter(level.mines, static_cast<int>(40 * scale), spread * 1.2f, 0.5f);
    scatter(level.barrels, static_cast<int>(40 * scale), spread * 1.1f, 0.75f);
    scatter(level.keys, static_cast<int>(10 * scale), spread * 0.9f, 0.1f);
    level.homeBoatCapacity = 400;
    level.playerBoatPosition = {0.0f, 0.0f, 0.0f};
    level.homeBoatPosition = {0.0f, 0.0f, -25.0f};
    return level;
}

/// The game booted on the stress level, in play, the boat steering in a wide circle.
class StressGame
{
public:
    explicit StressGame(float scale)
    {
        char pattern[] = "/tmp/orvane-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        // The data folder, preferences, clock and screen below belong to the runtime: make it first.
        m_runtime = std::make_unique<Engine::Runtime>();
        Engine::DataFolder::SetOverride(m_folder);
        Engine::StoredPreferences::Reset(m_folder);
        Engine::Clock::SetDriven(true);
        auto content = std::make_shared<Orvane::GameContent>(*Orvane::LoadGameContent());
        content->levels.assign(1, StressLevel(scale));
        content->assets.gameLevels.resize(1);
        Orvane::RegisterScenes(*m_runtime, content, Orvane::DevToolsInScenes());
        m_runtime->LoadScene("InitScene");
        m_runtime->FlushSceneLoad();
        Orvane::DevInput::Current().autoplay = false;
        Orvane::DevInput::Current().startRequested = true;
        Orvane::DevInput::Current().stick = {0.6f, 0.8f};
        for (int i = 0;
             i < 200 && !(Orvane::GameManager::Instance() &&
                          Orvane::GameManager::Instance()->gameState() == Orvane::GameState::InGame);
             ++i)
        {
            Frame();
        }
        for (int i = 0; i < 60; ++i)
        {
            Frame(); // let everything settle on the water
        }
    }
    ~StressGame()
    {
        m_runtime.reset();
        std::filesystem::remove_all(m_folder);
    }
    void Frame()
    {
        m_runtime->Frame(kFrame);
        Engine::Clock::Advance(kFrame);
    }
    /// Switches off every component of the level that is not physics: what is left is the bodies.
    void PhysicsOnly()
    {
        Orvane::Level* level = Orvane::GameManager::Instance()->level();
        for (Engine::Component* component : level->sceneObject().FindAllBelow<Engine::Component>(true))
        {
            const bool physics = dynamic_cast<Engine::RigidBody*>(component) ||
                                 dynamic_cast<Engine::Collider*>(component) ||
                                 dynamic_cast<Engine::Transform*>(component);
            if (!physics)
            {
                component->SetEnabled(false);
            }
        }
        for (auto* manager : m_runtime->FindEvery<Orvane::GameManager>())
        {
            manager->SetEnabled(false);
        }
    }

    Engine::Runtime& runtime() { return *m_runtime; }

private:
    std::string m_folder;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

} // namespace OrvaneBench
