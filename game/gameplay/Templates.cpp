/*
 * Turns the JSON files under templates/ into a single ObjectTemplates value. LoadObjectTemplates
 * opens them one after another, both boats through the shared ReadBoat, then the survivor, the
 * four pickups and the island, and fills the value it returns. Each numeric field is read together
 * with the lowest and highest value it may have, so the limits stand here while the starting
 * values stand in the structs. Nothing here catches an error, so one that is thrown ends the load
 * without a partly filled result.
 */
#include "game/gameplay/Templates.h"

#include "engine/content/JsonReader.h"

#include <utility>

namespace Orvane
{
namespace
{
// Offsets on a hull (its centre, motor, spawn point and floaters) stay within this many world units.
constexpr float kMaxHullOffset = 100.0f;

// A boat at the dock may not move (speed 0); the player's boat must.
BoatTemplate ReadBoat(const std::string& relativePath, float minSpeed)
{
    // The reader is built on this document, so the document is declared first: locals are
    // destroyed in reverse order, and it outlives the reader.
    const Engine::ContentDocument document = Engine::LoadJsonFile(relativePath);
    Engine::JsonReader root(document);
    BoatTemplate boat;
    root.ReadInRange("capacity", boat.capacity, 1, 500);
    root.ReadInRange("dummiesPerRing", boat.dummiesPerRing, 1, 100);
    root.ReadInRange("spaceBetweenDummies", boat.spaceBetweenDummies, 0.01f, 10.0f);
    root.ReadInRange("speed", boat.speed, minSpeed, 100.0f);
    root.ReadInRange("maxAngle", boat.maxAngle, 0.0f, 180.0f);
    root.ReadInRange("targetY", boat.targetY, -10.0f, 10.0f);
    root.ReadInRange("lowestTargetY", boat.lowestTargetY, -10.0f, 10.0f);
    root.Read("canSink", boat.canSink);
    root.Read("explodeOnSink", boat.explodeOnSink);
    root.Read("isFinalBoat", boat.isFinalBoat);
    root.ReadInRange("mass", boat.mass, 0.01f, 10000.0f);
    root.ReadInRange("drag", boat.drag, 0.0f, 100.0f);
    root.ReadInRange("angularDrag", boat.angularDrag, 0.0f, 100.0f);
    root.ReadInRange("hullSize", boat.hullSize, 0.05f, kMaxHullOffset);
    root.ReadInRange("hullCenter", boat.hullCenter, -kMaxHullOffset, kMaxHullOffset);
    root.ReadInRange("motor", boat.motor, -kMaxHullOffset, kMaxHullOffset);
    root.ReadInRange("spawnPoint", boat.spawnPoint, -kMaxHullOffset, kMaxHullOffset);
    root.Read("fillGradient", boat.fillGradient);
    root.Read("textFillGradient", boat.textFillGradient);
    root.Read("hullColor", boat.hullColor);
    root.ReadInRange("transferRange", boat.transferRange, 0.5f, 100.0f);
    // Zero is a legal radius and means that the push alone steers, so the range has to include it.
    root.ReadInRange("turnRadius", boat.handling.turnRadius, 0.0f, 100.0f);
    root.ReadInRange("spotTurnRate", boat.handling.spotTurnRate, 0.0f, 1000.0f);
    root.ReadInRange("spotTurnSpeed", boat.handling.spotTurnSpeed, 0.0f, 100.0f);
    root.ReadInRange("keelGrip", boat.handling.keelGrip, 0.0f, 100.0f);
    root.ReadInRange("turnResponse", boat.handling.turnResponse, 0.1f, 1000.0f);
    root.ReadInRange("hullFriction", boat.hullFriction, 0.0f, 2.0f);
    root.ReadInRange("hullRebound", boat.hullRebound, 0.0f, 1.0f);
    root.ForEach("floaters",
                 [&](Engine::JsonReader& entry, std::size_t)
                 {
                     FloaterTemplate floater;
                     // The position is the one member whose read result is checked; the results of
                     // the others are ignored, so leaving them out is not reported here.
                     if (!entry.ReadInRange("position", floater.position, -kMaxHullOffset, kMaxHullOffset))
                     {
                         entry.Fail("position", "missing required member");
                     }
                     entry.Read("isFront", floater.isFront);
                     entry.ReadInRange("depthBeforeSubmerged", floater.depthBeforeSubmerged, 0.01f, 100.0f);
                     entry.ReadInRange("displacementAmount", floater.displacementAmount, 0.0f, 100.0f);
                     entry.ReadInRange("waterDrag", floater.waterDrag, 0.0f, 100.0f);
                     entry.ReadInRange("waterAngularDrag", floater.waterAngularDrag, 0.0f, 100.0f);
                     boat.floaters.push_back(floater);
                 });
    // The list starts empty and only the callback above fills it, so this holds whenever no entry
    // was visited.
    if (boat.floaters.empty())
    {
        root.Fail("floaters", "a boat needs at least one floater");
    }
    return boat;
}
} // namespace

ObjectTemplates LoadObjectTemplates()
{
    ObjectTemplates templates;
    // The two boats differ only in the file and the lowest speed: 0.05 is out of range for the
    // player's boat but in range for the home boat.
    templates.playerBoat = ReadBoat("templates/player_boat.json", 0.1f);
    templates.homeBoat = ReadBoat("templates/home_boat.json", 0.0f);

    const Engine::ContentDocument survivorDocument = Engine::LoadJsonFile("templates/survivor.json");
    Engine::JsonReader survivor(survivorDocument);
    // A survivor at speed 0 never reaches the boat that collected it.
    survivor.ReadInRange("speed", templates.survivor.speed, 0.1f, 100.0f);
    survivor.ReadInRange("lerpTime", templates.survivor.lerpTime, 0.05f, 10.0f);
    survivor.ReadInRange("lerpOffset", templates.survivor.lerpOffset, -10.0f, 10.0f);

    // A braced list needs one element type. Without the cast the first pair would hold a
    // MineTemplate pointer and the others a PickupTemplate pointer, and the loop would not
    // compile. Each pointer leads into templates, so what is read lands in the result.
    for (auto [file, pickup] :
         {std::pair{"templates/mine.json", static_cast<PickupTemplate*>(&templates.mine)},
          std::pair{"templates/barrel.json", &templates.barrel},
          std::pair{"templates/coin.json", &templates.coin}, std::pair{"templates/key.json", &templates.key}})
    {
        const Engine::ContentDocument document = Engine::LoadJsonFile(file);
        Engine::JsonReader reader(document);
        reader.ReadInRange("radius", pickup->radius, 0.1f, 5.0f);
        // The address alone picks out the mine, so the passes for the other three files skip these
        // members.
        if (pickup == &templates.mine)
        {
            // The mine's warning is read by the same reader, which warns of members nobody reads.
            reader.ReadInRange("warningRadius", templates.mine.warningRadius, 0.5f, 20.0f);
            reader.ReadInRange("warningNearDistance", templates.mine.warningNearDistance, 0.0f, 50.0f);
            reader.ReadInRange("lampBlinkSeconds", templates.mine.lampBlinkSeconds, 0.1f, 10.0f);
        }
    }

    const Engine::ContentDocument islandDocument = Engine::LoadJsonFile("templates/island.json");
    Engine::JsonReader island(islandDocument);
    island.ReadInRange("rangeMargin", templates.islandRangeMargin, 0.0f, 50.0f);
    return templates;
}

} // namespace Orvane
