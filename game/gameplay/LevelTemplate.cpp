/*
 * Reads a level's JSON into a LevelTemplate and, as a separate step, builds a scene tree from it.
 * LoadLevelTemplate hands its JsonReader to the Read helpers, which fill plain data, check ranges
 * and refuse contradictory entries, so that BuildLevel can place objects without repeating those
 * checks. Components named in the file cross between the steps as functions: ReadComponents checks
 * their JSON at load, and BuildLevel later runs the functions on the objects it makes. BuildLevel
 * hangs its objects under one inactive root and switches that on last; it leaves the template
 * unchanged, so the same one can be built again.
 */
#include "game/gameplay/LevelTemplate.h"

#include "engine/content/JsonReader.h"
#include "game/app/ApplicationManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/HomeBoatFinisher.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MovingMine.h"
#include "game/gameplay/PickupRigs.h"
#include "game/gameplay/RescueIndicators.h"
#include "game/gameplay/SeaCurrent.h"
#include "game/gameplay/Pickups.h"
#include "game/gameplay/SurvivorRig.h"

#include <algorithm>
#include <filesystem>

namespace Orvane
{
namespace
{
using Engine::Vector3;

/// Objects on the water are placed by [x, z]; y is the water surface.
std::vector<Vector3> ReadSpots(Engine::JsonReader& root, const char* name)
{
    std::vector<Engine::Vector2> spots;
    root.Read(name, spots);
    std::vector<Vector3> positions;
    positions.reserve(spots.size());
    for (const Engine::Vector2& spot : spots)
    {
        // The second number of a spot is z, not height: [3, 8] becomes (3, 0, 8).
        positions.emplace_back(spot.x, 0.0f, spot.y);
    }
    return positions;
}

Vector3 ReadSpot(Engine::JsonReader& root, const char* name, Vector3 fallback)
{
    // Seeded with the fallback's x and z, which stand when the file gives no spot. The fallback's
    // height is dropped, as the result is laid at y 0.
    Engine::Vector2 spot{fallback.x, fallback.z};
    root.Read(name, spot);
    return {spot.x, 0.0f, spot.y};
}

Vector3 OnWater(Engine::Vector2 spot)
{
    return {spot.x, 0.0f, spot.y};
}

/// "mines": each entry is a plain [x, z] (the mine stays put) or an object for a mine that moves.
void ReadMines(Engine::JsonReader& root, LevelTemplate& level)
{
    // Sorts the entries into two lists: plain spots go to `mines`, objects to `movingMines`. An
    // object must give a position, a speed and exactly one way of moving.
    root.ForEach("mines",
                 [&](Engine::JsonReader& entry, std::size_t)
                 {
                     if (!entry.Value().is_object())
                     {
                         Engine::Vector2 spot;
                         entry.Get(spot);
                         level.mines.push_back(OnWater(spot));
                         return;
                     }
                     Engine::Vector2 start;
                     entry.Require("position", start);
                     MovingMinePlacement mine;
                     // The mine's own position opens the route, so a patrol listing one point
                     // gives a route of two, and BuildLevel can lay the mine at the route's front.
                     mine.route.push_back(OnWater(start));
                     std::vector<Engine::Vector2> patrol;
                     // Tells whether the member is there, not whether it holds points; an empty
                     // list is caught further down with a message of its own.
                     const bool patrols = entry.Read("patrol", patrol);
                     for (const Engine::Vector2& point : patrol)
                     {
                         mine.route.push_back(OnWater(point));
                     }
                     const bool drifts = entry.ReadInRange("drift", mine.driftRadius, 0.1f, 20.0f);
                     entry.RequireInRange("speed", mine.speed, 0.05f, 10.0f);
                     entry.Read("loop", mine.loop);
                     // The two flags are equal when both ways of moving are given or neither is,
                     // and both cases are refused.
                     if (patrols == drifts)
                     {
                         entry.Fail("a moving mine needs either \"patrol\" (points it passes through) or "
                                    "\"drift\" (the radius it wanders round its position)");
                     }
                     if (patrols && patrol.empty())
                     {
                         entry.Fail("patrol",
                                    "a patrol needs at least one point besides the mine's position");
                     }
                     // The count includes the mine's position, so three means two patrol points. A
                     // drifting mine has a route of one point, so asking it to loop is refused
                     // here as well.
                     if (mine.loop && mine.route.size() < 3)
                     {
                         entry.Fail("loop", "a loop needs at least two patrol points");
                     }
                     level.movingMines.push_back(std::move(mine));
                 });
}

void ReadCurrents(Engine::JsonReader& root, LevelTemplate& level)
{
    root.ForEach("currents",
                 [&](Engine::JsonReader& entry, std::size_t)
                 {
                     CurrentPlacement current;
                     Engine::Vector2 from, to;
                     entry.Require("from", from);
                     entry.Require("to", to);
                     current.from = OnWater(from);
                     current.to = OnWater(to);
                     entry.RequireInRange("width", current.width, 0.5f, 100.0f);
                     entry.RequireInRange("speed", current.speed, 0.05f, 10.0f);
                     // Measured after both ends are read. From [0, 0] to [0.6, 0.6] is about 0.85
                     // m and is refused; two equal ends would leave the water no direction to flow
                     // in.
                     if ((current.to - current.from).Length() < 1.0f)
                     {
                         entry.Fail("to", "a current must run at least 1 m from \"from\"");
                     }
                     level.currents.push_back(current);
                 });
}

// `placement` comes in by value holding the defaults for this camera, and the file's members
// overwrite them one by one. A camera missing from the file thus keeps what the caller passed.
CameraPlacement ReadCamera(Engine::JsonReader& cameras, const char* name, CameraPlacement placement)
{
    Engine::JsonReader camera = cameras.Object(name);
    camera.Read("position", placement.position);
    camera.Read("lookAt", placement.lookAt);
    // Remembers whether the file itself set the member. `placement.followPlayer` can't tell, since
    // it may already be true from the caller's defaults.
    const bool followSet = camera.Read("followPlayer", placement.followPlayer);
    camera.Read("offset", placement.offset);
    camera.ReadInRange("fieldOfView", placement.fieldOfView, 10.0f, 120.0f);
    camera.Read("frameHome", placement.frameHome);
    camera.ReadInRange("frameSpan", placement.frameSpan, 1.0f, 200.0f);
    if (placement.frameHome)
    {
        // Only an explicit request for both modes is a contradiction. A finisher camera that gives
        // just "frameHome": true arrives with followPlayer true by default, passes this test and
        // has it cleared below.
        if (followSet && placement.followPlayer)
        {
            camera.Fail("frameHome",
                        "a camera either follows the player's boat or frames it with the home boat");
        }
        // Keeps the two modes exclusive, so that later code never sees a placement that both
        // follows and frames.
        placement.followPlayer = false;
    }
    return placement;
}

// Member "components" of `owner`: each member names a component kind of `readers`.
std::vector<TemplateComponentApply> ReadComponents(Engine::JsonReader& owner,
                                                   const TemplateComponentReaders& readers)
{
    std::vector<TemplateComponentApply> applies;
    if (!owner.Has("components"))
    {
        return applies;
    }
    Engine::JsonReader components = owner.Object("components");
    // Walks the registered readers rather than the file's members, so components are applied in
    // the order of registration, whatever order the designer wrote them in.
    for (const auto& [name, read] : readers)
    {
        if (components.Has(name))
        {
            Engine::JsonReader member = components.Object(name);
            // The reader checks the JSON now, while a mistake can still be reported against its
            // field; the function it returns adds the component when a level is built.
            applies.push_back(read(member));
        }
    }
    // The loop above passes over names it has no reader for, so a misspelled component would
    // vanish silently without this second pass. With no readers at all, which is
    // LoadLevelTemplate's default, any named component is an error.
    for (const auto& item : components.Value().items())
    {
        const std::string name = item.key();
        const bool known = std::any_of(readers.begin(), readers.end(),
                                       [&](const auto& entry) { return entry.first == name; });
        if (!known)
        {
            components.Fail(name, "unknown component");
        }
    }
    return applies;
}

DecorationPlacement ReadDecoration(Engine::JsonReader& entry, const TemplateComponentReaders& readers)
{
    DecorationPlacement decoration;
    entry.Read("name", decoration.name);
    // An empty mesh name is accepted and means the same as none: BuildLevel then adds no renderer
    // to the object.
    if (entry.Read("mesh", decoration.mesh) && !decoration.mesh.empty())
    {
        // The name is checked against the mesh library at load, so a misspelling is reported with
        // the file's field instead of surfacing when the level is built.
        const std::vector<std::string> meshes = Engine::MeshLibrary::Names();
        if (std::find(meshes.begin(), meshes.end(), decoration.mesh) == meshes.end())
        {
            entry.Fail("mesh", "no mesh called \"" + decoration.mesh + "\"");
        }
    }
    entry.Read("color", decoration.color);
    entry.ReadInRange("position", decoration.position, -1000.0f, 1000.0f);
    entry.ReadInRange("rotation", decoration.rotation, -360.0f, 360.0f);
    entry.ReadInRange("scale", decoration.scale, 0.0f, 100.0f);
    decoration.components = ReadComponents(entry, readers);
    return decoration;
}

// Makes the camera's object under `parent` and places it at once. A placement that follows falls
// back to the fixed position and look-at point when `player` is null.
Engine::VirtualCamera* BuildCamera(Engine::Transform& parent, const char* name,
                                   const CameraPlacement& placement, Engine::Transform* player)
{
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &parent);
    auto* camera = object->Add<Engine::VirtualCamera>();
    camera->fieldOfView = placement.fieldOfView;
    if (placement.followPlayer && player)
    {
        camera->follow = player;
        camera->lookAt = player;
        camera->followOffset = placement.offset;
        // Starts the camera at the place it will follow from. The position is set before LookAt,
        // because the direction to the boat depends on where the camera stands.
        object->transform().SetPosition(player->position() + placement.offset);
        object->transform().LookAt(player->position());
    }
    else
    {
        object->transform().SetPosition(placement.position);
        object->transform().LookAt(placement.lookAt);
    }
    return camera;
}
/// The finisher's camera: it follows a point kept between the two boats, from further back as they part.
Engine::VirtualCamera* BuildFramingCamera(Engine::Transform& parent, const CameraPlacement& placement,
                                          Engine::Transform* player, Engine::Transform* home)
{
    Engine::SceneObject* point = Engine::SceneObject::Create("Finisher Framing", &parent);
    // Passing no player makes BuildCamera use the fixed placement, which is only temporary: the
    // position and aim are set again below, once the framing point has its place. The field of
    // view set there stays.
    Engine::VirtualCamera* camera = BuildCamera(parent, "Camera Finisher", placement, nullptr);
    auto* framing = point->Add<FramingPoint>();
    framing->m_first = player;
    framing->m_second = home;
    framing->m_camera = camera;
    framing->m_baseOffset = placement.offset;
    framing->m_span = placement.frameSpan;
    // Puts the point midway between the boats on the water from the start: boats at z -10 and 14
    // give z 2. If either transform is null, the point stays where it was created.
    if (player && home)
    {
        const Vector3 a = player->position();
        const Vector3 b = home->position();
        point->transform().SetPosition({(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f});
    }
    camera->follow = &point->transform();
    camera->lookAt = &point->transform();
    camera->followOffset = placement.offset;
    // Must follow the placing of the point, since the camera's starting position and aim are both
    // taken from it.
    camera->transform().SetPosition(point->transform().position() + placement.offset);
    camera->transform().LookAt(point->transform().position());
    return camera;
}

// Adds the rival boat, its pilot and the Race component to a level under construction. The rival
// is made from the player's boat template, so a change to that template reaches both boats.
void BuildRace(const RaceSettings& settings, const ObjectTemplates& templates, Engine::SceneObject& root)
{
    Boat* rival = BuildRivalBoat(templates.playerBoat, &root.transform(), settings.rivalPosition,
                                 settings.rivalHeading, settings.hullColor);
    // Scales the speed the builder has just given the boat, so it has to come after the build and
    // run once. A factor of 0.9 leaves the rival nine tenths of that speed, and one above 1 makes
    // it faster.
    rival->m_speed *= settings.handicap.speedFactor;
    auto* pilot = rival->sceneObject().Add<RivalBoat>();
    pilot->m_boat = rival;
    pilot->m_handicap = settings.handicap;
    // The pilot gets its boat and handicap before the boat is switched on, so they are in place by
    // the time it comes alive.
    rival->sceneObject().SetActive(true);
    // The Race sits on the level's root, not on the rival, and is given both the boat and its
    // pilot.
    auto* race = root.Add<Race>();
    race->m_rivalBoat = rival;
    race->m_rival = pilot;
}
} // namespace

int LevelTemplate::SurvivorCount() const
{
    // Two floating survivors and islands holding 3 and 4 give 9. LoadLevelTemplate compares this
    // count with the home boat's capacity, so both lists must be filled before it is called.
    int count = static_cast<int>(floatingSurvivors.size());
    for (const IslandPlacement& island : islands)
    {
        count += island.survivors;
    }
    return count;
}

std::string LevelTemplate::Key() const
{
    // The folder takes no part in the key, so two files of the same name in different folders
    // share one, and renaming a file gives the level a new key.
    return std::filesystem::path(file).stem().string();
}

// Starts from the defaults in LevelTemplate and overwrites them with what the file holds. The
// player's boat is read before the race, whose defaults depend on it, and the survivors before the
// capacity check at the end. No scene object is made here.
LevelTemplate LoadLevelTemplate(const std::string& relativePath, const TemplateComponentReaders& components)
{
    const Engine::ContentDocument document = Engine::LoadJsonFile(relativePath);
    Engine::JsonReader root(document);
    LevelTemplate level;
    level.file = relativePath;
    root.Require("name", level.name);
    // Files written before the par was named keep loading under the old name.
    if (!root.ReadInRange("parSeconds", level.parSeconds, 5.0f, 1800.0f))
    {
        // Looked at only when the new name is absent, so "parSeconds" wins in a file that has
        // both. With neither, the template's default par stands.
        root.ReadInRange("timeLimitSeconds", level.parSeconds, 5.0f, 1800.0f);
    }

    Engine::JsonReader player = root.Object("playerBoat");
    level.playerBoatPosition = ReadSpot(player, "position", level.playerBoatPosition);
    player.Read("heading", level.playerBoatHeading);
    Engine::JsonReader home = root.Object("homeBoat");
    level.homeBoatPosition = ReadSpot(home, "position", level.homeBoatPosition);
    home.Read("heading", level.homeBoatHeading);
    home.ReadInRange("capacity", level.homeBoatCapacity, 1, 500);

    root.ForEach("islands",
                 [&](Engine::JsonReader& entry, std::size_t)
                 {
                     IslandPlacement island;
                     island.position = ReadSpot(entry, "position", island.position);
                     entry.ReadInRange("radius", island.radius, 1.0f, 30.0f);
                     entry.ReadInRange("survivors", island.survivors, 0, 60);
                     std::string style;
                     if (entry.Read("style", style))
                     {
                         // The style is left unset when the file names none; ChooseIslandShape
                         // then gets the empty value and picks the outline. A name that matches no
                         // style is an error instead of being treated as absent.
                         island.style = IslandStyleFromName(style);
                         if (!island.style)
                         {
                             entry.Fail("style", "unknown island style \"" + style +
                                                     "\" (expected round, irregular, long, twin or atoll)");
                         }
                     }
                     level.islands.push_back(island);
                 });
    level.floatingSurvivors = ReadSpots(root, "floatingSurvivors");
    ReadMines(root, level);
    ReadCurrents(root, level);
    level.barrels = ReadSpots(root, "barrels");
    level.coins = ReadSpots(root, "coins");
    level.keys = ReadSpots(root, "keys");

    Engine::JsonReader cameras = root.Object("cameras");
    // The starting values for the play, finisher and failed cameras, which trail the boat unless
    // the file says otherwise. The menu and won cameras start from the fixed placement that
    // CameraPlacement defaults to.
    CameraPlacement follow;
    follow.followPlayer = true;
    level.menuCamera = ReadCamera(cameras, "menu", level.menuCamera);
    level.playCamera = ReadCamera(cameras, "play", follow);
    level.finisherCamera = ReadCamera(cameras, "finisher", follow);
    level.wonCamera = ReadCamera(cameras, "won", level.wonCamera);
    level.failedCamera = ReadCamera(cameras, "failed", follow);

    root.ForEach("decorations", [&](Engine::JsonReader& entry, std::size_t)
                 { level.decorations.push_back(ReadDecoration(entry, components)); });
    Engine::JsonReader sea = root.Object("sea");
    level.seaComponents = ReadComponents(sea, components);
    // The presence of the member is what makes a race level: an empty "race" object is enough and
    // takes the default of each setting, while without it `level.race` stays empty.
    if (root.Has("race"))
    {
        Engine::JsonReader race = root.Object("race");
        RaceSettings settings;
        // Unless placed by the file, the rival starts 4 m along x from the player's boat: with the
        // player at (0, 0, -10) it lies at (4, 0, -10).
        settings.rivalPosition =
            ReadSpot(race, "position", level.playerBoatPosition + Vector3(4.0f, 0.0f, 0.0f));
        // Set before the read, so the rival points the same way as the player's boat unless the
        // file gives it a heading.
        settings.rivalHeading = level.playerBoatHeading;
        race.Read("heading", settings.rivalHeading);
        race.Read("hullColor", settings.hullColor);
        Engine::JsonReader handicap = race.Object("handicap");
        handicap.ReadInRange("speedFactor", settings.handicap.speedFactor, 0.1f, 1.5f);
        handicap.ReadInRange("reactionSeconds", settings.handicap.reactionSeconds, 0.0f, 5.0f);
        handicap.ReadInRange("greed", settings.handicap.greed, 0.05f, 1.0f);
        handicap.ReadInRange("startDelaySeconds", settings.handicap.startDelaySeconds, 0.0f, 60.0f);
        level.race = settings;
    }

    // A home boat that wants more survivors than the level holds could never be filled. With the
    // default capacity of 5, one island of 3 and one floating survivor make 4 and are refused;
    // exactly 5 would pass.
    if (level.SurvivorCount() < level.homeBoatCapacity)
    {
        home.Fail("capacity", "the home boat wants " + std::to_string(level.homeBoatCapacity) +
                                  " survivors but the level has only " +
                                  std::to_string(level.SurvivorCount()));
    }
    return level;
}

// Creates the objects from the template's data, with sizes and speeds taken from `templates`. The
// order matters in places: the boats come before the cameras that follow them, and the survivors
// before the pass that sets their speeds.
Level* BuildLevel(const LevelTemplate& level, const ObjectTemplates& templates)
{
    // Built inactive so that every reference is in place before the first creation hook runs.
    Engine::SceneObject* root = Engine::SceneObject::Create("Level " + level.name, nullptr, false);
    Engine::Transform& parent = root->transform();
    auto* component = root->Add<Level>();
    component->m_levelKey = level.Key();
    component->m_parSeconds = level.parSeconds;

    Boat* player =
        BuildPlayerBoat(templates.playerBoat, &parent, level.playerBoatPosition, level.playerBoatHeading);
    Boat* home = BuildHomeBoat(templates.homeBoat, &parent, level.homeBoatPosition, level.homeBoatHeading,
                               level.homeBoatCapacity);
    // Switches on the boats' own objects, though they still wait for the root above them, which
    // stays inactive until the end.
    player->sceneObject().SetActive(true);
    home->sceneObject().SetActive(true);
    component->mainBoat = player;
    component->homeBoat = home;

    for (const IslandPlacement& placement : level.islands)
    {
        Island* island = BuildIsland(
            &parent, placement.position, placement.radius, placement.survivors,
            ChooseIslandShape(placement.position, placement.radius, placement.survivors, placement.style));
        // The range in which an island is reached is its own radius plus a shared margin: a radius
        // of 3 with a margin of 2 gives 5. An island without the collider is left as built.
        if (Engine::SphereCollider* range = island->m_sphereCollider.Get())
        {
            range->SetRadius(placement.radius + templates.islandRangeMargin);
        }
    }
    for (const Vector3& spot : level.floatingSurvivors)
    {
        BuildSurvivor(&parent, spot, true);
    }
    // The builders make each pickup at its standard size; the templates scale it to theirs.
    auto sized = [](Engine::Component* pickup, float radius, float standard)
    { pickup->transform().SetLocalScale(Vector3::One() * (radius / standard)); };
    for (const Vector3& spot : level.mines)
    {
        // The scale is the template's radius over the standard one, so a radius twice the standard
        // doubles the whole object. Mines are measured against kMineRadius, while barrels, coins
        // and keys use kPickupTriggerRadius.
        sized(BuildMine(&parent, spot, templates.mine), templates.mine.radius, kMineRadius);
    }
    for (const MovingMinePlacement& placement : level.movingMines)
    {
        // The route must hold at least one point, as front() on an empty vector is undefined.
        // ReadMines guarantees it by storing the position first.
        CollectMine* mine = BuildMine(&parent, placement.route.front(), templates.mine);
        sized(mine, templates.mine.radius, kMineRadius);
        auto* motion = mine->sceneObject().Add<MovingMine>();
        // The route and drift radius are both handed over, though just one describes the movement:
        // a patrolling mine keeps a radius of 0, and a drifting one has a route of a single point.
        motion->m_route = placement.route;
        motion->m_speed = placement.speed;
        motion->m_loop = placement.loop;
        motion->m_driftRadius = placement.driftRadius;
    }
    for (const CurrentPlacement& current : level.currents)
    {
        // The file gives the full width of the band, but the builder is passed half: a width of 6
        // goes in as 3.
        BuildSeaCurrent(&parent, current.from, current.to, current.width * 0.5f, current.speed);
    }
    for (const Vector3& spot : level.barrels)
    {
        sized(BuildBarrel(&parent, spot), templates.barrel.radius, kPickupTriggerRadius);
    }
    for (const Vector3& spot : level.coins)
    {
        sized(BuildCoin(&parent, spot), templates.coin.radius, kPickupTriggerRadius);
    }
    for (const Vector3& spot : level.keys)
    {
        sized(BuildKey(&parent, spot), templates.key.radius, kPickupTriggerRadius);
    }
    // Searches the whole tree, so it reaches survivors on islands and afloat alike. It has to run
    // after both loops that create them, or later ones would keep the builder's values.
    for (CollectDummy* survivor : root->FindAllBelow<CollectDummy>(true))
    {
        survivor->m_speed = templates.survivor.speed;
        survivor->m_lerpTime = templates.survivor.lerpTime;
        survivor->m_lerpOffset = templates.survivor.lerpOffset;
    }

    // Arrows at the screen's edge to the survivors still waiting, from the level's start.
    root->Add<RescueIndicators>();
    // Decorations come alive with the level: each is made inactive, dressed, then switched on with it.
    Engine::SceneObject* sea = Engine::SceneObject::Create("Sea", &parent, false);
    sea->Add<Engine::SeaSurface>();
    // Runs once the SeaSurface is on the object, so that a component acting on the surface finds
    // it there.
    for (const TemplateComponentApply& apply : level.seaComponents)
    {
        apply(*sea);
    }
    sea->SetActive(true);
    for (const DecorationPlacement& decoration : level.decorations)
    {
        Engine::SceneObject* object = Engine::SceneObject::Create(decoration.name, &parent, false);
        object->transform().SetLocalPosition(decoration.position);
        object->transform().SetLocalRotation(Engine::Quaternion::FromEuler(
            decoration.rotation.x, decoration.rotation.y, decoration.rotation.z));
        object->transform().SetLocalScale(decoration.scale);
        if (!decoration.mesh.empty())
        {
            auto* mesh = object->Add<Engine::MeshRenderer>();
            mesh->meshName = decoration.mesh;
            mesh->OwnMaterial().color = decoration.color;
        }
        // Applied last, when the object already has its position, rotation, scale and mesh, so a
        // component can rely on them.
        for (const TemplateComponentApply& apply : decoration.components)
        {
            apply(*object);
        }
        object->SetActive(true);
    }
    // Without an ApplicationManager there is no configuration to ask, so races count as on; the
    // order of the test keeps config() from being called then. With races switched off, a race
    // level is built as an ordinary one.
    const bool racesOn =
        !ApplicationManager::isInitialized() || ApplicationManager::config().game.enableRivalRaces;
    if (level.race && racesOn)
    {
        BuildRace(*level.race, templates, *root);
    }

    Engine::Transform* follower = player->smoothTransformFollower();
    // The authored menu camera is turned to the player's boat first. One that already follows the
    // boat comes back from MenuCameraOnPlayer unchanged.
    component->m_startVirtualCamera = BuildCamera(
        parent, "Camera Menu", MenuCameraOnPlayer(level.menuCamera, level.playerBoatPosition), follower);
    component->m_levelVirtualCamera = BuildCamera(parent, "Camera Play", level.playCamera, follower);
    // The framing camera needs a transform from both boats, while the plain one needs just the
    // player's. Either way the result is a camera called "Camera Finisher".
    component->m_finisherVirtualCamera =
        level.finisherCamera.frameHome
            ? BuildFramingCamera(parent, level.finisherCamera, follower, home->smoothTransformFollower())
            : BuildCamera(parent, "Camera Finisher", level.finisherCamera, follower);
    // The beacon over the home boat shows once the finisher starts.
    component->m_finisher = home->sceneObject().Add<HomeBoatFinisher>();
    component->m_levelWonVirtualCamera = BuildCamera(parent, "Camera Won", level.wonCamera, follower);
    component->m_levelFailedVirtualCamera =
        BuildCamera(parent, "Camera Failed", level.failedCamera, follower);

    // Has to stay after the wiring above: creation hooks may run from here on, and they would find
    // a null camera or boat if it were assigned later.
    root->SetActive(true);
    return component;
}

CameraPlacement MenuCameraOnPlayer(const CameraPlacement& menu, const Vector3& playerBoat)
{
    CameraPlacement framed = menu;
    if (menu.followPlayer)
    {
        return framed; // it follows the boat already
    }
    // Aims at the water under the boat, whatever height the authored look-at point has.
    const Vector3 aim{playerBoat.x, 0.0f, playerBoat.z};
    // Carries the authored offset over, which keeps the angle and distance. A camera at (0, 20,
    // -16) looking at the origin moves to (0, 20, -26) for a boat at (0, 0, -10).
    framed.position = aim + (menu.position - menu.lookAt);
    framed.lookAt = aim;
    return framed;
}

} // namespace Orvane
