#pragma once
// The GL side of render targets (RenderTarget.h): one offscreen framebuffer a texture name, a colour
// texture the canvas samples and a depth buffer shared by every target of the same size (targets are
// drawn one after another, so one depth buffer a size is enough). Needs a current GL context.
//
//   GlRenderTargets targets;
//   if (targets.Bind("shop-preview", 512, 512)) { /* draw; then bind the frame's framebuffer again */ }
//   canvasTexture = targets.Texture("shop-preview");

#include <map>
#include <string>
#include <utility>

namespace Engine
{

/// Offscreen colour + depth targets by texture name.
class GlRenderTargets
{
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    /// Binds the target `name` for drawing, with a viewport over all of it: made on first use, given
    /// new storage when the size changed. Returns its colour texture, or 0 when GL refuses a target of
    /// that size (logged once per name and size; nothing is bound then and the texture is gone).
    unsigned Bind(const std::string& name, int width, int height);
    /// The colour texture of `name`, or 0 when there is none. Its rows run from the bottom, as GL draws.
    unsigned Texture(const std::string& name) const;
    /// Frees the target `name`; false when there was none.
    bool Release(const std::string& name);
    /// Changes whenever a texture is made, remade or freed, so that what holds texture ids knows to look
    /// them up again; not when a target is merely drawn again.
    unsigned version() const { return m_version; }
    /// Number of live targets.
    std::size_t size() const { return m_targets.size(); }

private:
    struct Target
    {
        unsigned framebuffer = 0, color = 0;
        int width = 0, height = 0;
    };
    /// The depth buffer of that size, made on first use.
    unsigned DepthFor(int width, int height);
    void Free(Target& target);
    /// Frees the depth buffers no target uses any more.
    void TrimDepths();

    std::map<std::string, Target> m_targets;
    std::map<std::pair<int, int>, unsigned> m_depths;
    std::map<std::string, std::pair<int, int>> m_refused; // name and size GL refused, not tried again
    unsigned m_version = 0;
};

} // namespace Engine
