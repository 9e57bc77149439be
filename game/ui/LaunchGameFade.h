#pragma once
// The opaque cover over the game at launch, showing the game's logo and a loading mark: it fades away once
// the first level is in place, so the player never sees the level being built, then switches its own object
// off. The UI knows nothing of levels: whoever makes the cover gives it the event that says a level is in
// place.
//
//   auto* cover = object->Add<LaunchGameFade>();                      // before activation:
//   cover->m_img = image;
//   cover->m_levelLoaded = &GameManager::onLevelLoaded();

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class ScreenLayout;

class LaunchGameFade : public Engine::Component
{
public:
    /// Puts the cover on the layout's root, binds its image and switches the root on; m_levelLoaded is
    /// still to be set, before the canvas is activated.
    static LaunchGameFade* Build(const ScreenLayout& layout);

    /// The cover; made opaque at creation.
    Engine::Ref<Engine::Image> m_img;
    /// Optional: the group over the cover and what it shows (logo, loading mark); when set, it is what
    /// fades, so that everything on the cover goes together.
    Engine::Ref<Engine::CanvasGroup> m_group;
    /// Raised each time a level is in place; the fade starts on it. Set before activation; it must
    /// outlive the cover (the game manager's static event does). Without it the cover stays.
    Engine::Event<>* m_levelLoaded = nullptr;
    /// Seconds of the fade.
    float m_duration = 0.5f;
    /// Seconds between the level being loaded and the fade starting.
    float m_delay = 0.15f;

protected:
    void OnCreate() override;

private:
    void OnLevelLoaded();

    Engine::TweenHandle m_fadeTween;
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
