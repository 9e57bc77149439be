/*
 * Drives a key image's scale between 0 and 1 through one tween handle, which is cancelled before
 * each new change so that an older animation cannot overwrite it.
 */
#include "game/screens/HUDKey.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Orvane
{

void HUDKey::ResetAll()
{
    m_scaleTween.Cancel();
    if (Engine::RectTransform* key = m_keyImg.Get())
    {
        key->transform().SetLocalScale(Engine::Vector3::Zero());
    }
    if (Engine::ParticleSystem* particles = m_showPS.Get())
    {
        particles->Stop();
    }
}

void HUDKey::SetVisible(bool p_visible, bool p_instant)
{
    Engine::RectTransform* key = m_keyImg.Get();
    if (!key)
    {
        return;
    }
    m_scaleTween.Cancel();
    const float scale = p_visible ? 1.0f : 0.0f;
    // An instant change returns before the particles are reached, so even showing the key plays no
    // sparkle.
    if (p_instant)
    {
        key->transform().SetLocalScale(Engine::Vector3::One() * scale);
        return;
    }
    if (!p_visible)
    {
        // Hiding runs at an even pace and leaves m_keyCurve to the appearance.
        m_scaleTween = Engine::Tween::Scale(key->transform(), 0.0f, 1.0f).Ease(Engine::Easing::Linear);
        return;
    }
    if (Engine::ParticleSystem* particles = m_showPS.Get())
    {
        particles->Play();
    }
    m_scaleTween = Engine::Tween::Scale(key->transform(), 1.0f, 1.0f).Ease(m_keyCurve);
}

} // namespace Orvane
