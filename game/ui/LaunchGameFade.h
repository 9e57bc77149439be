#pragma once
// The opaque cover over the game at launch: it fades away once the first level is in place, so the
// player never sees the level being built, then switches its own object off.
//
//   auto* cover = object->Add<LaunchGameFade>();  cover->m_img = image;   // before activation

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class LaunchGameFade : public Engine::Component
{
public:
    /// The cover; made opaque at creation.
    Engine::Ref<Engine::Image> m_img;
    /// Seconds of the fade.
    float m_duration = 0.5f;
    /// Seconds between the level being loaded and the fade starting.
    float m_delay = 0.15f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();

    Engine::TweenHandle m_fadeTween;
};

} // namespace Orvane
