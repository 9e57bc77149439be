/*
 * Keeps named offscreen colour targets that are drawn into and then used as textures. Bind makes
 * or resizes a target on demand and leaves it bound, Texture looks up its colour texture, and
 * Release drops it. Targets of equal size share one depth buffer, which is deleted once no target
 * has that size.
 */
#include "engine/render/GlRenderTargets.h"

#include "engine/core/Log.h"

#include <glad/gl.h>

namespace Engine
{

GlRenderTargets::~GlRenderTargets()
{
    // Only when GL was loaded: targets that were never made have nothing to free.
    if (!glDeleteFramebuffers)
    {
        return;
    }
    for (auto& [name, target] : m_targets)
    {
        Free(target);
    }
    for (auto& [size, depth] : m_depths)
    {
        glDeleteRenderbuffers(1, &depth);
    }
}

void GlRenderTargets::Free(Target& target)
{
    if (target.framebuffer)
    {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.color)
    {
        glDeleteTextures(1, &target.color);
    }
    target = Target{};
}

// The map lookup inserts 0 for a new size, which marks the buffer as still to be made. Since it is
// shared, it may hold depth from another target, and Bind does not clear it.
unsigned GlRenderTargets::DepthFor(int width, int height)
{
    unsigned& depth = m_depths[{width, height}];
    if (!depth)
    {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return depth;
}

void GlRenderTargets::TrimDepths()
{
    for (auto it = m_depths.begin(); it != m_depths.end();)
    {
        bool used = false;
        for (const auto& [name, target] : m_targets)
        {
            used = used || (target.width == it->first.first && target.height == it->first.second);
        }
        if (used)
        {
            ++it;
            continue;
        }
        glDeleteRenderbuffers(1, &it->second);
        it = m_depths.erase(it);
    }
}

unsigned GlRenderTargets::Bind(const std::string& name, int width, int height)
{
    // A refused size is not tried again for that name, which avoids a warning per frame; another
    // size is.
    if (const auto refused = m_refused.find(name);
        refused != m_refused.end() && refused->second == std::pair{width, height})
    {
        return 0;
    }
    Target& target = m_targets[name];
    if (target.framebuffer && target.width == width && target.height == height)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, width, height);
        return target.color;
    }
    if (!target.framebuffer)
    {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.color);
    }
    // A width of 0 means the target is new, so no old depth buffer can have fallen out of use.
    const bool resized = target.width != 0 && (target.width != width || target.height != height);
    target.width = width;
    target.height = height;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthFor(width, height));
    ++m_version;
    if (resized)
    {
        // Runs after the new size is stored and the new depth attached, so the old buffer goes
        // unless another target still has that size.
        TrimDepths();
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Warning("Render target '" + name + "' of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels is refused by GL; it draws nothing");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_refused[name] = {width, height};
        // Erases the map entry, so the target reference is dead from here on. The refusal itself
        // stays recorded.
        Release(name);
        return 0;
    }
    m_refused.erase(name);
    glViewport(0, 0, width, height);
    return target.color;
}

unsigned GlRenderTargets::Texture(const std::string& name) const
{
    const auto found = m_targets.find(name);
    // Searches without inserting, so asking for an unknown name creates no empty target.
    return found == m_targets.end() ? 0u : found->second.color;
}

bool GlRenderTargets::Release(const std::string& name)
{
    const auto found = m_targets.find(name);
    if (found == m_targets.end())
    {
        return false;
    }
    Free(found->second);
    m_targets.erase(found);
    // Must follow the erase, or the released target would still count as a user of its depth
    // buffer.
    TrimDepths();
    ++m_version;
    return true;
}

} // namespace Engine
