#pragma once
// Pictures of the frame as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// Writes `rgba` (width x height, top row first) as a PNG at `path`; false with `error` set when the
/// size does not match the bytes or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

/// Reads "WxH" (e.g. "540x960") into a picture size of 1 to 8192 pixels a side; false with `error`
/// set otherwise.
bool ParsePictureSize(const std::string& text, int& width, int& height, std::string& error);

} // namespace Engine
