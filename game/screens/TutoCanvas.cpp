/*
 * Runs two overlay helpers. The tutorial hint drives two tweens, one for its group's alpha and one
 * for the hand's x: enabling the object restarts both from their start values, StartHide turns the
 * fade around and finally deactivates the object, and disabling cancels them. The interface switch
 * is independent of the hint and only flips a flag, which it turns into a canvas group's alpha.
 */
#include "game/screens/TutoCanvas.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{
namespace
{
// Takes no start value: the fade leaves from the alpha the group has, so a hide during the fade-in
// goes on from the level reached instead of jumping to full.
Engine::TweenHandle FadeGroup(Engine::CanvasGroup& group, float alpha, float seconds)
{
    return Engine::Tween::To(
        group, &Engine::CanvasGroup::alpha, [](Engine::CanvasGroup& g, float value) { g.alpha = value; },
        alpha, seconds);
}
} // namespace

// --- TutoCanvas --------------------------------------------------------------------------------------

void TutoCanvas::OnCreate()
{
    if (const Engine::RectTransform* hand = m_hand.Get())
    {
        // The sweep is measured from this stored position, not from wherever the hand stands, so
        // repeated enabling doesn't make it drift. Without a hand the value stays 0 and is not
        // used.
        m_handRestX = hand->anchorOffset.x;
    }
}

void TutoCanvas::OnEnable()
{
    m_hiding = false;
    m_fade.Cancel();
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
    {
        group->alpha = 0.0f;
        m_fade = FadeGroup(*group, 1.0f, kFadeSeconds);
    }
    m_sweep.Cancel();
    if (Engine::RectTransform* hand = m_hand.Get())
    {
        // Starts at the left end so that each pass covers the full width: with a rest of 0 and a
        // distance of 220 the hand goes from -220 to 220 in 0.9 seconds, then back, until
        // cancelled.
        hand->anchorOffset.x = m_handRestX - m_sweepDistance;
        m_sweep = Engine::Tween::To(
                      *hand, [](const Engine::RectTransform& rect) { return rect.anchorOffset.x; },
                      [](Engine::RectTransform& rect, float x) { rect.anchorOffset.x = x; },
                      m_handRestX + m_sweepDistance, 0.9f)
                      .Ease(Engine::Easing::InOutSine)
                      .Loop(-1, Engine::LoopStyle::BackAndForth);
    }
}

void TutoCanvas::OnDisable()
{
    // The sweep loops without end, so nothing but a cancel stops it.
    m_fade.Cancel();
    m_sweep.Cancel();
    m_hiding = false;
}

void TutoCanvas::StartHide()
{
    if (m_hiding || !sceneObject().IsActive())
    {
        return;
    }
    m_hiding = true;
    Engine::CanvasGroup* group = m_canvasGroup.Get();
    if (!group)
    {
        // With no group there is nothing to fade, so the hint goes at once.
        sceneObject().SetActive(false);
        return;
    }
    // The callback runs after this call has returned, when the component may be gone; it therefore
    // holds a reference it can test instead of a bare this.
    Engine::Ref<TutoCanvas> self(this);
    // A fade-in still running would write the same alpha as the fade-out.
    m_fade.Cancel();
    m_fade = FadeGroup(*group, 0.0f, kFadeSeconds)
                 .WhenDone(
                     [self]
                     {
                         if (TutoCanvas* tuto = self.Get())
                         {
                             tuto->sceneObject().SetActive(false);
                         }
                     });
}

TutoCanvas* TutoCanvas::Build(const ScreenLayout& layout)
{
    Engine::SceneObject* root = layout.root();
    auto* tuto = root->Add<TutoCanvas>();
    layout.Bind("TutoCanvas", tuto->m_canvasGroup);
    layout.Bind("m_hand", tuto->m_hand, Binding::Optional);
    layout.Tune("m_sweepDistance", tuto->m_sweepDistance, 0.0f, 1000.0f);
    root->SetActive(false);
    return tuto;
}

// --- HideUI ------------------------------------------------------------------------------------------

void HideUI::OnCreate()
{
    if (Engine::Button* button = m_button.Get())
    {
        m_subscriptions.Listen<&HideUI::HideUIAction>(button->onClick, this);
    }
}

Engine::CanvasGroup* HideUI::Group()
{
    Engine::SceneObject* ui = m_ui.Get();
    if (!ui)
    {
        return nullptr;
    }
    Engine::CanvasGroup* group = ui->Find<Engine::CanvasGroup>();
    // Looked up on each call, and added at most once, since the next call finds the group added
    // here.
    return group ? group : ui->Add<Engine::CanvasGroup>();
}

void HideUI::HideUIAction()
{
    m_isHidden = !m_isHidden;
    Engine::Log::Info(std::string("HideUI - interface hidden: ") + (m_isHidden ? "True" : "False"));
    // Hidden means not drawn. Switching the interface's object off instead would run every screen's
    // disable hook, and the UI manager would lose its open popup and the screens their routines.
    if (Engine::CanvasGroup* group = Group())
    {
        // Sets the alpha outright, so showing the interface again gives 1 whatever value the group
        // had before.
        group->alpha = m_isHidden ? 0.0f : 1.0f;
    }
}

} // namespace Orvane
