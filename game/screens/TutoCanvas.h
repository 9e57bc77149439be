#pragma once
// The steering hint over the first level: a finger sweeping left and right over "SWIPE TO STEER". It
// fades in when its object is activated (at the level's start) and fades out on StartHide (the first
// steer), deactivating its object at the end. It takes no touches: the stick under it plays on.
//
//   tuto->sceneObject().SetActive(true);   // fades in
//   tuto->StartHide();                     // fades out, then inactive

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Subscriptions.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

namespace Orvane
{

class ScreenLayout;

class TutoCanvas : public Engine::Component
{
public:
    /// Puts the hint on the layout's root (inactive) and binds its group and its finger.
    static TutoCanvas* Build(const ScreenLayout& layout);

    /// Seconds of each fade.
    static constexpr float kFadeSeconds = 0.5f;

    // Designer-set fields.
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    /// The finger, swept from side to side while the hint shows (optional).
    Engine::Ref<Engine::RectTransform> m_hand;
    /// How far the finger sweeps either side, in canvas units.
    float m_sweepDistance = 220.0f;

    /// Fades out, then deactivates the object; nothing when already hiding.
    void StartHide();
    /// True between StartHide and the end of the fade.
    bool isHiding() const { return m_hiding; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle m_fade;
    Engine::TweenHandle m_sweep;
    float m_handRestX = 0.0f;
    bool m_hiding = false;
};

/// A developer's switch that hides the whole interface for clean pictures, and shows it again. The
/// interface stays alive underneath (its screens keep their state and the stick still steers): only
/// its drawing is switched off.
class HideUI : public Engine::Component
{
public:
    // Designer-set fields.
    /// A button that flips it (optional).
    Engine::Ref<Engine::Button> m_button;
    /// The interface's root; a canvas group is added to it when it has none.
    Engine::Ref<Engine::SceneObject> m_ui;
    bool m_isHidden = false;

    /// Flips the switch and logs the new state.
    void HideUIAction();

protected:
    void OnCreate() override;

private:
    Engine::CanvasGroup* Group();
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
