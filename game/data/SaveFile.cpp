#include "game/data/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/data/SaveFileCodec.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Orvane
{
namespace
{
void MoveAside(const std::string& path, SaveFileLoad& load)
{
    const std::string aside = path + ".damaged";
    // rename() replaces an older copy in one step; the damaged bytes are kept for a later look.
    if (std::rename(path.c_str(), aside.c_str()) == 0)
    {
        Engine::Log::Warning("SavedDatas - damaged save " + path + " (" + load.error + "), moved to " +
                             aside + "; starting from defaults");
    }
    else
    {
        std::error_code code(errno, std::generic_category());
        Engine::Log::Warning("SavedDatas - damaged save " + path + " (" + load.error +
                             "); cannot move it aside: " + code.message() + "; starting from defaults");
    }
}

} // namespace

SaveFileLoad LoadSaveFile(const std::string& path, std::size_t contentTypeCount,
                          const std::vector<std::size_t>& itemCounts)
{
    SaveFileLoad load;
    std::error_code statError;
    const auto status = std::filesystem::symlink_status(path, statError);
    // Something that is not a file (a pipe, a folder, a device, a link to none of them) is not the
    // player's save and not ours to move: it is left where it is, and the defaults are played.
    std::error_code targetError;
    const auto target = std::filesystem::status(path, targetError).type();
    if (status.type() != std::filesystem::file_type::not_found &&
        target != std::filesystem::file_type::regular)
    {
        load.fileExisted = true;
        load.error = "not a regular file";
        Engine::Log::Warning("SavedDatas - " + path +
                             " is not a regular file; left as it is, starting from defaults");
    }
    else if (status.type() != std::filesystem::file_type::not_found)
    {
        load.fileExisted = true;
        std::string bytes;
        std::string readError;
        SaveDecodeResult decoded;
        if (Engine::ReadFileLimited(path, kMaxSaveFileBytes, bytes, &readError))
        {
            decoded = DecodeSaveFile(bytes);
        }
        else
        {
            decoded.error = readError;
        }

        if (!decoded.ok)
        {
            load.damaged = true;
            load.error = decoded.error;
            MoveAside(path, load);
        }
        else
        {
            for (const std::string& warning : decoded.warnings)
            {
                Engine::Log::Warning("SavedDatas - " + path + ": " + warning);
            }
            load.data = std::move(decoded.data);
            load.warnings = std::move(decoded.warnings);
            // Before the write-back, so that the file holds the mended values from now on.
            for (const std::string& note : load.data.ClampToRanges(itemCounts))
            {
                Engine::Log::Warning("SavedDatas - " + path + ": " + note);
                load.warnings.push_back(note);
            }
            // The file still holds everything the player had, so a failed rewrite keeps both the data
            // and the file; moving it aside would throw the player's progress away over a full disk.
            std::string writeError;
            if (!WriteSaveFile(path, load.data, &writeError))
            {
                load.writeBackFailed = true;
                load.error = writeError;
                Engine::Log::Warning("SavedDatas - cannot rewrite " + path + " (" + writeError +
                                     "); keeping the loaded data and the file as it is");
            }
        }
    }
    load.data.UpdateSaveDatas(contentTypeCount);
    return load;
}

bool WriteSaveFile(const std::string& path, const SavedDatas& data, std::string* error)
{
    const std::string bytes = EncodeSaveFile(data);
    // Never replace a readable file with one the reader would refuse as too large.
    if (bytes.size() > kMaxSaveFileBytes)
    {
        if (error)
        {
            *error = "record of " + std::to_string(bytes.size()) + " bytes exceeds the save file limit";
        }
        return false;
    }
    return Engine::WriteFileAtomically(path, bytes, error);
}

} // namespace Orvane
