#pragma once
// An OpenGL 3.3 core context in a hidden SDL window (the offscreen video driver when there is no
// display) with a framebuffer object of the picture size: every frame is drawn into it, so a picture
// read back headless is the same as the window's.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine
{

/// The GL context and its picture framebuffer.
class GlContext
{
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Makes the context and a `width` x `height` framebuffer; false with `error` set when the
    /// machine has no usable GL (the caller goes on without drawing). A hidden one is made through
    /// SDL's offscreen driver where there is no display; a visible one needs a display (see HasDisplay).
    bool Create(int width, int height, std::string& error, bool visible = false);
    /// True when a visible window can be shown: a display is set (DISPLAY or WAYLAND_DISPLAY) or
    /// SDL_VIDEODRIVER names a driver (offscreen included, which draws into an invisible one).
    static bool HasDisplay();
    /// Gives the picture framebuffer a new size (the window was resized); false when GL refuses.
    bool Resize(int width, int height);
    /// Copies the picture to the window and shows it (window mode only).
    void Present();
    /// The window (hidden unless made visible).
    SDL_Window* window() const { return m_window; }
    /// True once Create succeeded.
    bool valid() const { return m_context != nullptr; }
    /// Picture width in pixels (0 before Create).
    int width() const { return m_width; }
    /// Picture height in pixels (0 before Create).
    int height() const { return m_height; }
    /// Binds the picture framebuffer and its viewport for drawing.
    void BindFramebuffer() const;
    /// The picture as RGBA bytes, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Destroy();
    /// Makes the picture framebuffer at `width` x `height` in the current context; false (with
    /// `error` set and the context destroyed) when it cannot be completed.
    bool MakeFramebuffer(int width, int height, std::string& error);
    bool AllocateBuffers(int width, int height);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    unsigned m_framebuffer = 0, m_colorBuffer = 0, m_depthBuffer = 0;
    int m_width = 0, m_height = 0;
    bool m_ownsVideo = false;
};

} // namespace Engine
