#pragma once
// One of the three keys that pop up when the chest room opens: the key grows in over a glowing back,
// with a burst of sparkles.
//
//   key->ResetAll();   // hidden: object off, both images at scale 0
//   key->Show();       // object on, both images grow to full size over a second

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class ChestIntroKey : public Engine::Component
{
public:
    // Designer-set fields.
    Engine::Ref<Engine::RectTransform> m_keyImg;
    Engine::Ref<Engine::RectTransform> m_backKeyImg;
    Engine::Ref<Engine::CanvasParticles> m_showPS;
    /// Easing of the key's growth (an overshooting pop by default).
    Engine::Curve m_keyCurve = DefaultKeyCurve();

    /// Deactivates the key, both images at scale 0, sparkles cleared.
    void ResetAll();
    /// Activates the key and grows both images to scale 1 over a second; the sparkles go off.
    void Show();

    /// Rises past full size and settles back.
    static Engine::Curve DefaultKeyCurve();

private:
    Engine::TweenHandle m_keyTween;
    Engine::TweenHandle m_backTween;
};

} // namespace Orvane
