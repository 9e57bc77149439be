/*
 * Asks first whether the player likes the game and then whether to rate it, saves the answer and
 * passes it to the rating service. Register gives Engine::RatingPrompt the means to open and close
 * the popup. OnEnable returns to the first step, and OpenRatePanel moves to the second and starts
 * the star animation. The buttons and the back key meet in SendAnswer, which m_answered lets
 * through once per opening; HidePopupCR reads the same flag to tell whether a closing still needs
 * an answer.
 */
#include "game/screens/RatingPopup.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{
namespace
{
// Translates the service's answer into the one kept in the player's settings. Later leaves the
// switch and shares the final return, so a value outside the three cases is kept as Later too.
PlayerPrefDatas::RatingAnswer Remembered(Engine::RatingAnswer answer)
{
    switch (answer)
    {
    case Engine::RatingAnswer::Rate:
        return PlayerPrefDatas::RatingAnswer::Rated;
    case Engine::RatingAnswer::Decline:
        return PlayerPrefDatas::RatingAnswer::Declined;
    case Engine::RatingAnswer::Later:
        break;
    }
    return PlayerPrefDatas::RatingAnswer::Later;
}
} // namespace

void RatingPopup::OnCreate()
{
    // Read before the base creation and before OnEnable hides the dialog, so that it is the colour
    // set in the layout.
    if (Engine::Image* veil = m_veil.Get())
    {
        m_veilColor = veil->color;
    }
    AUIPopup::OnCreate();
    if (PushButton* yes = m_yesLikeButton.Get())
    {
        m_subscriptions.Listen<&RatingPopup::OpenRatePanel>(yes->onClick, this);
    }
    if (PushButton* no = m_noLikeButton.Get())
    {
        m_subscriptions.Listen<&RatingPopup::NoLikeButtonPressed>(no->onClick, this);
    }
    if (PushButton* rate = m_yesRateButton.Get())
    {
        m_subscriptions.Listen<&RatingPopup::YesRateButtonPressed>(rate->onClick, this);
    }
    if (PushButton* later = m_noRateButton.Get())
    {
        m_subscriptions.Listen<&RatingPopup::NoRateButtonPressed>(later->onClick, this);
    }
    // Emptied first so that no star is listed twice. Only direct children with an Image count, and
    // their order in the layout is the order in which they spring.
    m_stars.clear();
    if (Engine::SceneObject* top = m_topLayout.Get())
    {
        for (int i = 0; i < top->transform().ChildCount(); ++i)
        {
            if (Engine::Image* star = top->transform().GetChild(i)->sceneObject().Find<Engine::Image>())
            {
                m_stars.emplace_back(star);
            }
        }
    }
}

// Hands the service two callbacks, one to open the popup and one to close it. Both hold a Ref and
// look it up at each call, so they do nothing once the popup is gone.
void RatingPopup::Register()
{
    Engine::Ref<RatingPopup> self(this);
    Engine::RatingPrompt::SetFace(
        [self]
        {
            RatingPopup* popup = self.Get();
            if (popup && popup->UIManager())
            {
                popup->UIManager()->OpenPopup(*popup);
            }
        },
        [self]
        {
            // The service may ask for the closing when the popup is already down; only an active
            // one is closed.
            if (RatingPopup* popup = self.Get(); popup && popup->sceneObject().IsSelfActive())
            {
                popup->Close(0.0f, false);
            }
        });
}

void RatingPopup::OnEnable()
{
    // A new opening takes a new answer and starts at the like step, whichever step the last one
    // ended on.
    m_answered = false;
    AUIPopup::OnEnable();
    if (Engine::SceneObject* like = m_likeLayout.Get())
    {
        like->SetActive(true);
    }
    if (Engine::SceneObject* rate = m_rateLayout.Get())
    {
        rate->SetActive(false);
    }
    if (Engine::SceneObject* sparkles = m_likeParticles.Get())
    {
        sparkles->SetActive(true);
    }
    Dialog().HideAtOnce();
}

void RatingPopup::OnDisable()
{
    // The star sequence is ended with the popup, so the next opening does not find stars caught at
    // half size.
    StopStars();
    AUIPopup::OnDisable();
}

Engine::Routine RatingPopup::ShowPopupCR(float delay, bool instant)
{
    return ShowDialogCR(Dialog(), delay, instant);
}

Engine::Routine RatingPopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    // Closed without a button (the back key): that is an answer too.
    if (!m_answered)
    {
        // Runs before the dialog moves away, while the layouts still tell which step the player
        // was on.
        OnBackAction();
    }
    co_await HideDialogCR(Dialog(), delay);
}

bool RatingPopup::rateStepShown() const
{
    const Engine::SceneObject* rate = m_rateLayout.Get();
    return rate && rate->IsSelfActive();
}

