/*
 * Keeps a list of nicknames and draws one at random. The list comes either from the content file,
 * which NickNames reads on the first call, or from SetNicknames; m_initialized records that one of
 * the two has happened. GetRandomNickname falls back to a fixed name when the list is empty, so
 * callers get a name even if loading failed.
 */
#include "game/screens/NicknameGenerator.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"

namespace Orvane
{

NicknameGenerator& NicknameGenerator::Current()
{
    return Engine::Runtime::CurrentExtension<NicknameGenerator>();
}

std::vector<std::string> NicknameGenerator::SplitNicknames(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "Ann\r\n\n Bo" the passes see "Ann\r", an empty line and " Bo", and keep "Ann" and "Bo".
    // Start then is one past the size, which ends the loop; a text ending in a line feed gets one
    // last empty pass, which adds nothing.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos)
        {
            const std::size_t last = line.find_last_not_of(" \t\r");
            names.emplace_back(line.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return names;
}

const std::vector<std::string>& NicknameGenerator::NickNames()
{
    if (!m_initialized)
    {
        // Set before the load, so a file that fails is logged once and not tried again at every
        // draw.
        m_initialized = true;
        try
        {
            m_nicknames = SplitNicknames(Engine::LoadTextFile(kFile));
        }
        catch (const Engine::ContentError& error)
        {
            Engine::Log::Warning(std::string("NicknameGenerator - ") + error.what());
        }
    }
    return m_nicknames;
}

std::string NicknameGenerator::GetRandomNickname()
{
    const std::vector<std::string>& names = NickNames();
    if (names.empty())
    {
        return kFallback;
    }
    // Relies on the upper bound being left out: three names give the indices 0 to 2.
    return names[static_cast<std::size_t>(Engine::Random::Between(0, static_cast<int>(names.size())))];
}

void NicknameGenerator::SetNicknames(std::vector<std::string> names)
{
    m_nicknames = std::move(names);
    // Keeps NickNames from reading the file over these names, even when the given list is empty.
    m_initialized = true;
}

} // namespace Orvane
