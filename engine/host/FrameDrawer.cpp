/*
 * Draws a runtime's frames through a GL context and renderer that exist only between Open and
 * Close. Open hooks Draw onto the runtime's render event and lends the same renderer to camera
 * snapshots. A null m_renderer means "not open", and both Draw and SaveScreenshot test it first.
 */
#include "engine/host/FrameDrawer.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/Screenshot.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTarget.h"

namespace Engine
{
namespace
{
/// Snapshots of one runtime, drawn by the drawer's renderer.
class RuntimeTextureDrawer final : public CameraPictureDrawer
{
public:
    RuntimeTextureDrawer(GlRenderer& renderer, const Runtime& runtime)
        : m_renderer(renderer), m_runtime(runtime)
    {
    }
    bool DrawSnapshot(const Camera& camera, const std::string& name, int width, int height) override
    {
        return m_renderer.Snapshot(m_runtime, camera, name, width, height, Time::seconds());
    }
    void ReleaseTexture(const std::string& name) override { m_renderer.ReleaseTexture(name); }

private:
    GlRenderer& m_renderer;
    const Runtime& m_runtime;
};
} // namespace

// Defined here, where GlContext and GlRenderer are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
FrameDrawer::FrameDrawer() = default;
FrameDrawer::~FrameDrawer() = default;

bool FrameDrawer::Open(Runtime& runtime, int width, int height, bool visible, std::string& error)
{
    // Built in locals, so a failure leaves the members as they were.
    auto context = std::make_unique<GlContext>();
    auto renderer = std::make_unique<GlRenderer>();
    if (!context->Create(width, height, error, visible) || !renderer->Initialize(error))
    {
        return false;
    }
    m_gl = std::move(context);
    m_renderer = std::move(renderer);
    m_textureDrawer = std::make_shared<RuntimeTextureDrawer>(*m_renderer, runtime);
    CameraPictures::Attach(runtime, m_textureDrawer);
    // With no owner the event makes no alive check, so this drawer must outlive the runtime's last
    // render. After Close the listener stays, and Draw returns at once.
    runtime.onRender.AddOwned(nullptr, [this, &runtime] { Draw(runtime); });
    return true;
}

void FrameDrawer::Close()
{
    // The texture drawer holds a reference to the renderer, so it goes first; the context goes
    // last.
    m_textureDrawer.reset();
    m_renderer.reset();
    m_gl.reset();
}

void FrameDrawer::Draw(const Runtime& runtime)
{
    if (!m_renderer)
    {
        return;
    }
    m_gl->BindFramebuffer();
    m_renderer->Render(runtime, GlRenderer::MainCamera(runtime), Time::seconds());
    m_frameDrawn = true;
}

bool FrameDrawer::SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error)
{
    if (!m_renderer)
    {
        error = "there is no GL context to draw with";
        return false;
    }
    if (!m_frameDrawn)
    {
        Draw(runtime);
    }
    return WritePng(path, m_gl->width(), m_gl->height(), m_gl->ReadPixels(), error);
}

} // namespace Engine
