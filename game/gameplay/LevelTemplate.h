#pragma once
// Level templates: content/levels/*.json place the player's boat, the home boat, islands with their
// survivors, floating survivors, mines, barrels, coins and keys, and the level's five camera placements.
// The builder makes a fresh object tree from a template every time a level is created.

#include "engine/content/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/art/IslandShapes.h"
#include "game/gameplay/Race.h"
#include "game/gameplay/Templates.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Orvane
{

class Level;

/// Puts one component a designer added in a level file on an object of the level being built.
using TemplateComponentApply = std::function<void(Engine::SceneObject&)>;
/// Checks one component's JSON (the value of its member); throws Engine::ContentError naming the field.
using TemplateComponentReader = std::function<TemplateComponentApply(Engine::JsonReader&)>;
/// The component kinds level files may add, by member name (the scenes register the effects' readers).
using TemplateComponentReaders = std::vector<std::pair<std::string, TemplateComponentReader>>;

/// A decoration of the level that plays no part in the game (a gull, a buoy): a mesh made by code
/// (none: an empty object) with the components the file gives it, e.g.
///   {"name": "Gull", "mesh": "Gull", "position": [-30, 7, 4], "rotation": [0, 90, 0],
///    "components": {"autoMoveObject": {"poses": [[-30, 7, 4], [30, 7, 10]], "duration": 16}}}
struct DecorationPlacement
{
    std::string name = "Decoration";
    std::string mesh;
    Engine::Color color = Engine::Color::White();
    Engine::Vector3 position;
    /// Degrees about x, y and z.
    Engine::Vector3 rotation;
    Engine::Vector3 scale = Engine::Vector3::One();
    std::vector<TemplateComponentApply> components;
};

/// Where a virtual camera sits. With `followPlayer` it trails the player's boat at `offset` and looks
/// at it; with `frameHome` it trails the point between the player's boat and the home boat at `offset`,
/// pulled back once they are more than `frameSpan` metres apart, so both stay in view; otherwise it
/// stands at `position` looking at `lookAt`.
struct CameraPlacement
{
    Engine::Vector3 position{0.0f, 20.0f, -16.0f};
    Engine::Vector3 lookAt{0.0f, 0.0f, 0.0f};
    bool followPlayer = false;
    Engine::Vector3 offset{0.0f, 16.0f, -11.0f};
    float fieldOfView = 50.0f;
    bool frameHome = false;
    float frameSpan = 12.0f;
};

/// A mine that moves (the level file's "mines" entries written as objects; a plain [x, z] stays put):
///   {"position": [-6, 4], "patrol": [[6, 4]], "speed": 1.2}           back and forth from -6 to 6
///   {"position": [0, 2], "patrol": [[4, 2], [4, 6]], "loop": true}     round the triangle
///   {"position": [3, 8], "drift": 1.5, "speed": 0.4}                   slowly round a circle of 1.5 m
struct MovingMinePlacement
{
    /// Its route on the water; the first point is where it is laid.
    std::vector<Engine::Vector3> route;
    float speed = 1.0f;
    bool loop = false;
    float driftRadius = 0.0f;
};

/// A band of flowing water ("currents": [{"from": [x, z], "to": [x, z], "width": 6, "speed": 1.5}]).
struct CurrentPlacement
{
    Engine::Vector3 from;
    Engine::Vector3 to;
    /// Metres across the band.
    float width = 6.0f;
    /// The water's speed from `from` towards `to`, metres per second.
    float speed = 1.5f;
};

struct IslandPlacement
{
    Engine::Vector3 position;
    float radius = 3.0f;
    int survivors = 3;
    /// The outline's family ("style" in the file); absent, one is drawn from the island's position.
    std::optional<IslandStyle> style;
};

/// One level as a designer laid it out.
struct LevelTemplate
{
    std::string file;
    std::string name;
    /// The level's par, in seconds of play: a win within it earns three stars, within one and a half
    /// times it two. The level check's bot must win within it. Read from "parSeconds" (older files:
    /// "timeLimitSeconds").
    float parSeconds = 90.0f;
    Engine::Vector3 playerBoatPosition{0.0f, 0.0f, -10.0f};
    float playerBoatHeading = 0.0f;
    Engine::Vector3 homeBoatPosition{0.0f, 0.0f, 14.0f};
    float homeBoatHeading = 90.0f;
    int homeBoatCapacity = 5;
    std::vector<IslandPlacement> islands;
    std::vector<Engine::Vector3> floatingSurvivors;
    /// Mines that stay put.
    std::vector<Engine::Vector3> mines;
    /// Mines that patrol or drift.
    std::vector<MovingMinePlacement> movingMines;
    std::vector<CurrentPlacement> currents;
    std::vector<Engine::Vector3> barrels;
    std::vector<Engine::Vector3> coins;
    std::vector<Engine::Vector3> keys;
    CameraPlacement menuCamera, playCamera, finisherCamera, wonCamera, failedCamera;
    /// Objects that only dress the level.
    std::vector<DecorationPlacement> decorations;
    /// Components of the level's sea surface ("sea": {"components": {...}}), e.g. a current that slides
    /// its ripples.
    std::vector<TemplateComponentApply> seaComponents;
    /// Set on race levels: a rival boat competes for the survivors.
    std::optional<RaceSettings> race;

    /// Survivors in the level (on islands and floating).
    int SurvivorCount() const;
    /// The level's key in the saved stars: the file's name without folder or extension ("level_07").
    std::string Key() const;
};

/// Reads a level template (a path under content/); throws Engine::ContentError naming file and field.
/// Components of decorations and of the sea are read by `components`; any other is an error.
LevelTemplate LoadLevelTemplate(const std::string& relativePath,
                                const TemplateComponentReaders& components = {});
/// Builds a fresh object tree of the level at the scene root and returns its Level (active).
Level* BuildLevel(const LevelTemplate& level, const ObjectTemplates& templates);

/// The menu's view of a level: the authored menu camera's direction and distance, aimed at the player's
/// boat, so that the boat stands in the middle of the screen (between the menu's title and its start
/// button) whatever the level places where.
CameraPlacement MenuCameraOnPlayer(const CameraPlacement& menu, const Engine::Vector3& playerBoat);

} // namespace Orvane
