/*
 * Every static call goes through the one registered instance and does nothing when there is none.
 * ShowSplashScreen stamps the time and raises m_splashScreenActivated; HideSplashScreen starts a
 * routine that waits out the configured duration from that stamp, fades both picture layers and
 * ends in OnSplashFaded, which deactivates the overlay and lowers the flag. While the flag is up,
 * Hide leaves the overlay alone, so the splash can end only through that routine.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"

namespace Orvane::UI
{

namespace
{

// The lambdas hold their own Ref, so an image destroyed during the fade makes the remaining steps
// do nothing.
Engine::TweenHandle FadeOut(const Engine::Ref<Engine::Image>& image, float seconds)
{
    Engine::Ref<Engine::Image> ref = image;
    return Engine::Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                             [ref](float alpha)
                             {
                                 if (ref)
                                 {
                                     ref->color.a = alpha;
                                 }
                             },
                             0.0f, seconds)
        .Ease(Engine::Easing::OutQuad);
}

void SetObjectActive(Engine::Component* component, bool active)
{
    if (component)
    {
        component->sceneObject().SetActive(active);
    }
}

} // namespace

void LoadingScreen::OnCreate()
{
    Engine::Ref<LoadingScreen>& instance = RuntimeInstance<LoadingScreen>();
    // A duplicate leaves before Hide(), which would act on the registered instance and not on this
    // one.
    if (instance && instance.Get() != this)
    {
        Engine::Destroy(&sceneObject());
        return;
    }
    // Registered before Hide() below, which finds its target through singleton().
    instance = this;
    waitEndFrame = Engine::EndOfFrame{};
    waitDelay = Engine::Seconds{m_swapDelay};
    Engine::KeepAcrossSceneLoads(&sceneObject());
    Hide();
}

void LoadingScreen::ShowSplashScreen()
{
    LoadingScreen* screen = singleton();
    if (!screen)
    {
        return;
    }
    if (Engine::Image* front = screen->m_viewPortFront.Get())
    {
        front->sprite = screen->m_splashScreen;
    }
    screen->m_splashScreenApparitionTime = Engine::Time::seconds();
    SetObjectActive(screen->m_viewPortFront.Get(), true);
    SetObjectActive(screen->m_viewPortBack.Get(), true);
    screen->sceneObject().SetActive(true);
    screen->m_splashScreenActivated = true;
}

void LoadingScreen::HideSplashScreen()
{
    if (LoadingScreen* screen = singleton())
    {
        screen->StartRoutine(screen->HideSplashScreenRoutine());
    }
}

Engine::Routine LoadingScreen::HideSplashScreenRoutine()
{
    const float splashSeconds =
        ApplicationManager::isInitialized()
            ? static_cast<float>(ApplicationManager::config().application.splashScreenDuration)
            : 0.0f;
    // Counted from the showing, not from this call: shown at 2.0 with a duration of 3, a call at
    // 4.0 waits until 5.0, while a call at 6.0 fades at once.
    while (Engine::Time::seconds() < m_splashScreenApparitionTime + splashSeconds)
    {
        co_await Engine::NextFrame{};
    }
    FadeOut(m_viewPortFront, 0.2f).BindTo(*this);
    // Both fades last 0.2 s, so one completion callback is enough for the pair.
    FadeOut(m_viewPortBack, 0.2f).BindTo(*this).WhenDone([this] { OnSplashFaded(); });
}

void LoadingScreen::OnSplashFaded()
{
    SetObjectActive(m_viewPortFront.Get(), false);
    SetObjectActive(m_viewPortBack.Get(), false);
    // Switched on here for later use: Show only activates the overlay and writes the text.
    if (Engine::SceneObject* loader = m_loader.Get())
    {
        loader->SetActive(true);
    }
    sceneObject().SetActive(false);
    m_splashScreenActivated = false;
}

void LoadingScreen::Show(const std::string& text)
{
    LoadingScreen* screen = singleton();
    if (!screen)
    {
        return;
    }
    screen->sceneObject().SetActive(true);
    if (Engine::Text* label = screen->m_loadingText.Get())
    {
        label->text = text;
    }
}

void LoadingScreen::Hide()
{
    LoadingScreen* screen = singleton();
    if (screen && !screen->m_splashScreenActivated)
    {
        screen->sceneObject().SetActive(false);
    }
}

} // namespace Orvane::UI
