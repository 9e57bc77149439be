#pragma once
// The rival's name on race levels: drawn from content/nicknames.txt, one friendly name a line.
//
//   const std::string name = NicknameGenerator::Current().GetRandomNickname();

#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace Orvane
{

/// The nickname list, read from content on first use; one per runtime (Engine::Runtime::CurrentExtension).
class NicknameGenerator
{
public:
    /// The content file of the list (the text resource "nicknames").
    static constexpr const char* kFile = "nicknames.txt";
    /// The name shown when the list is empty or cannot be read.
    static constexpr const char* kFallback = "Skipper";

    /// The current runtime's generator.
    static NicknameGenerator& Current();
    /// Splits `text` into names at line feeds, dropping a carriage return at a line's end (files saved
    /// with Windows line ends), surrounding blanks and empty lines, so that no empty name is drawn.
    static std::vector<std::string> SplitNicknames(std::string_view text);

    /// Every name of the list (loaded on first use; a file that cannot be read is logged and leaves it
    /// empty).
    const std::vector<std::string>& NickNames();
    /// A uniformly random name of the list, or kFallback when it has none.
    std::string GetRandomNickname();
    /// Uses `names` in place of the content file (tests).
    void SetNicknames(std::vector<std::string> names);

private:
    std::vector<std::string> m_nicknames;
    bool m_initialized = false;
};

} // namespace Orvane
