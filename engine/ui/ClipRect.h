#pragma once
// Clips what is drawn below an element to the element's rectangle, as a scroll view or a card needs:
// the children's parts outside it are neither drawn nor touched. Masks inside masks clip to where
// both rectangles overlap. The element's own image is not clipped.
//
//   auto* list = Engine::SceneObject::Create("List", &panel->transform());
//   list->Add<Engine::RectTransform>()->size = {800.0f, 1200.0f};
//   list->Add<Engine::ClipRect>();                      // rows scrolled out of it disappear

#include "engine/core/Component.h"

namespace Engine
{

/// Clips the elements below it to its rectangle on screen (for a turned element, the upright
/// rectangle around it). Needs a RectTransform on the same object; without one it clips nothing.
class ClipRect : public Component
{
public:
    /// Canvas pixels the clip reaches beyond the rectangle on every side (negative shrinks it).
    float padding = 0.0f;
};

} // namespace Engine
