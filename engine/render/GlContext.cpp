/*
 * Opens an SDL window with an OpenGL 3.3 core context and shows pictures drawn in a framebuffer of
 * its own. Create brings up video, window, context, GL functions and framebuffer in that order,
 * since each needs the one before. Present then stretches the picture onto the window, and Resize
 * replaces the buffers when the size changes. Destroy undoes whatever part exists, so the
 * destructor, a repeated Create and its failure paths share it.
 */
#include "engine/render/GlContext.h"

#include "engine/platform/Application.h"

#include <SDL2/SDL.h>
#include <glad/gl.h>

#include <cstdlib>

namespace Engine
{

GlContext::~GlContext()
{
    Destroy();
}

bool GlContext::Create(int width, int height, std::string& error, bool visible)
{
    Destroy();
    // Without a display the offscreen driver still gives a hidden window a software GL context; a
    // visible one is never quietly made invisible. An explicit choice in the environment wins.
    if (!visible && !HasDisplay())
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before anything else can fail, so that Destroy balances this SDL_InitSubSystem on every
    // later error path.
    m_ownsVideo = true;
    // SDL reads these attributes while making the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own buffers only ever receive the finished picture, a blit of colour from ours (see
    // Present): no depth or stencil there, which a software driver would otherwise keep in memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags =
        SDL_WINDOW_OPENGL |
        (visible ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI) : SDL_WINDOW_HIDDEN);
    m_window = SDL_CreateWindow(Application::identity().name.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window)
    {
        // The SDL error is copied before Destroy, whose own SDL calls could replace it.
        error = std::string("cannot create the GL window: ") + SDL_GetError();
        Destroy();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        error = std::string("cannot create a GL 3.3 core context: ") + SDL_GetError();
        Destroy();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // The loader looks functions up through the current context, so it has to follow
    // SDL_GL_MakeCurrent.
    if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0)
    {
        error = "cannot load the GL functions";
        Destroy();
        return false;
    }

    if (visible)
    {
        SDL_GL_SetSwapInterval(1); // vertical sync where the driver offers it
    }
    return MakeFramebuffer(width, height, error);
}

bool GlContext::HasDisplay()
{
    const auto set = [](const char* name)
    {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value != nullptr && value[0] != '\0';
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool GlContext::Resize(int width, int height)
{
    if (!valid() || width < 1 || height < 1 || (width == m_width && height == m_height))
    {
        // A size below 1 or an unchanged one keeps the present buffers and still returns true
        // while a context exists; 0 x 600 is ignored, not reported as a failure.
        return valid();
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    return AllocateBuffers(width, height);
}

void GlContext::Present()
{
    if (!valid())
    {
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    // On a high-density screen the drawable can exceed the picture, so 800 x 600 may be stretched
    // to 1600 x 1200.
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    // Rebinds the picture, so later drawing does not land in the window's buffers.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    SDL_GL_SwapWindow(m_window);
}

void GlContext::Destroy()
{
    if (m_context)
    {
        SDL_GL_MakeCurrent(m_window, m_context);
        // The function pointer is null when Create failed while loading GL.
        if (m_framebuffer && glDeleteFramebuffers)
        {
            glDeleteFramebuffers(1, &m_framebuffer);
            glDeleteRenderbuffers(1, &m_colorBuffer);
            glDeleteRenderbuffers(1, &m_depthBuffer);
        }
        SDL_GL_DeleteContext(m_context);
    }
    m_framebuffer = m_colorBuffer = m_depthBuffer = 0;
    m_context = nullptr;
    if (m_window)
    {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_ownsVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_ownsVideo = false;
    }
    m_width = m_height = 0;
}

} // namespace Engine
