/*
 * Finds files under one process-wide content folder and returns them as parsed JSON, as plain text
 * or as a sorted list of names. The folder is worked out anew on each call, so a changed override
 * takes effect with the next load. A JSON load reads the file under a size cap, scans its bracket
 * depth, and then hands the text to nlohmann. Failures to read, parse or list become a
 * ContentError that carries the short display name, not the full path on disk.
 */
#include "engine/content/ContentFolder.h"

#include "engine/content/ContentError.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef ENGINE_CONTENT_DIR
// Without a folder from the build, content is looked for relative to the working directory.
#define ENGINE_CONTENT_DIR "content"
#endif

namespace Engine
{
namespace
{
// Content files are small text; anything this big is a mistake, not content.
constexpr std::size_t kMaxContentBytes = 64u * 1024u * 1024u;

// The static is built on first use, so an override can be set even from another file's static
// initialiser. No lock guards it: set the override while no other thread is reading content.
std::string& OverridePath()
{
    static std::string path;
    return path;
}

// Trailing slashes go first, or "/srv/content/" would give an empty name instead of "content". The
// size check keeps a lone "/" from being stripped to nothing.
std::string LastComponent(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.remove_suffix(1);
    }
    const auto slash = folder.find_last_of('/');
    return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

// nlohmann reports the 1-based index of the last byte it read; designers need a line and column.
// Columns count bytes, which is what matters for the ASCII that content files are made of.
std::string LineAndColumn(std::string_view text, std::size_t byte1)
{
    const std::size_t offset = byte1 == 0 ? 0 : std::min(byte1 - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// nlohmann's parser keeps its own stack, but what is done with the tree afterwards (copies, walks,
// the layout reader) recurses: a file nested thousands deep must be refused before it is parsed.
// Returns the offset of the first bracket too deep, or npos.
std::size_t TooDeepAt(std::string_view text)
{
    int depth = 0;
    // Brackets inside strings are text and must not count, so "[[[" as a value adds no depth.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxContentNesting)
            {
                return i;
            }
        }
        else if (c == ']' || c == '}')
        {
            // A stray closer can take the depth below zero. That needs no check here, as the
            // parser refuses such text.
            --depth;
        }
    }
    return std::string_view::npos;
}

// Keeps nlohmann's explanation but drops its "[json.exception...] parse error at ...: " prefix, which
// repeats what the line and column already say.
std::string ParseReason(const nlohmann::json::parse_error& error)
{
    const std::string what = error.what();
    const auto head = what.find("parse error");
    const auto colon = head == std::string::npos ? std::string::npos : what.find(": ", head);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
} // namespace

std::string ContentFolder::Path()
{
    return OverridePath().empty() ? std::string(ENGINE_CONTENT_DIR) : OverridePath();
}

void ContentFolder::SetOverride(std::string path)
{
    OverridePath() = std::move(path);
}

std::string ContentFolder::FullPath(std::string_view relativePath)
{
    std::string folder = Path();
    // back() on an empty string is undefined, hence the first test; an empty folder leaves the
    // path relative to the working directory.
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    return folder + std::string(relativePath);
}

std::string ContentFolder::DisplayName(std::string_view relativePath)
{
    return LastComponent(Path()) + "/" + std::string(relativePath);
}

ContentDocument LoadJsonFile(const std::string& relativePath)
{
    std::string fileName = ContentFolder::DisplayName(relativePath);
    std::string text;
    std::string why;
    if (!ReadFileLimited(ContentFolder::FullPath(relativePath), kMaxContentBytes, text, &why))
    {
        throw ContentError(std::move(fileName), "", "cannot read the file (" + why + ")");
    }
    return ParseJsonContent(text, std::move(fileName));
}

std::string LoadTextFile(const std::string& relativePath)
{
    std::string text;
    std::string why;
    if (!ReadFileLimited(ContentFolder::FullPath(relativePath), kMaxContentBytes, text, &why))
    {
        throw ContentError(ContentFolder::DisplayName(relativePath), "",
                           "cannot read the file (" + why + ")");
    }
    return text;
}

ContentDocument ParseJsonContent(std::string_view text, std::string fileName)
{
    // This must run before the parse, since a tree that is too deep is already a danger to the
    // recursive code that uses it.
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos)
    {
        // The scan gives a 0-based offset and LineAndColumn takes a 1-based byte, hence the + 1.
        throw ContentError(std::move(fileName), "",
                           "arrays and objects nest deeper than " + std::to_string(kMaxContentNesting) +
                               " levels at " + LineAndColumn(text, deep + 1));
    }
    try
    {
        // Braced initialisers run left to right, so the name is moved out after the parse has
        // succeeded, and the handler below can still use it.
        return {nlohmann::json::parse(text), std::move(fileName)};
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw ContentError(std::move(fileName), "",
                           "malformed JSON at " + LineAndColumn(text, error.byte) + ": " +
                               ParseReason(error));
    }
}

std::vector<std::string> ListContentFiles(const std::string& relativeFolder, std::string_view extension)
{
    std::vector<std::string> files;
    const std::string folder = ContentFolder::FullPath(relativeFolder);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
    {
        // A missing folder counts as an empty one; other failures, such as denied access, are
        // errors.
        if (error == std::errc::no_such_file_or_directory)
        {
            return files;
        }
        throw ContentError(ContentFolder::DisplayName(relativeFolder), "",
                           "cannot list the folder (" + error.message() + ")");
    }
    // A failed increment turns the iterator into the end one, so the loop stops just as it does
    // when finished. The check after the loop tells the two apart.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error))
    {
        const std::string name = entries->path().filename().string();
        // The size test leaves out a file named just ".json", which has no name before its
        // extension.
        if (name.size() <= extension.size() || !name.ends_with(extension))
        {
            continue;
        }
        const std::string relativePath = relativeFolder + "/" + name;
        std::string why;
        if (!IsRegularFileOrAbsent(folder + "/" + name, &why))
        {
            throw ContentError(ContentFolder::DisplayName(relativePath), "",
                               "cannot read the file (" + why + ")");
        }
        files.push_back(relativePath);
    }
    if (error)
    {
        throw ContentError(ContentFolder::DisplayName(relativeFolder), "",
                           "cannot list the folder (" + error.message() + ")");
    }
    // Directory order is unspecified; sorting gives callers the same order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Engine
