/*
 * Gives the engine the game's art by name at start-up: meshes, then sounds, sprites, fonts and
 * decorations, after the program's identity is set. Meshes are handed over as builder functions
 * under string names, and renderers later ask for them by those names. A process-wide flag lets
 * RegisterGameArt do its work once. Keeping the made sound clips on disk is a separate call, since
 * it needs the data folder's path.
 */
#include "game/art/GameArt.h"

#include "engine/audio/SoundBank.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildStamp.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshLibrary.h"
#include "game/art/GameMeshes.h"

namespace Orvane
{

namespace Art
{
void RegisterGameMeshes()
{
    MeshLibrary::Register("Hull", RescueHull);
    MeshLibrary::Register("HomeHull", ShipHull);
    MeshLibrary::Register("HomeDeckhouse", Deckhouse);
    MeshLibrary::Register("Island", IslandMesh);
    MeshLibrary::Register("Palm", PalmMesh);
    MeshLibrary::Register("Rock", RockMesh);
    MeshLibrary::Register("Bush", BushMesh);
    MeshLibrary::Register("Flag", FlagMesh);
    MeshLibrary::Register("SoftDisc", SoftDiscMesh);
    MeshLibrary::Register("GlowRing", GlowRingMesh);
    MeshLibrary::Register("Hut", HutMesh);
    MeshLibrary::Register("Lighthouse", LighthouseMesh);
    MeshLibrary::Register("LighthouseLamp", LighthouseLampMesh);
    MeshLibrary::Register("Jetty", JettyMesh);
    // Both loops cast plain indices, so the styles must be numbered from 0 without gaps, and every
    // style must have kIslandVariantCount variants. Each pair adds five meshes, one for each part
    // of the island.
    for (int style = 0; style < kIslandStyleCount; ++style)
    {
        for (int variant = 0; variant < kIslandVariantCount; ++variant)
        {
            const IslandShape& shape = IslandShapeOf(static_cast<IslandStyle>(style), variant);
            // The builder holds a reference to the shape, not a copy, so what IslandShapeOf
            // returns must live as long as the builder can be called.
            MeshLibrary::Register(IslandMeshName(shape, IslandPart::Grass),
                                  [&shape] { return IslandGrassMesh(shape); });
            MeshLibrary::Register(IslandMeshName(shape, IslandPart::Sand),
                                  [&shape] { return IslandSandMesh(shape); });
            MeshLibrary::Register(IslandMeshName(shape, IslandPart::Shallows),
                                  [&shape] { return IslandShallowsMesh(shape); });
            MeshLibrary::Register(IslandMeshName(shape, IslandPart::Surf),
                                  [&shape] { return IslandSurfMesh(shape); });
            MeshLibrary::Register(IslandMeshName(shape, IslandPart::Shadow),
                                  [&shape] { return IslandShadowMesh(shape); });
        }
    }
    MeshLibrary::Register("Survivor", SurvivorFigure);
    // Each part is scaled to its own joint, so a rig must scale it back: a hand at y = -1 times
    // 0.433, below a shoulder at 0.93, ends near 0.5.
    MeshLibrary::Register("SurvivorBody", SurvivorBody);
    MeshLibrary::Register("SurvivorArm", SurvivorArm);
    MeshLibrary::Register("SurvivorLeg", SurvivorLeg);
    MeshLibrary::Register("Lifebuoy", LifebuoyMesh);
    MeshLibrary::Register("Mine", MineMesh);
    MeshLibrary::Register("MineLamp", MineLampMesh);
    MeshLibrary::Register("WarningRing", WarningRingMesh);
    MeshLibrary::Register("Barrel", BarrelMesh);
    MeshLibrary::Register("Coin", CoinMesh);
    MeshLibrary::Register("Key", KeyMesh);
    MeshLibrary::Register("BeaconArrow", BeaconArrowMesh);
    MeshLibrary::Register("BeaconRing", BeaconRingMesh);
    MeshLibrary::Register("CurrentStreak", CurrentStreakMesh);
}
} // namespace Art

void RegisterGameArt()
{
    // Registering again would make the sound bank forget clips already generated.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    // Set before the work starts, so a nested call returns at once.
    registered = true;
    Engine::Application::SetIdentity({
        .name = "Orvane",
        .description = "Orvane: steer the rescue boat, bring the survivors home.",
        .dataFolderName = "orvane",
        .dataFileNames = {"product.sav"},
    });
    Art::RegisterGameMeshes();
    Art::RegisterGameSounds();
    Art::RegisterCanvasSprites();
    Art::RegisterFonts();
    // The two pattern tiles are computed during this call, 128 x 128 x 4 = 65,536 bytes each,
    // while the gull is passed as a builder.
    Art::RegisterDecorations();
}

void KeepGameSoundsBetweenLaunches()
{
    Engine::SoundBank::KeepMadeClipsIn(Engine::DataFolder::FilePath("sounds.bank"),
                                       Engine::ProgramBuildStamp());
}

} // namespace Orvane
