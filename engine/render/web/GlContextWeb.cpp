// The GL context in a web page: WebGL 2 on the page's canvas, with the same picture framebuffer as on
// the desktop (every frame is drawn into it, then copied to the canvas).

#include "engine/render/GlContext.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cstring>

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
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glGenRenderbuffers(1, &m_depthBuffer);
    if (!AllocateBuffers(width, height))
    {
        error = "the picture framebuffer is incomplete";
        Destroy();
        return false;
    }
    return true;
}

bool GlContext::HasDisplay()
{
    return true; // the page's canvas
}

bool GlContext::AllocateBuffers(int width, int height)
{
    m_width = width;
    m_height = height;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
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

void GlContext::BindFramebuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

std::vector<std::uint8_t> GlContext::ReadPixels() const
{
    if (!valid())
    {
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                                     4u);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const std::size_t row = static_cast<std::size_t>(m_width) * 4u;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < m_height / 2; ++y)
    {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(m_height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return pixels;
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
