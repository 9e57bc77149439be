/*
 * Fades one black image per runtime in and out. The static Show and Hide look up the registered
 * instance and do nothing without one; both hand over to FadeTo, which keeps the one tween on the
 * image's alpha. A finished fade-in raises onShowComplete, while a finished fade-out switches the
 * image's object off. The event belongs to the runtime and not to the instance, so listeners can
 * be added while no screen exists.
 */
#include "game/ui/BlackScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/runtime/Runtime.h"

namespace Orvane::UI
{
namespace
{
/// BlackScreen's events, one set per runtime.
struct BlackScreenEvents
{
    Engine::Event<> onShowComplete;
};
} // namespace

Engine::Event<>& BlackScreen::onShowComplete()
{
    return Engine::Runtime::CurrentExtension<BlackScreenEvents>().onShowComplete;
}

void BlackScreen::OnCreate()
{
    // A reference to the runtime's slot, so the assignment at the end registers this instance; a
    // duplicate returns before it and the first one stays registered.
    Engine::Ref<BlackScreen>& instance = RuntimeInstance<BlackScreen>();
    if (instance && instance.Get() != this)
    {
        Engine::Destroy(&sceneObject());
        return;
    }
    instance = this;
}

void BlackScreen::OnStart()
{
    // Among the children only: switching the image off must not switch this component off.
    for (const auto& child : sceneObject().children())
    {
        if (Engine::Image* found = child->FindBelow<Engine::Image>(true))
        {
            m_image = found;
            break;
        }
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->color.a = 0.0f;
        image->sceneObject().SetActive(false);
    }
}

void BlackScreen::Show(float fadeTime)
{
    if (BlackScreen* screen = singleton())
    {
        if (Engine::Image* image = screen->m_image.Get())
        {
            // Needed before the fade, since OnStart and a finished Hide both leave this object
            // switched off.
            image->sceneObject().SetActive(true);
        }
        screen->FadeTo(1.0f, fadeTime, true);
    }
}

void BlackScreen::Hide(float fadeTime)
{
    if (BlackScreen* screen = singleton())
    {
        screen->FadeTo(0.0f, fadeTime, false);
    }
}

void BlackScreen::FadeTo(float alpha, float seconds, bool showing)
{
    if (!m_image)
    {
        return;
    }
    // Otherwise the old and the new tween would both write the alpha.
    m_fadeTween.Cancel();
    Engine::Ref<Engine::Image> ref = m_image;
    m_fadeTween = Engine::Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float value)
                                    {
                                        if (ref)
                                        {
                                            ref->color.a = value;
                                        }
                                    },
                                    alpha, seconds)
                      .BindTo(*this)
                      .WhenDone(
                          [ref, showing]
                          {
                              if (showing)
                              {
                                  // Cleared before the raise, so a listener may add itself for the next show.
                                  Engine::Event<> listeners = std::move(onShowComplete());
                                  // Leaves the event empty whatever the move left behind in it.
                                  onShowComplete().Clear();
                                  listeners.Raise();
                              }
                              else if (ref)
                              {
                                  ref->sceneObject().SetActive(false);
                              }
                          });
}

} // namespace Orvane::UI
