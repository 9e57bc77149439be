#pragma once
// The GL context and renderer the host draws each frame with: in the game's window, or offscreen for a
// headless run that takes pictures. Also writes the last frame as a PNG. While open, the runtime's
// snapshots and target cameras (RenderTarget.h) draw with its renderer.

#include <memory>
#include <string>

namespace Engine
{

class GlContext;
class GlRenderer;
class CameraPictureDrawer;
class Runtime;

/// Draws the runtime's frames.
class FrameDrawer
{
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    /// Opens a context of width x height (a window when `visible`) and draws every frame of `runtime`
    /// into it; false with `error` set. `runtime` must outlive Close.
    bool Open(Runtime& runtime, int width, int height, bool visible, std::string& error);
    /// Releases the context; frames are no longer drawn and snapshots draw nothing.
    void Close();
    /// The open context, or null.
    GlContext* context() const { return m_gl.get(); }
    /// Writes the last frame drawn (drawing one first if none was) as a PNG; false with `error` set.
    bool SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error);

private:
    void Draw(const Runtime& runtime);

    std::unique_ptr<GlContext> m_gl;
    std::unique_ptr<GlRenderer> m_renderer;
    std::shared_ptr<CameraPictureDrawer> m_textureDrawer; // the runtime holds it weakly
    bool m_frameDrawn = false;
};

} // namespace Engine
