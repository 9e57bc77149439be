#pragma once
// The screen the picture is drawn to, in pixels; the host sets it from the window or --size. Each
// runtime has its own screen size (1080x1920 until set); the static accessors read the current one's.

#include "engine/math/Rect.h"

namespace Engine
{

/// The screen size of one runtime (Runtime::Extension<ScreenSize>()).
struct ScreenSize
{
    int width = 1080;
    int height = 1920;
};

/// Screen size and unobscured area in pixels (origin bottom left) of the current runtime; with no runtime
/// alive, of one process-wide screen.
class Screen
{
public:
    static int width() { return Current().width; }
    static int height() { return Current().height; }
    /// The part of the screen not covered by notches and rounded corners; the whole screen here.
    static Rect unobscuredArea()
    {
        const ScreenSize& size = Current();
        return Rect{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    /// Sets the size; values below 1 read as 1.
    static void SetSize(int width, int height)
    {
        ScreenSize& size = Current();
        size.width = width < 1 ? 1 : width;
        size.height = height < 1 ? 1 : height;
    }

private:
    static ScreenSize& Current();
};

} // namespace Engine
