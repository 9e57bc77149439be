#pragma once
// The options bar over the screens: slides to its shown or hidden position with the damped mover.

#include "engine/core/SceneObject.h"
#include "game/screens/RectTransformPositionsLerp.h"
#include "game/ui/UITopCanvas.h"

namespace Orvane
{

class OptionsTopCanvas : public AUITopCanvas
{
public:
    /// The no-ads button of the bar (its own button handles it).
    Engine::Ref<Engine::SceneObject> m_noAdsButton;
    /// Moves the bar: position 1 shown, 0 hidden.
    Engine::Ref<RectTransformPositionsLerp> m_posLerp;

    void SetVisible(bool visible) override
    {
        m_visible = visible;
        if (RectTransformPositionsLerp* mover = m_posLerp.Get())
        {
            mover->SetPos(visible ? 1 : 0, false);
        }
    }
};

} // namespace Orvane
