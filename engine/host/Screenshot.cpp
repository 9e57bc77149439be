/*
 * Writes pixels to a PNG file and reads a picture size from text. The two functions share no
 * state; both report failure through `error`.
 */
#include "engine/host/Screenshot.h"

#include <stb/stb_image_write.h>

#include <charconv>
#include <cstdio>

namespace Engine
{

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error)
{
    // The product is taken in size_t so that large sides cannot overflow int. A 540x960 picture
    // needs exactly 2,073,600 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
    {
        error = "no picture to write";
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a picture.
    const std::string temporary = path + ".tmp";
    // Rows are tightly packed, four bytes a pixel, hence the stride of width * 4. stb returns 0 on
    // failure, and whatever was written is then removed.
    if (stbi_write_png(temporary.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        std::remove(temporary.c_str());
        error = "cannot write '" + path + "'";
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool ParsePictureSize(const std::string& text, int& width, int& height, std::string& error)
{
    const std::size_t cross = text.find('x');
    int w = 0, h = 0;
    // Needs text on both sides of the first 'x', so "x960" and "540x" fail here.
    bool ok = cross != std::string::npos && cross > 0 && cross + 1 < text.size();
    if (ok)
    {
        const char* begin = text.data();
        const char* end = begin + text.size();
        const auto first = std::from_chars(begin, begin + cross, w);
        const auto second = std::from_chars(begin + cross + 1, end, h);
        // Each number must fill its side completely: "540x960x2" fails because the second stops at
        // the next 'x'. A number too big for int sets `ec`.
        ok = first.ec == std::errc{} && first.ptr == begin + cross && second.ec == std::errc{} &&
             second.ptr == end;
    }
    if (!ok || w < 1 || h < 1 || w > 8192 || h > 8192)
    {
        error = "--size must be WIDTHxHEIGHT with 1 to 8192 pixels a side (e.g. 540x960), not '" + text + "'";
        return false;
    }
    // Assigned only on success, so the caller's values survive a bad text.
    width = w;
    height = h;
    return true;
}

} // namespace Engine
