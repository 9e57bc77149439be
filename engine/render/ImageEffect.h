#pragma once
// A full-screen filter on a camera's finished picture. The renderer looks for enabled effects on the
// main camera's object after the world (and its colour grade) is drawn, asks each to prepare its
// material, and runs the pass that the material's shader name stands for; names it does not know
// are skipped, so a filter meant for another back end costs nothing here.
//
//   class Sepia : public Engine::ImageEffect { ... };   // material->shader names the pass

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine
{

/// Base of the camera's image filters; the material's `shader` chooses the pass, its floats and
/// colour are the pass's parameters.
class ImageEffect : public Component
{
public:
    /// The pass's material; without one the picture is left as it is.
    std::shared_ptr<Material> material;

    /// Called once a frame before the pass: writes this frame's parameters into the material and
    /// answers whether the pass should run (false leaves the picture untouched).
    virtual bool PrepareFrame() { return material != nullptr; }
};

} // namespace Engine
