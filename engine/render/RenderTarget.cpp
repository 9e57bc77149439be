/*
 * Forwards snapshot and release requests to the drawer attached to the current runtime. Each
 * request looks the drawer up afresh and copes with there being none, so callers need no separate
 * path for runs without GL. A drawer has to be attached before the first snapshot, and its owner
 * must keep it alive.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace Engine
{
namespace
{
/// The runtime's attached drawer; a runtime that never opened GL has none.
struct AttachedDrawer
{
    std::weak_ptr<CameraPictureDrawer> drawer;
};

// The shared pointer keeps the drawer alive while the caller uses it; null means none was attached
// or its owner has let it go.
std::shared_ptr<CameraPictureDrawer> CurrentDrawer()
{
    return Runtime::CurrentExtension<AttachedDrawer>().drawer.lock();
}
} // namespace

bool CameraPictures::Snapshot(const Camera& camera, const std::string& name, int width, int height)
{
    const std::shared_ptr<CameraPictureDrawer> drawer = CurrentDrawer();
    if (!drawer)
    {
        return false; // the null renderer: nothing to draw with, and nothing wrong
    }
    // Comes after the drawer check, so that runs without GL log no warnings.
    if (name.empty() || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    {
        Log::Warning("Snapshot '" + name + "' not drawn: it needs a name and 1 to " +
                     std::to_string(kMaxSide) + " pixels a side, not " + std::to_string(width) + "x" +
                     std::to_string(height));
        return false;
    }
    return drawer->DrawSnapshot(camera, name, width, height);
}

bool CameraPictures::CanDraw()
{
    return CurrentDrawer() != nullptr;
}

void CameraPictures::Release(const std::string& name)
{
    if (const std::shared_ptr<CameraPictureDrawer> drawer = CurrentDrawer())
    {
        drawer->ReleaseTexture(name);
    }
}

void CameraPictures::Attach(Runtime& runtime, std::weak_ptr<CameraPictureDrawer> drawer)
{
    runtime.Extension<AttachedDrawer>().drawer = std::move(drawer);
}

} // namespace Engine
