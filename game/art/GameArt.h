#pragma once
// The game's own art, registered with the engine by name: its meshes (boats, islands, survivors,
// pickups), sounds and music, canvas sprites, and the program's name, description and data folder.
//
//   Orvane::RegisterGameArt();                 // once at start-up, before the host runs or draws
//   renderer->meshName = "Hull";
//   source->PlayOnce(Engine::SoundBank::Get(Orvane::Sounds::kCoin));

#include "engine/audio/AudioStream.h"
#include "game/data/SkinLook.h"

#include <cstdint>

#include <string>

namespace Orvane
{

/// Registers every mesh, sound, sprite and the program's identity with the engine. Main thread; only
/// the first call does anything: a process-wide flag, because the engine's mesh, sound and sprite
/// registries and the program's identity are the process's, shared by every runtime (registering again
/// would make the sound bank forget clips already generated).
void RegisterGameArt();

/// Keeps the synthesised clips in the data folder ("sounds.bank"), stamped with the program's build, so
/// that a launch after the first reads them back instead of making them again; a damaged or stale file
/// is made anew. Main thread, once the data folder is settled and before the scenes start.
void KeepGameSoundsBetweenLaunches();

/// Height of the deck of "Hull" and "HomeHull" in mesh units (the keel is at -1; the console, the
/// gunwale and the raised bow stand above it): a rig sizes a hull so that this height meets its seats.
inline constexpr float kHullDeckHeight = 0.2f;

/// Registers the rescue hull painted in `look` as "Hull:" + `key` and returns that name, for a renderer
/// to draw; registering the same key again replaces it. Main thread.
std::string RegisterHullSkinMesh(const std::string& key, const HullLook& look);
/// Registers the survivor's body in the outfit `look` (vest colours, hat) as "SurvivorBody:" + `key` and
/// returns that name. Main thread.
std::string RegisterOutfitMesh(const std::string& key, const OutfitLook& look);

/// The names of the game's clips in the SoundBank.
namespace Sounds
{
inline constexpr const char* kHullBump = "HullBump";   ///< the hull knocks on a shore or a hull
inline constexpr const char* kBoarding = "Boarding";   ///< a survivor boards: a soft rising blip
inline constexpr const char* kCoin = "Coin";           ///< a coin is picked up: a bright two-note chime
inline constexpr const char* kKey = "Key";             ///< a key is picked up: a sparkling arpeggio
inline constexpr const char* kExplosion = "Explosion"; ///< a mine goes off: a noise burst over a low thump
inline constexpr const char* kWin = "Win";             ///< a level is won: a short major fanfare
inline constexpr const char* kLoss = "Loss";           ///< a level is lost: a falling two-tone
inline constexpr const char* kClick = "Click";         ///< a UI button press
/// The win panel's stars fill: one chime per star, each a step higher than the one before.
inline constexpr const char* kStars[3] = {"Star1", "Star2", "Star3"};
inline constexpr const char* kEngine = "BoatEngine"; ///< the boat's engine: a seamless putter loop to pitch
inline constexpr const char* kOpen = "Open";         ///< a screen or popup opens: a soft rising pop
inline constexpr const char* kClose = "Close";       ///< a popup closes: a soft falling pop
inline constexpr const char* kCoinTick = "CoinTick"; ///< one step of a coin counter counting up
} // namespace Sounds

namespace Art
{
/// The meshes of BoatMeshes.cpp, IslandMeshes.cpp, FigureMeshes.cpp and PickupMeshes.cpp.
void RegisterGameMeshes();
/// The clips of GameSoundBank.cpp.
void RegisterGameSounds();
/// The background music, made as it plays (GameMusic.cpp): rounds of an A B A' C form of 77 s whose
/// melodies are drawn from `seed` and the round's number, so it never plays the same minute twice.
Engine::AudioStreamPtr MakeMusicStream(std::uint32_t seed);
/// The sea around the boat, made as it plays: surf in uneven swells and the odd gull, from `seed`.
Engine::AudioStreamPtr MakeSeaAmbience(std::uint32_t seed);
/// The sprites of CanvasSprites.cpp.
void RegisterCanvasSprites();
/// Registers the fonts by name: "display", "body" (also the fallback) and "icons".
void RegisterFonts();
/// The tiled patterns "pattern-waves" and "pattern-stars" for raw images, and the "Gull" mesh
/// (Decorations.cpp).
void RegisterDecorations();
} // namespace Art

} // namespace Orvane
