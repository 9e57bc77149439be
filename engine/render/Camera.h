#pragma once
// The camera component: what the picture is taken from. The renderer and the world-to-screen
// projection read it; virtual cameras steer it. It looks along its transform's forward axis (+Z).
// It sees only its `seenLayers`, and either draws the screen's picture or, with a
// picture name, a picture of its own that raw images show by that name (RenderTarget.h).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace Engine
{

/// What a camera's picture shows where no object is drawn.
enum class CameraBackdrop
{
    SkyAndSea, ///< the scene's sky and the sea at height 0, as the main view
    Flat,      ///< `backdropColor` alone, alpha included: no sky and no sea
};

/// Extra pictures a camera draws beside its colour, for filters that read them (bits of
/// `Camera::depthTextureModes`).
enum DepthTextureMode : std::uint32_t
{
    kDepthTextureNone = 0,
    kDepthTexture = 1u << 0,        ///< each pixel's depth
    kDepthNormalsTexture = 1u << 1, ///< each pixel's view-space normal and distance (the outline reads it)
};

/// A perspective (or orthographic) camera. Field of view is vertical, in degrees.
class Camera : public Component
{
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// Normalised viewport rectangle (0..1).
    float viewportX = 0.0f, viewportY = 0.0f, viewportWidth = 1.0f, viewportHeight = 1.0f;
    /// Draw order among cameras; higher draws later.
    float depth = 0.0f;
    /// Layers (SceneObject::layer) this camera draws, one bit each as in LayerMask; every layer by
    /// default. Objects on other layers are not drawn by this camera, particles included.
    std::uint32_t seenLayers = 0xFFFFFFFFu;
    /// What fills the picture behind the objects.
    CameraBackdrop backdrop = CameraBackdrop::SkyAndSea;
    /// The picture's colour behind the objects with `CameraBackdrop::Flat`; an alpha of 0 makes
    /// a texture the canvas shows see-through there.
    Color backdropColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// When not empty, the camera draws each frame (before the screen's camera) into the texture of that
    /// name, `pictureWidth` x `pictureHeight` pixels, and never to the screen.
    std::string pictureName;
    int pictureWidth = 256;
    int pictureHeight = 256;
    /// The DepthTextureMode bits this camera draws; none by default, so nothing extra is paid for.
    std::uint32_t depthTextureModes = kDepthTextureNone;

    /// True when the camera draws into `pictureName` rather than to the screen.
    bool drawsToTexture() const { return !pictureName.empty(); }
    /// True when objects on `layer` are among `seenLayers`.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((seenLayers >> layer) & 1u) != 0; }
    /// Width over height of the camera's pixel rectangle (in its target, when it has one).
    float aspect() const;
    /// World to view space (GL convention: the camera looks down -Z in view space).
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const { return ProjectionFor(aspect()); }
    /// The projection for a picture of width over height `pictureAspect` (a snapshot of another size).
    Matrix4 ProjectionFor(float pictureAspect) const;
    /// Screen pixels (origin bottom left) of a world point, or the target's pixels for a camera with a
    /// picture of its own; z is the distance in front of the camera (negative behind it).
    Vector3 WorldToScreen(const Vector3& world) const;
};

} // namespace Engine
