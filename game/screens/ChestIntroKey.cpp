/*
 * Pops one key image and its glowing back from nothing to full size, with sparkles. Show grows
 * from the scale it finds, so ResetAll has to come first to give a start at 0.
 */
#include "game/screens/ChestIntroKey.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Orvane
{

Engine::Curve ChestIntroKey::DefaultKeyCurve()
{
    // Fast out, 20 % past full size at mid-time, a small dip back, settled at the end.
    return Engine::Curve{{0.0f, 0.0f, 0.0f, 4.0f}, {0.45f, 1.2f}, {0.75f, 0.95f}, {1.0f, 1.0f}};
}

void ChestIntroKey::ResetAll()
{
    // Cancelled before the scales are set, or a running growth would write over the zero.
    m_keyTween.Cancel();
    m_backTween.Cancel();
    sceneObject().SetActive(false);
    for (Engine::RectTransform* image : {m_keyImg.Get(), m_backKeyImg.Get()})
    {
        if (image)
        {
            image->transform().SetLocalScale(Engine::Vector3::Zero());
        }
    }
    if (Engine::CanvasParticles* sparkles = m_showPS.Get())
    {
        sparkles->Clear();
    }
}

void ChestIntroKey::Show()
{
    sceneObject().SetActive(true);
    if (Engine::RectTransform* key = m_keyImg.Get())
    {
        m_keyTween.Cancel();
        // Growing from 0 to 1 over one second, the default curve gives scale 1.2 at 0.45 s and
        // 0.95 at 0.75 s.
        m_keyTween = Engine::Tween::Scale(key->transform(), 1.0f, 1.0f).Ease(m_keyCurve);
    }
    if (Engine::RectTransform* back = m_backKeyImg.Get())
    {
        m_backTween.Cancel();
        m_backTween = Engine::Tween::Scale(back->transform(), 1.0f, 1.0f).Ease(Engine::Easing::OutBack);
    }
    if (Engine::CanvasParticles* sparkles = m_showPS.Get())
    {
        sparkles->Play();
    }
}

} // namespace Orvane
