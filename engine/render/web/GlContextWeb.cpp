// The GL context in a web page: WebGL 2 on the page's canvas, with the same picture framebuffer as on
// the desktop (every frame is drawn into it, then copied to the canvas).

#include "engine/render/GlContext.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

namespace Engine
{
namespace
{
constexpr const char* kCanvas = "#canvas";
}

GlContext::~GlContext()
{
    Destroy();
}

bool GlContext::Create(int width, int height, std::string& error, bool)
{
    Destroy();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The canvas only receives the finished picture: the depth and the blending live in ours.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0)
    {
        error = "this browser has no WebGL 2";
        return false;
    }
    m_context = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
    emscripten_webgl_make_context_current(context);
    return MakeFramebuffer(width, height, error);
}

bool GlContext::HasDisplay()
{
    return true; // the page's canvas
}

bool GlContext::Resize(int width, int height)
{
    if (!valid() || width < 1 || height < 1 || (width == m_width && height == m_height))
    {
        return valid();
    }
    return AllocateBuffers(width, height);
}

void GlContext::Present()
{
    if (!valid())
    {
        return;
    }
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_webgl_get_drawing_buffer_size(
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(m_context)),
        &canvasWidth, &canvasHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, canvasWidth, canvasHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The browser shows the canvas when this animation frame returns.
}

void GlContext::Destroy()
{
    if (m_context)
    {
        const auto context =
            static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(m_context));
        emscripten_webgl_make_context_current(context);
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_colorBuffer);
        glDeleteRenderbuffers(1, &m_depthBuffer);
        emscripten_webgl_destroy_context(context);
    }
    m_framebuffer = m_colorBuffer = m_depthBuffer = 0;
    m_context = nullptr;
    m_width = m_height = 0;
}

} // namespace Engine
