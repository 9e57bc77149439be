#pragma once
// A loading overlay kept across scene loads as one instance: a splash picture at launch, then a loading
// text with its animation. A second loading screen destroys its own object at creation.
//
//   LoadingScreen::ShowSplashScreen();     // at launch
//   LoadingScreen::HideSplashScreen();     // goes once the configured splash time has passed
//   LoadingScreen::Show("Loading...");  LoadingScreen::Hide();

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/app/Singleton.h"

#include <string>

namespace Orvane::UI
{

class LoadingScreen : public Engine::Component
{
public:
    /// The current runtime's one instance (empty before its creation or once destroyed).
    static LoadingScreen* singleton() { return RuntimeInstance<LoadingScreen>().Get(); }

    // Designer-set fields.
    /// The loading animation, shown once the splash has gone.
    Engine::Ref<Engine::SceneObject> m_loader;
    Engine::Ref<Engine::Text> m_loadingText;
    /// Name of the splash picture's sprite.
    std::string m_splashScreen;
    /// The two full-screen picture layers.
    Engine::Ref<Engine::Image> m_viewPortFront;
    Engine::Ref<Engine::Image> m_viewPortBack;
    /// Seconds of the prepared swap wait.
    float m_swapDelay = 0.0f;
    /// Not used by the splash.
    float m_fadeSpeed = 0.0f;

    // Picture carousel state (no code drives the carousel).
    int screensCount = 0;
    int currenFront = 0;
    int currenBack = 0;

    /// Puts the splash picture up and shows the overlay; Hide() is refused until it has gone.
    static void ShowSplashScreen();
    /// Fades the splash out once `splashScreenDuration` seconds have passed since it was shown.
    static void HideSplashScreen();
    /// Shows the overlay with `text`.
    static void Show(const std::string& text);
    /// Hides the overlay, unless the splash is up.
    static void Hide();

    /// Game time at which the splash was shown.
    float m_splashScreenApparitionTime = 0.0f;
    /// True while the splash is up.
    bool m_splashScreenActivated = false;

protected:
    void OnCreate() override;

private:
    Engine::Routine HideSplashScreenRoutine();
    void OnSplashFaded();

    Engine::EndOfFrame waitEndFrame{};
    Engine::Seconds waitDelay{0.0f};
};

} // namespace Orvane::UI
