#pragma once
// The one error type of content loading: it says which file, where in it, and what is wrong.
//
//   throw Engine::ContentError("content/GameConfig.json", "/application/targetFrameRate",
//                              "expected an integer, got a string");
//   // what(): "content/GameConfig.json: /application/targetFrameRate: expected an integer, got a string"

#include <stdexcept>
#include <string>

namespace Engine
{

/// A fault in a content file. `path` is a JSON pointer ("/themes/2/fogColor"); empty means the whole file.
class ContentError : public std::runtime_error
{
public:
    /// what() reads "FILE: PATH: REASON", or "FILE: REASON" when `path` is empty.
    ContentError(std::string file, std::string path, std::string reason);

    /// The file as shown to designers, e.g. "content/GameConfig.json".
    const std::string& File() const { return m_file; }
    /// The JSON pointer of the faulty value; empty for faults of the whole file.
    const std::string& Path() const { return m_path; }
    /// What is wrong, without file or path.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_file;
    std::string m_path;
    std::string m_reason;
};

} // namespace Engine
