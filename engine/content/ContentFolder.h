#pragma once
// Where content files live, and loading one of them as a JSON document.
//
//   Engine::ContentDocument doc = Engine::LoadJsonFile("GameConfig.json");  // throws ContentError
//   Engine::JsonReader root(doc);                                           // see JsonReader.h
//
// Content is read from the source tree's content/ folder (the build bakes its path in), so a designer's
// edit needs no rebuild. Tests point the folder elsewhere with SetOverride.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// A parsed content file together with the name its errors use.
struct ContentDocument
{
    /// The whole parsed file.
    nlohmann::json root;
    /// The file as shown in errors and warnings: the folder's own name and the relative path,
    /// e.g. "content/GameConfig.json".
    std::string fileName;
};

/// The process-wide content folder.
class ContentFolder
{
public:
    /// The folder content is read from: the override when one is set, else the build's content folder.
    static std::string Path();
    /// Reads content from `path` from now on; an empty path goes back to the build's folder.
    static void SetOverride(std::string path);
    /// `relativePath` inside the content folder, as an absolute (or build-relative) file path.
    static std::string FullPath(std::string_view relativePath);
    /// The short name errors show for `relativePath`, e.g. "content/GameConfig.json".
    static std::string DisplayName(std::string_view relativePath);
};

/// How deep arrays and objects may nest in a content file; the deepest shipped file needs about 20.
inline constexpr int kMaxContentNesting = 128;

/// Reads and parses `relativePath` inside the content folder. A missing, unreadable or malformed file,
/// or anything there that is not a regular file, is a ContentError naming the file (and, for malformed
/// JSON, the line and column).
ContentDocument LoadJsonFile(const std::string& relativePath);

/// Reads `relativePath` inside the content folder as plain text, byte for byte (line ends as the file
/// has them). A missing or unreadable file, or one that is not a regular file, is a ContentError
/// naming it.
std::string LoadTextFile(const std::string& relativePath);

/// Parses `text` as the content of `fileName` (which only names it in errors). Malformed JSON, or
/// arrays and objects nested deeper than kMaxContentNesting, is a ContentError giving the line and
/// column.
ContentDocument ParseJsonContent(std::string_view text, std::string fileName);

/// The files right in `relativeFolder` of the content folder whose names end in `extension` (".json"),
/// as content-relative paths ("ui/MainPanel.json"), sorted. A missing folder has none. A folder that
/// cannot be listed, or such a name that is not a regular file (a named pipe, a folder, a link that
/// loops or leads nowhere), is a ContentError naming it.
std::vector<std::string> ListContentFiles(const std::string& relativeFolder, std::string_view extension);

} // namespace Engine
