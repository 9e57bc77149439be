#pragma once
// A black full-screen image that fades in and out on request, one instance at a time: a second black
// screen destroys its own object at creation. The image is found among its children when it starts.
//
//   BlackScreen::onShowComplete().AddOwned(this, [this] { SwapContent(); BlackScreen::Hide(0.3f); });
//   BlackScreen::Show(0.3f);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/app/Singleton.h"

namespace Orvane::UI
{

class BlackScreen : public Engine::Component
{
public:
    /// The current runtime's one instance (empty before its creation or once destroyed).
    static BlackScreen* singleton() { return RuntimeInstance<BlackScreen>().Get(); }
    /// Raised once when the next Show completes, then cleared: add to it before each Show. The current
    /// runtime's event.
    static Engine::Event<>& onShowComplete();

    /// The image, found at start among the children.
    Engine::Ref<Engine::Image> m_image;

    /// Switches the image on and fades it to opaque over `fadeTime` seconds.
    static void Show(float fadeTime);
    /// Fades the image to transparent over `fadeTime` seconds, then switches it off.
    static void Hide(float fadeTime);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void FadeTo(float alpha, float seconds, bool showing);

    Engine::TweenHandle m_fadeTween;
};

} // namespace Orvane::UI
