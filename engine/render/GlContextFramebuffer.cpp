// The GL context's picture framebuffer, the same on the desktop and in a web page: every frame is drawn
// into it, and pictures are read back from it.

#include "engine/render/GlContext.h"

#include <glad/gl.h>

#include <cstring>

namespace Engine
{

// Generates the three GL names once and leaves storage and attachment to AllocateBuffers. If that
// reports an incomplete framebuffer, Destroy runs before the return, so the caller gets false with
// the error text set.
bool GlContext::MakeFramebuffer(int width, int height, std::string& error)
{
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

// Works on names that already exist. glRenderbufferStorage replaces a renderbuffer's old storage,
// so a second call with another size reallocates under the same names. The framebuffer stays bound
// on return.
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

void GlContext::BindFramebuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

// An invalid context gives an empty vector, so callers must check for that before indexing. The
// picture framebuffer is left bound afterwards.
std::vector<std::uint8_t> GlContext::ReadPixels() const
{
    if (!valid())
    {
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                                     4u);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // An alignment of 8 would pad a 3-pixel row from 12 to 16 bytes and write past the vector; 1
    // rules out padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; pictures run top-down.
    const std::size_t row = static_cast<std::size_t>(m_width) * 4u;
    std::vector<std::uint8_t> swap(row);
    // Half the height is enough, since each step swaps two rows: with 5 rows, 0 trades with 4, 1
    // with 3, and row 2 stays.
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

} // namespace Engine
