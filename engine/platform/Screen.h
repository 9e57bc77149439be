#pragma once
// The screen the picture is drawn to, in pixels; the host sets it from the window or --size.

#include "engine/math/Rect.h"

namespace Engine
{

/// Screen size and safe area in pixels (origin bottom left).
class Screen
{
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    /// The part of the screen not covered by notches and rounded corners; the whole screen here.
    static Rect safeArea() { return Rect{0.0f, 0.0f, static_cast<float>(s_width), static_cast<float>(s_height)}; }
    static void SetSize(int width, int height)
    {
        s_width = width < 1 ? 1 : width;
        s_height = height < 1 ? 1 : height;
    }

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

} // namespace Engine
