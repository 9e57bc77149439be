#pragma once
// One key slot of the in-level panel: the key image pops in with a sparkle when a key is picked up.

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class HUDKey : public Engine::Component
{
public:
    /// The key image, scaled between 0 (empty slot) and 1.
    Engine::Ref<Engine::RectTransform> m_keyImg;
    /// Played when a key is shown.
    Engine::Ref<Engine::ParticleSystem> m_showPS;
    /// Easing of the appearance.
    Engine::Easing m_keyCurve = Engine::Easing::OutBack;

    /// Scale 0 and particles stopped.
    void ResetAll();
    /// Shows or hides the key, at once or over a second.
    void SetVisible(bool p_visible, bool p_instant);

private:
    Engine::TweenHandle m_scaleTween;
};

} // namespace Orvane
