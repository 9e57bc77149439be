#include "game/ui/LaunchGameFade.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/GameManager.h"

namespace Orvane
{

void LaunchGameFade::OnCreate()
{
    if (Engine::Image* image = m_img.Get())
    {
        image->color.a = 1.0f;
    }
    GameManager::onLevelLoaded().Add<&LaunchGameFade::OnLevelLoaded>(this);
}

void LaunchGameFade::OnDestroy()
{
    GameManager::onLevelLoaded().Remove<&LaunchGameFade::OnLevelLoaded>(this);
}

void LaunchGameFade::OnLevelLoaded()
{
    if (!m_img)
    {
        return;
    }
    // A later load while the cover still fades starts the fade again from where it is.
    m_fadeTween.Kill();
    Engine::Ref<Engine::Image> ref = m_img;
    m_fadeTween = Engine::Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float alpha)
                                    {
                                        if (ref)
                                        {
                                            ref->color.a = alpha;
                                        }
                                    },
                                    0.0f, m_duration)
                      .BindTo(*this)
                      .Ease(Engine::Easing::Linear)
                      .Delay(m_delay)
                      .WhenDone([this] { sceneObject().SetActive(false); });
}

} // namespace Orvane
