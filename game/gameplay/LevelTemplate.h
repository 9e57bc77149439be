#pragma once
// Level templates: content/levels/*.json place the player's boat, the home boat, islands with their
// survivors, floating survivors, mines, barrels, coins and keys, and the level's five camera placements.
// The builder makes a fresh object tree from a template every time a level is created.

#include "engine/math/Vector3.h"
#include "game/gameplay/Race.h"
#include "game/gameplay/Templates.h"

#include <optional>

#include <string>
#include <vector>

namespace Orvane
{

class Level;

/// Where a virtual camera sits. With `followPlayer` it trails the player's boat at `offset` and looks
/// at it; otherwise it stands at `position` looking at `lookAt`.
struct CameraPlacement
{
    Engine::Vector3 position{0.0f, 20.0f, -16.0f};
    Engine::Vector3 lookAt{0.0f, 0.0f, 0.0f};
    bool followPlayer = false;
    Engine::Vector3 offset{0.0f, 16.0f, -11.0f};
    float fieldOfView = 50.0f;
};

struct IslandPlacement
{
    Engine::Vector3 position;
    float radius = 3.0f;
    int survivors = 3;
};

/// One level as a designer laid it out.
struct LevelTemplate
{
    std::string file;
    std::string name;
    /// Seconds the autoplay bot may take to win this level in the level check.
    float timeLimitSeconds = 90.0f;
    Engine::Vector3 playerBoatPosition{0.0f, 0.0f, -10.0f};
    float playerBoatHeading = 0.0f;
    Engine::Vector3 homeBoatPosition{0.0f, 0.0f, 14.0f};
    float homeBoatHeading = 90.0f;
    int homeBoatCapacity = 5;
    std::vector<IslandPlacement> islands;
    std::vector<Engine::Vector3> floatingSurvivors;
    std::vector<Engine::Vector3> mines;
    std::vector<Engine::Vector3> barrels;
    std::vector<Engine::Vector3> coins;
    std::vector<Engine::Vector3> keys;
    CameraPlacement menuCamera, playCamera, finisherCamera, wonCamera, failedCamera;
    /// Set on race levels: a rival boat competes for the survivors.
    std::optional<RaceSettings> race;

    /// Survivors in the level (on islands and floating).
    int SurvivorCount() const;
};

/// Reads a level template (a path under content/); throws Engine::ContentError naming file and field.
LevelTemplate LoadLevelTemplate(const std::string& relativePath);
/// Builds a fresh object tree of the level at the scene root and returns its Level (active).
Level* BuildLevel(const LevelTemplate& level, const ObjectTemplates& templates);

} // namespace Orvane
