#pragma once
// Cameras drawing into textures that the canvas shows by name (TextureImage::texture).
//
// A live target: a camera with a picture of its own draws into it every frame, before the screen's
// camera, and never to the screen. A preview stage on its own layer, with its own background:
//
//   auto* stage = Engine::SceneObject::Create("PreviewStage");   // far from the level, its objects
//   stage->transform().SetPosition({0.0f, -500.0f, 0.0f});       // on the "Shop" layer
//   auto* camera = Engine::SceneObject::Create("PreviewCamera", &stage->transform())->Add<Engine::Camera>();
//   camera->pictureName = "shop-preview";
//   camera->pictureWidth = camera->pictureHeight = 512;
//   camera->seenLayers = Engine::LayerMask::FromNames({"Shop"});
//   camera->backdrop = Engine::CameraBackdrop::Flat;   // see-through behind the model
//   mainCamera->seenLayers &= ~Engine::LayerMask::FromNames({"Shop"});
//   textureImage->texture = "shop-preview";
//
// A snapshot: a camera drawn once into a texture that keeps the picture, for icons made at start. The
// camera may be disabled (an icon camera usually is, so that it draws nothing else):
//
//   for (const Skin& skin : skins)
//   {
//       PoseModel(skin);
//       if (!Engine::CameraPictures::Snapshot(*iconCamera, "icon-" + skin.name, 128, 128))
//       {
//           break; // no GL renderer (tests, a headless run without pictures): show the plain icons
//       }
//   }
//
// Drawing needs the GL renderer of the host's window or headless pictures; without one (tests, a
// headless run that takes no picture) nothing is drawn, Snapshot answers false and nothing fails.
// Target pictures are neither graded nor filtered (post-processing is the screen's alone).

#include <memory>
#include <string>

namespace Engine
{

class Camera;
class Runtime;

/// What a renderer that draws into textures offers the runtime (the GL renderer, through the host).
class CameraPictureDrawer
{
public:
    virtual ~CameraPictureDrawer() = default;
    /// Draws `camera` once into the texture `name` of `width` x `height` pixels (sizes already checked);
    /// false when the GL refused the target.
    virtual bool DrawSnapshot(const Camera& camera, const std::string& name, int width, int height) = 0;
    /// Frees the texture `name` (live or snapshot); raw images naming it draw a plain rectangle again.
    virtual void ReleaseTexture(const std::string& name) = 0;
};

/// The current runtime's access to drawing into textures.
class CameraPictures
{
public:
    /// Largest side of a target, in pixels.
    static constexpr int kMaxSide = 4096;

    /// Draws `camera` (enabled or not; its seen layers and background apply, its own target does not)
    /// once into the texture `name`, `width` x `height` pixels, which keeps that picture until drawn
    /// again or released. Can be called many times in a row, between frames or inside a hook. False
    /// when nothing was drawn: no renderer draws into textures now, or (with a warning naming it) the
    /// name is empty or a side is outside 1..kMaxSide, or the GL refused the target.
    static bool Snapshot(const Camera& camera, const std::string& name, int width, int height);
    /// True while a renderer that draws into textures is attached (Snapshot can draw).
    static bool CanDraw();
    /// Frees the texture `name`, if one was drawn; a live camera naming it makes it again next frame.
    static void Release(const std::string& name);
    /// Attaches the renderer that draws `runtime`'s pictures (the host does this when it opens GL); the
    /// runtime holds it weakly, so it is detached once its owner lets it go.
    static void Attach(Runtime& runtime, std::weak_ptr<CameraPictureDrawer> drawer);
};

} // namespace Engine
