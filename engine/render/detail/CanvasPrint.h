#pragma once
// The canvas's check for change: a fingerprint of everything the canvas tree would draw, compared
// frame to frame so the list of quads is built again only when it differs.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

struct CanvasItem;

/// A 64-bit hash of what `items` show (placement, clip, colours, each graphic's drawn fields, a label's
/// string and layout options, live particles, screen size and canvas scale); `textureVersion` gives a
/// registered picture's version by name (0 when absent). Equal prints draw the same picture, but for hash
/// collisions.
std::uint64_t CanvasPrintOf(const std::vector<CanvasItem>& items,
                            unsigned (*textureVersion)(const std::string&));

} // namespace Engine
