#pragma once
// A soft blob shadow: put it on a child object (with a decal renderer of a soft disc) of whatever casts
// it, and every frame it lies flat under its parent, on the water or on the ground its parent stands
// on, pushed a little away from the sun, turned with the parent's heading but never tilted with it.
//
//   SceneObject* shadow = SceneObject::Create("Shadow", &boat->transform());
//   auto* disc = shadow->Add<MeshRenderer>();   // meshName "SoftDisc", material shader kDecalShader
//   shadow->Add<SoftShadow>()->sunOffset = 0.3f;
//
// It costs one transform update a frame; no shadow map, no ray cast.

#include "engine/core/Component.h"

namespace Engine
{

/// Lays its object flat under its parent each frame.
class SoftShadow : public Component
{
public:
    /// The lowest the shadow goes: the water's surface. A parent below it (a swimmer) casts onto it.
    float floorHeight = 0.0f;
    /// Height above the surface it lies on, so it never fights that surface's depth.
    float lift = 0.02f;
    /// How far, in metres, the shadow falls away from the sun's side.
    float sunOffset = 0.2f;

    /// Moves the shadow to where it belongs now (also done every late frame).
    void Place();

protected:
    void OnEnable() override { Place(); }
    void OnLateFrame() override { Place(); }
};

} // namespace Engine
