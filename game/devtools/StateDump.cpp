/*
 * Builds the game's share of a state dump as JSON, taken from live scene objects, the
 * application's static state and the save file. RegisterGameDumpSections hands the host four
 * functions, each of which returns one JSON object when it is called. GameSection checks the
 * manager and the level once, then passes the level by reference to the level, fever, finisher and
 * progress builders; LevelSection in turn calls the boat and race builders. Nothing is kept here
 * between calls. Where an object is absent, a builder either leaves its members out or writes a
 * neutral value, so a reader must expect both.
 */
#include "game/devtools/StateDump.h"

#include "engine/audio/AudioMixer.h"
#include "engine/host/Host.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasDump.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/devtools/DevInput.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatSkin.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Island.h"
#include "engine/runtime/Runtime.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/HomeBoatFinisher.h"
#include "game/screens/CircularFeverGauge.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/gameplay/Race.h"
#include "game/screens/VsPlayerDisplay.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/SidePopupsFlow.h"
#include "engine/platform/Services.h"
#include "game/ui/UIManager.h"

namespace Orvane
{
namespace
{
// The text exactly as the file carries it: after the 22 header bytes, a 7-bit length, the text.
// Only called on bytes that decoded, so the layout is known to be sound.
std::string RawSaveText(const std::string& bytes)
{
    // Skips the fixed header, then decodes the length from groups of seven bits, lowest group
    // first. The bytes 0x96 0x01 give 22 + (1 << 7) = 150, so 150 bytes of text follow.
    std::size_t offset = 22;
    std::size_t length = 0;
    // The shift stops at 28, so at most five length bytes are read even if the last one still has
    // its high bit set.
    for (int shift = 0; offset < bytes.size() && shift < 35; shift += 7)
    {
        const auto byte = static_cast<unsigned char>(bytes[offset++]);
        // The cast comes before the shift so that the bits are placed in a std::size_t and not in
        // a plain int.
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
        {
            break;
        }
    }
    // A length that runs past the end yields an empty string instead of a shortened text.
    return offset + length <= bytes.size() ? bytes.substr(offset, length) : std::string();
}

// Reads the save file afresh instead of asking the running game for its data, so the result is
// what is on disk and may lag behind the values in ApplicationSection. The members depend on how
// far it gets: path and exists, then bytes and valid, then either text with record or error.
nlohmann::json SavedSection()
{
    nlohmann::json section = nlohmann::json::object();
    const std::string path = GameDatas::path();
    section["path"] = path;
    std::string bytes;
    // A false return from the read is reported as exists = false whatever its cause, so that value
    // alone does not prove that there is no file at this path.
    if (!Engine::ReadFileLimited(path, kMaxSaveFileBytes, bytes))
    {
        section["exists"] = false;
        return section;
    }
    section["exists"] = true;
    section["bytes"] = bytes.size();
    const SaveDecodeResult decoded = DecodeSaveFile(bytes);
    section["valid"] = decoded.ok;
    if (decoded.ok)
    {
        section["text"] = RawSaveText(bytes);
        // The text is given twice, once verbatim and once parsed. The last argument turns parser
        // exceptions off, so text that is not JSON gives a discarded value here and the rest of
        // the dump still gets built.
        section["record"] = nlohmann::json::parse(RawSaveText(bytes), nullptr, false);
    }
    else
    {
        section["error"] = decoded.error;
    }
    return section;
}

nlohmann::json ApplicationSection()
{
    nlohmann::json section = nlohmann::json::object();
    section["initialized"] = ApplicationManager::isInitialized();
    section["utcInitialized"] = ApplicationManager::utcInitialized();
    section["utcLaunchTime"] = ApplicationManager::utcLaunchTime();
    section["utcTime"] = ApplicationManager::utcTime();
    section["newDay"] = ApplicationManager::newDay();
    section["timeSinceLastAppQuit"] = ApplicationManager::timeSinceLastAppQuit();
    section["timeBeforeSave"] = ApplicationManager::timeBeforeSave();
    // The culture is a pointer that may be null; an empty name stands for none.
    section["culture"] =
        ApplicationManager::currentCulture() ? ApplicationManager::currentCulture()->name : "";
    // The saved data is asked for only once the application is initialized. Before that, dirty,
    // sessionCount and levelCounters are missing from the section, not zero.
    if (ApplicationManager::isInitialized())
    {
        const GameDatas& datas = ApplicationManager::datas();
        section["dirty"] = datas.dirty;
        section["sessionCount"] = datas.sessionCount();
        section["levelCounters"] = {{"levelProgression", datas.levelProgression()},
                                    {"postGameLevelDoneCount", datas.postGameLevelDoneCount()},
                                    {"totalLevelDoneCount", datas.totalLevelDoneCount()},
                                    {"keyCount", datas.keyCount()}};
    }
    nlohmann::json mixer = nlohmann::json::object();
    for (const auto& [name, decibels] : Engine::AudioMixer::Main().Parameters())
    {
        mixer[name] = decibels;
    }
    section["mixer"] = mixer;
    return section;
}

// Shared by the player's boat and the home boat, so both have the same members. The position is a
// list of three numbers in the order x, y, z.
nlohmann::json BoatSection(const Boat& boat)
{
    return {{"load", boat.GetCharacterCount()},
            {"capacity", boat.m_maxCapacity},
            {"full", boat.isFull()},
            {"sinking", boat.isSinking()},
            {"timeOutOfWater", boat.m_timeOutOfWater},
            {"position",
             {boat.transform().position().x, boat.transform().position().y, boat.transform().position().z}}};
}

// ---------------------------------------------------------------------------------------------------
// Race levels: the scores, the rival's boat and what the versus display shows of it.
nlohmann::json RaceSection(const Level& level)
{
    // A null race marks an ordinary level. Then isRace = false is the sole member, and a reader
    // has to test it before using the scores.
    const Race* race = Race::Of(&level);
    nlohmann::json section = {{"isRace", race != nullptr}};
    if (!race)
    {
        return section;
    }
    section["playerScore"] = race->playerScore();
    section["rivalScore"] = race->rivalScore();
    section["rivalWon"] = race->rivalWon();
    // The rival is gathered in its own object because its members come from three places: the
    // boat, the pilot and the versus display. Each may be missing, and the object is attached at
    // the end even if it is empty.
    nlohmann::json rival = nlohmann::json::object();
    if (const Boat* boat = race->m_rivalBoat.Get())
    {
        const Engine::Vector3 p = boat->transform().position();
        rival["position"] = {p.x, p.y, p.z};
        rival["load"] = boat->GetCharacterCount();
        rival["capacity"] = boat->m_maxCapacity;
        rival["speed"] = boat->m_speed;
    }
    if (const RivalBoat* pilot = race->m_rival.Get())
    {
        rival["intent"] = pilot->pilot().intent();
        rival["stick"] = {pilot->stick().x, pilot->stick().y};
    }
    // Slot 0 of the display is the player and slot 1 the rival. These are the names and scores as
    // shown, to be compared with the race's own scores above. If several displays are found, the
    // last one visited overwrites the others.
    for (VsPlayerInfo* info : Engine::Runtime::Current()->FindEvery<VsPlayerInfo>())
    {
        rival["name"] = info->shownName(1);
        rival["rank"] = info->shownRank(1);
        section["playerName"] = info->shownName(0);
        section["playerRank"] = info->shownRank(0);
        section["shownScores"] = {info->score(0), info->score(1)};
        section["platesShown"] = info->sceneObject().IsActive();
    }
    for (VsPlayerGauge* gauge : Engine::Runtime::Current()->FindEvery<VsPlayerGauge>())
    {
        section["gaugePlayerShare"] = gauge->targetShare();
    }
    section["rival"] = rival;
    return section;
}

// Needs a live GameManager, since the instance is used without a test; GameSection calls this
// after its own null check.
nlohmann::json LevelSection(const Level& level)
{
    nlohmann::json section = nlohmann::json::object();
    section["index"] = GameManager::Instance()->currentLevelIndex();
    section["displayedName"] = level.displayedName();
    section["name"] = level.sceneObject().Name();
    section["softCurrencyCollected"] = level.softCurrencyCollected;
    section["keyCollected"] = level.keyCollected;
    if (const Boat* boat = level.mainBoat.Get())
    {
        section["playerBoat"] = BoatSection(*boat);
        if (const BoatSkin* skin = boat->sceneObject().Find<BoatSkin>())
        {
            // What the boat wears: the hull's and the crew's meshes, the foam's colour.
            const Engine::Renderer* hull = skin->m_hull.Get();
            const Engine::Color foam = skin->trailLook().foam;
            // Adds to the object stored under playerBoat a few lines up. Assigning playerBoat
            // after this point would drop the skin again.
            section["playerBoat"]["skin"] = {{"hullMesh", hull ? hull->meshName : std::string()},
                                             {"outfitMesh", skin->outfitMesh()},
                                             {"foam", Engine::Color::ToHex(foam)},
                                             {"sparkleRate", skin->trailLook().sparkleRate}};
        }
        // Where the main camera shows the boat: screen pixels, origin bottom left, as WorldToScreen.
        if (const Engine::Camera* camera =
                ApplicationManager::isInitialized() ? ApplicationManager::mainCamera() : nullptr)
        {
            const Engine::Vector3 screen = camera->WorldToScreen(boat->transform().position());
            section["playerBoatScreen"] = {screen.x, screen.y};
            // Where the view is: a loss must keep it above the water, on the wreck.
            const Engine::Vector3 eye = camera->transform().position();
            section["camera"] = {{"position", {eye.x, eye.y, eye.z}}};
        }
    }
    if (const Boat* boat = level.homeBoat.Get())
    {
        section["homeBoat"] = BoatSection(*boat);
    }
    const Race* race = Race::Of(&level);
    // Stays null in a level that is no race, and also in a race whose rival boat is gone; the
    // counting below has to cope with both.
    const Boat* rivalBoat = race ? race->m_rivalBoat.Get() : nullptr;
    // Each survivor adds one to exactly one of these six counters, so their sum equals the length
    // of survivorList. The order of the tests decides where a survivor with several links is
    // counted.
    int onIslands = 0, floating = 0, aboard = 0, onHome = 0, dead = 0, aboardRival = 0;
    nlohmann::json list = nlohmann::json::array();
    for (CollectDummy* survivor : Engine::Runtime::Current()->FindEvery<CollectDummy>())
    {
        const Engine::Vector3 p = survivor->transform().position();
        list.push_back({{"position", {p.x, p.y, p.z}},
                        {"collected", survivor->m_isCollected},
                        {"onBoat", survivor->m_onBoat},
                        {"onIsland", static_cast<bool>(survivor->linkedIsland)},
                        {"landY", survivor->m_landY}});
        // Tested first, so a dead survivor who still has a boat or island link is counted as
        // thrown out and not as a passenger.
        if (survivor->m_dead)
        {
            ++dead;
        }
        else if (survivor->m_linkedBoat && survivor->m_linkedBoat.Get() == level.homeBoat.Get())
        {
            ++onHome;
        }
        else if (rivalBoat && survivor->m_linkedBoat.Get() == rivalBoat)
        {
            ++aboardRival;
        }
        else if (survivor->m_linkedBoat)
        {
            ++aboard;
        }
        else if (survivor->linkedIsland)
        {
            ++onIslands;
        }
        else
        {
            ++floating;
        }
    }
    section["survivorList"] = list;
    nlohmann::json islands = nlohmann::json::array();
    for (Island* island : Engine::Runtime::Current()->FindEvery<Island>())
    {
        const Engine::Vector3 p = island->transform().position();
        // Islands are given by x and z alone, so this list has two numbers where the survivors'
        // and the boats' positions have three.
        islands.push_back({{"position", {p.x, p.z}},
                           {"boatInRange", static_cast<bool>(island->m_boatInRange)},
                           {"survivors", island->dummiesOnIsland.size()}});
    }
    section["islands"] = islands;
    section["survivors"] = {{"onIslands", onIslands},
                            {"floating", floating},
                            {"aboardPlayerBoat", aboard},
                            {"onHomeBoat", onHome},
                            {"thrownOut", dead}};
    section["race"] = RaceSection(level);
    // The member exists in race levels only. In others the counter is still 0 here, because
    // rivalBoat was null throughout the loop.
    if (race)
    {
        section["survivors"]["aboardRivalBoat"] = aboardRival;
    }
    // Par, stars and the win's payout.
    section["key"] = level.m_levelKey;
    section["parSeconds"] = level.m_parSeconds;
    section["playSeconds"] = level.playSeconds();
    // The result is present once the level has one; until then the member is missing, which keeps
    // "not finished" apart from a finish with 0 stars.
    if (const auto& result = level.result())
    {
        section["result"] = {{"stars", result->stars},
                             {"previousBestStars", result->previousBestStars},
                             {"newBest", result->IsNewBest()},
                             {"levelEarning", result->payout.levelEarning},
                             {"pickupCoins", result->payout.pickupCoins},
                             {"starBonus", result->payout.starBonus},
                             {"total", result->payout.Total()}};
    }
    return section;
}

// --- Fever, the finisher and the level's progress ------------------------------------------------

/// The fever gauge (fill, fever running, seconds left) and what fever does to the level.
nlohmann::json FeverSection(const Level& level)
{
    const Engine::Runtime& runtime = *Engine::Runtime::Current();
    nlohmann::json section = nlohmann::json::object();
    const CircularFeverGauge* gauge = runtime.FindFirst<CircularFeverGauge>();
    section["gauge"] = gauge != nullptr;
    section["fill"] = gauge ? gauge->fillAmount() : 0.0f;
    section["active"] = gauge && gauge->feverModeActive();
    section["remainingSeconds"] = gauge ? gauge->feverRemainingSeconds() : 0.0f;
    // The level's own answer, next to active, which is the gauge's answer. Both are written so
    // that a disagreement between the two can be seen.
    section["inLevel"] = level.feverActive();
    // Asks for the worth of a single coin, so the number can be read as the current multiplier for
    // one coin.
    section["coinsPerCoin"] = level.FeverCoins(1);
    const Boat* boat = level.mainBoat.Get();
    // Without a boat the neutral factor 1 is written, so the member is present in either case.
    section["boatSpeedFactor"] = boat ? boat->m_speedFactor : 1.0f;
    const BoatSkin* skin = boat ? boat->sceneObject().Find<BoatSkin>() : nullptr;
    section["wakeGlow"] = skin && skin->feverGlow();
    return section;
}

nlohmann::json FinisherSection(const Level& level, const GameManager& game)
{
    const Engine::VirtualCamera* live = Engine::VirtualCamera::Live();
    // The cast gives null when the level has no finisher or one of another type; beaconShown is
    // then false.
    const auto* beacon = dynamic_cast<const HomeBoatFinisher*>(level.finisher());
    return {{"inFinisher", game.gameState() == GameState::InFinisher},
            {"cameraLive", live != nullptr && live == level.m_finisherVirtualCamera.Get()},
            {"beaconShown", beacon != nullptr && beacon->shown()}};
}

nlohmann::json ProgressSection(const Level& level)
{
    const Boat* home = level.homeBoat.Get();
    const Engine::Runtime& runtime = *Engine::Runtime::Current();
    // The gauge is reached through panel, gauge and image, and any of them may be missing. Each
    // step passes null on, so the fill falls back to 0 and gaugeShown to false. The delivered
    // counts come from the home boat and do not depend on the panel.
    const GamePanel* panel = runtime.FindFirst<GamePanel>();
    const LevelGaugeProgression* gauge = panel ? panel->m_levelGaugeProgression.Get() : nullptr;
    const Engine::Image* bar = gauge ? gauge->m_gaugeImg.Get() : nullptr;
    return {{"delivered", home ? home->GetCharacterCount() : 0},
            {"capacity", home ? home->m_maxCapacity : 0},
            {"fraction", level.deliveredProgress()},
            {"gaugeShown", gauge != nullptr && gauge->sceneObject().IsActive()},
            {"gaugeFill", bar ? bar->fillFraction : 0.0f}};
}

nlohmann::json GameSection()
{
    nlohmann::json section = nlohmann::json::object();
    GameManager* game = GameManager::Instance();
    // Written before the test, so a scene without a manager still gives a section, with present =
    // false and nothing else.
    section["present"] = game != nullptr;
    if (game)
    {
        section["state"] = ToString(game->gameState());
        section["inLoading"] = game->inLoading();
        section["levelIndex"] = game->currentLevelIndex();
        section["levelCount"] = GameManager::LevelCount();
        // A manager may have no level at the moment; the four level sections are then left out
        // together.
        if (Level* level = game->level())
        {
            section["level"] = LevelSection(*level);
            section["fever"] = FeverSection(*level);
            section["finisher"] = FinisherSection(*level, *game);
            section["progress"] = ProgressSection(*level);
        }
        section["autoplay"] = DevInput::Current().bot.intent();
    }
    return section;
}
// Gives JSON null when there is no panel, which differs from an empty name. The overload for
// popups does the same but takes the name from the popup's screen key.
nlohmann::json ScreenName(const AUIPanel* panel)
{
    return panel ? nlohmann::json(panel->GetType().name) : nlohmann::json();
}

nlohmann::json ScreenName(const AUIPopup* popup)
{
    return popup ? nlohmann::json(ScreenKey::OfObject(*popup).name) : nlohmann::json();
}

/// The screens as the scene's UI manager has them, and what the canvases show.
nlohmann::json UISection()
{
    const Engine::Runtime& runtime = *Engine::Runtime::Current();
    nlohmann::json section = nlohmann::json::object();
    const AUIManager* manager = runtime.FindFirst<AUIManager>();
    // The conditional has the type of the manager's pointer, and that type picks the overload. A
    // bare nullptr would fit both overloads and not compile.
    section["currentPanel"] = ScreenName(manager ? manager->currentPanel() : nullptr);
    section["activePopup"] = ScreenName(manager ? manager->activePopup() : nullptr);
    nlohmann::json history = nlohmann::json::array();
    nlohmann::json queue = nlohmann::json::array();
    nlohmann::json topCanvases = nlohmann::json::object();
    bool processing = false;
    if (manager)
    {
        for (const ScreenKey& key : manager->previousPanels().list)
        {
            history.push_back(key.name);
        }
        for (const Engine::Ref<AUIPopup>& popup : manager->succesivePopups())
        {
            // Empty references are skipped, so the queue written here can be shorter than the
            // manager's own list.
            if (popup)
            {
                queue.push_back(ScreenName(popup.Get()));
            }
        }
        for (const Engine::Ref<AUITopCanvas>& topCanvas : manager->topCanvasList())
        {
            if (topCanvas)
            {
                // Keyed by type name, so two top canvases of one type would share an entry and the
                // later one would win.
                topCanvases[topCanvas->GetType().name] = topCanvas->Visible();
            }
        }
        const ProcessingPopup* processingPopup = manager->processingPopup();
        processing = processingPopup && processingPopup->sceneObject().IsActive();
    }
    // Written outside the manager test: without a manager these are empty lists, an empty object
    // and false, not missing members.
    section["history"] = history;
    section["popupQueue"] = queue;
    section["topCanvases"] = topCanvases;
    section["processing"] = processing;
    if (const ShopPanel* shop = runtime.FindFirst<ShopPanel>())
    {
        const Engine::Transform* turntable = shop->currentRotTfm();
        section["shop"] = {{"tab", shop->currentTabIndex()},
                           {"page", shop->currentPageIndex()},
                           {"pageCount", shop->currentTabPageCount()},
                           {"previewYaw", turntable ? turntable->localAnglesDegrees().y : 0.0f},
                           {"autoTurnIn", shop->currentBlocRotTimer()}};
    }
    // The side popups: which are up (the rating with its step), the interface switch, the links opened.
    if (const SidePopupsFlow* flow = SidePopupsFlow::Current())
    {
        section["sidePopups"] = {{"open", flow->OpenSideScreens()},
                                 {"interfaceHidden", flow->interfaceHidden()},
                                 {"owedCoins", flow->owedCoins()},
                                 {"openedLinks", Engine::UrlOpener::Opened()},
                                 {"refusedLinks", Engine::UrlOpener::Refused()},
                                 {"ratingPrompts", Engine::RatingPrompt::PromptCount()},
                                 {"reviewRequests", Engine::RatingPrompt::ReviewRequestCount()}};
    }
    section["elements"] = Engine::DumpCanvasElements(runtime);
    return section;
}
} // namespace

// Passes the functions themselves, so no section is evaluated during registration. The saved
// section can run after teardown because SavedSection uses the save path and the file, and no
// scene object or runtime.
void RegisterGameDumpSections(Engine::Host& host)
{
    host.RegisterDumpSection("ui", UISection);
    host.RegisterDumpSection("game", GameSection);
    host.RegisterDumpSection("application", ApplicationSection);
    // Read once the scene is torn down too: teardown may still credit and save.
    host.RegisterDumpSection("saved", SavedSection, Engine::DumpSectionTiming::AfterTeardown);
}

} // namespace Orvane
