#include "game/ui/LaunchGameFade.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{

LaunchGameFade* LaunchGameFade::Build(const ScreenLayout& layout)
{
    auto* cover = layout.root()->Add<LaunchGameFade>();
    layout.Bind("LaunchCover", cover->m_img);
    layout.Bind("LaunchCover", cover->m_group, Binding::Optional);
    layout.root()->SetActive(true);
    return cover;
}

void LaunchGameFade::OnCreate()
{
    if (Engine::Image* image = m_img.Get())
    {
        image->color.a = 1.0f;
    }
    if (Engine::CanvasGroup* group = m_group.Get())
    {
        group->alpha = 1.0f;
    }
    if (m_levelLoaded != nullptr)
    {
        m_subscriptions.Listen<&LaunchGameFade::OnLevelLoaded>(*m_levelLoaded, this);
    }
}

void LaunchGameFade::OnLevelLoaded()
{
    if (!m_img)
    {
        return;
    }
    // A later load while the cover still fades starts the fade again from where it is.
    m_fadeTween.Cancel();
    // The logo and the loading mark on the cover fade with it, through its group when it has one.
    Engine::Ref<Engine::Image> ref = m_img;
    Engine::Ref<Engine::CanvasGroup> group = m_group;
    m_fadeTween =
        Engine::Tween::To([ref, group] { return group ? group->alpha : (ref ? ref->color.a : 0.0f); },
                          [ref, group](float alpha)
                          {
                              if (group)
                              {
                                  group->alpha = alpha;
                              }
                              else if (ref)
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
