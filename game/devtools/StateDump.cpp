#include "game/devtools/StateDump.h"

#include "engine/audio/AudioMixer.h"
#include "engine/host/Host.h"
#include "engine/platform/AtomicFile.h"
#include "game/app/ApplicationManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

namespace Orvane
{
namespace
{
// The text exactly as the file carries it: after the 22 header bytes, a 7-bit length, the text.
// Only called on bytes that decoded, so the layout is known to be sound.
std::string RawSaveText(const std::string& bytes)
{
    std::size_t offset = 22;
    std::size_t length = 0;
    for (int shift = 0; offset < bytes.size() && shift < 35; shift += 7)
    {
        const auto byte = static_cast<unsigned char>(bytes[offset++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
        {
            break;
        }
    }
    return offset + length <= bytes.size() ? bytes.substr(offset, length) : std::string();
}

nlohmann::json SavedSection()
{
    nlohmann::json section = nlohmann::json::object();
    const std::string path = GameDatas::path();
    section["path"] = path;
    std::string bytes;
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
    section["culture"] = ApplicationManager::currentCulture() ? ApplicationManager::currentCulture()->name : "";
    if (ApplicationManager::isInitialized())
    {
        section["dirty"] = ApplicationManager::datas().dirty;
        section["sessionCount"] = ApplicationManager::datas().sessionCount();
    }
    nlohmann::json mixer = nlohmann::json::object();
    for (const auto& [name, decibels] : Engine::AudioMixer::Main().Parameters())
    {
        mixer[name] = decibels;
    }
    section["mixer"] = mixer;
    return section;
}

nlohmann::json GameSection()
{
    nlohmann::json section = nlohmann::json::object();
    GameManager* game = GameManager::Instance();
    section["present"] = game != nullptr;
    if (game)
    {
        section["state"] = ToString(game->gameState());
        section["inLoading"] = game->inLoading();
        section["levelIndex"] = game->currentLevelIndex();
        section["levelCount"] = GameManager::LevelCount();
        if (Level* level = game->level())
        {
            section["displayedName"] = level->displayedName();
            section["softCurrencyCollected"] = level->softCurrencyCollected;
            section["keyCollected"] = level->keyCollected;
        }
    }
    return section;
}
} // namespace

void RegisterGameDumpSections(Engine::Host& host)
{
    host.RegisterDumpSection("game", GameSection);
    host.RegisterDumpSection("application", ApplicationSection);
    host.RegisterDumpSection("saved", SavedSection);
}

} // namespace Orvane