void RatingPopup::StopStars()
{
    // Completed first, so that every star stands at its full size once the spring stops.
    seq.Cancel(true);
    seq = Engine::SequenceHandle{};
}

void RatingPopup::OpenRatePanel()
{
    // Once an answer is given the popup is on its way out, and the step must not change under it.
    if (m_answered)
    {
        return;
    }
    if (Engine::SceneObject* like = m_likeLayout.Get())
    {
        like->SetActive(false);
    }
    if (Engine::SceneObject* rate = m_rateLayout.Get())
    {
        rate->SetActive(true);
    }
    if (Engine::SceneObject* sparkles = m_likeParticles.Get())
    {
        sparkles->SetActive(false);
    }
    // A sequence from an earlier call would go on scaling the same stars, so it is ended before
    // the new one is built.
    StopStars();
    seq = Engine::Tween::Sequence();
    for (std::size_t i = 0; i < m_stars.size(); ++i)
    {
        Engine::Image* star = m_stars[i].Get();
        if (!star)
        {
            continue;
        }
        // Each star starts 0.05 seconds after the one before: the star at index 4 shrinks from 0.2
        // to 0.3 and springs back until 1.8. A missing star is skipped but keeps its place in the
        // timing.
        const float at = 0.05f * static_cast<float>(i);
        Engine::Transform& transform = star->transform();
        seq.AddAt(at, Engine::Tween::Scale(transform, Engine::Vector3::Zero(), 0.1f));
        seq.AddAt(at + 0.1f, Engine::Tween::Scale(transform, Engine::Vector3::One(), 1.5f)
                                 .Ease(Engine::Easing::OutElastic, 1.3f, 0.3f));
    }
    // The second of rest separates the rounds: five stars take 1.8 seconds, so a round lasts 2.8.
    // The binding ties the sequence to the popup's object.
    seq.AddWaitAfter(1.0f).Loop(-1).BindTo(sceneObject());
}

void RatingPopup::SendAnswer(Engine::RatingAnswer answer)
{
    if (m_answered)
    {
        return;
    }
    // Set before anything is called: the service may close the popup from inside Answer, and
    // HidePopupCR would otherwise send a second answer.
    m_answered = true;
    if (ApplicationManager::isInitialized())
    {
        GameDatas& datas = ApplicationManager::datas();
        // Only a yes to rating raises the count; Later and Decline are kept through the remembered
        // answer alone.
        if (answer == Engine::RatingAnswer::Rate)
        {
            datas.SetRateboxShown(datas.rateboxShown() + 1);
        }
        datas.SetRatingAnswer(Remembered(answer));
        // Written now: an answer lost to a kill would ask the player a second time.
        ApplicationManager::SaveGameDatasNow();
    }
    // Told after the save, so the answer is already written when the service acts on it.
    Engine::RatingPrompt::Answer(answer);
    // Without a face registered the service takes nothing down: the popup closes itself.
    if (sceneObject().IsSelfActive())
    {
        Close(0.0f, false);
    }
}

void RatingPopup::YesRateButtonPressed()
{
    SendAnswer(Engine::RatingAnswer::Rate);
}

void RatingPopup::NoRateButtonPressed()
{
    SendAnswer(Engine::RatingAnswer::Later);
}

void RatingPopup::NoLikeButtonPressed()
{
    SendAnswer(Engine::RatingAnswer::Decline);
}

void RatingPopup::OnBackAction()
{
    // Leaving at the rate step means the player liked the game, so it counts as Later; leaving at
    // the like step counts as Decline.
    SendAnswer(rateStepShown() ? Engine::RatingAnswer::Later : Engine::RatingAnswer::Decline);
}

// Attaches the popup and binds its elements only; Register is a separate call, needed before the
// service can open it.
RatingPopup* RatingPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<RatingPopup>();
    popup->BindBlocker(layout);
    layout.Bind("Veil", popup->m_veil);
    layout.Bind("Body", popup->m_body);
    layout.Bind("m_likeLayout", popup->m_likeLayout);
    layout.Bind("m_yesLikeButton", popup->m_yesLikeButton);
    layout.Bind("m_noLikeButton", popup->m_noLikeButton);
    // The sparkles may be absent from the layout, which is why their uses test for null.
    layout.Bind("m_likeParticles", popup->m_likeParticles, Binding::Optional);
    layout.Bind("m_topLayout", popup->m_topLayout);
    layout.Bind("m_rateLayout", popup->m_rateLayout);
    layout.Bind("m_yesRateButton", popup->m_yesRateButton);
    layout.Bind("m_noRateButton", popup->m_noRateButton);
    return popup;
}

} // namespace Orvane
