/*
 * Runs one card's side of a deal: it resets the card whenever it is enabled, dresses its front for
 * the reward it was given, and turns taps and the end of the zoom clip into events shared across
 * the runtime. The caller must set rewardType and gemValue before a flip, because both flips dress
 * the face from them on the spot. The card never marks itself as claimed; it only clears that flag
 * and reads it to silence its two buttons. Its body may be moved under another parent for the
 * zoom, and OnEnable brings it home.
 */
#include "game/screens/BonusCard.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/data/UnlockableContent.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{
namespace
{
/// BonusCard's events, one set per runtime.
struct BonusCardEvents
{
    Engine::Event<int> onClickAndRevealAction;
    Engine::Event<BonusCard*> onTryGetFreeRVAction;
    Engine::Event<> onCardZoomFinishedAction;
};
} // namespace

Engine::Event<int>& BonusCard::onClickAndRevealAction()
{
    // The set belongs to the current runtime, so all cards and the panel reach the same three
    // events through these accessors.
    return Engine::Runtime::CurrentExtension<BonusCardEvents>().onClickAndRevealAction;
}

Engine::Event<BonusCard*>& BonusCard::onTryGetFreeRVAction()
{
    return Engine::Runtime::CurrentExtension<BonusCardEvents>().onTryGetFreeRVAction;
}

Engine::Event<>& BonusCard::onCardZoomFinishedAction()
{
    return Engine::Runtime::CurrentExtension<BonusCardEvents>().onCardZoomFinishedAction;
}

namespace
{
/// Where the extra-card button waits before sliding down into place, above its authored spot.
constexpr float kRVBtnRaise = 100.0f;
} // namespace

std::string BonusCard::AmountText(std::int32_t amount)
{
    return "+" + std::to_string(amount);
}

// Reads the fields that Build binds, so it has to run after Build. The extra-card button's offset
// must be taken before OnEnable first raises the button, or the raise would become part of its
// resting place.
void BonusCard::OnCreate()
{
    if (Engine::RectTransform* rect = m_AnotherCardFreeRVBtnRect.Get())
    {
        m_RVBtnPos = rect->anchorOffset;
    }
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        m_subscriptions.Listen<&BonusCard::OnClickGetFreeRV>(button->onClick, this);
    }
    if (PushButton* button = m_mainCardPushBtn.Get())
    {
        m_subscriptions.Listen<&BonusCard::OnClickToReveal>(button->onClick, this);
    }
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->AddEventHandler<&BonusCard::OnZoomFinishedEvent>("OnZoomFinishedAE", this);
    }
}

void BonusCard::OnEnable()
{
    isClaimed = false;
    m_rvBtnTween.Cancel();
    if (Engine::RectTransform* body = m_cardTfm.Get())
    {
        // The panel starts the flight tween and keeps its handle, so the card stops it through the
        // body's id. Left running, it would go on moving the body after the offset is zeroed.
        Engine::Tween::Cancel(body->Id());
        body->transform().SetParent(m_cardParentRect ? &m_cardParentRect->transform() : nullptr, false);
        body->anchorOffset = Engine::Vector2::Zero();
    }
    if (PushButton* button = m_mainCardPushBtn.Get())
    {
        button->sceneObject().SetActive(true);
    }
    for (const Engine::Ref<Engine::SceneObject>& face : m_frontFaceGOArray)
    {
        if (face)
        {
            face->SetActive(false);
        }
    }
    if (Engine::RectTransform* rect = m_AnotherCardFreeRVBtnRect.Get())
    {
        // An authored offset of (0, -300) puts the waiting button at (0, -200).
        rect->anchorOffset = m_RVBtnPos + Engine::Vector2{0.0f, kRVBtnRaise};
    }
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->sceneObject().SetActive(false);
    }
    // Face down and still, whatever the last visit left.
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->SetBoolParameter("loopBounce", false);
        for (const char* trigger : {"Bounce", "Flip", "Zoom"})
        {
            // A trigger raised just before the last visit ended could otherwise still be pending
            // and play on the idle card.
            animator->ClearTrigger(trigger);
        }
        animator->JumpTo("idle");
    }
}

void BonusCard::SetLoopBounce(bool loop)
{
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->SetBoolParameter("loopBounce", loop);
    }
}

// An unclaimed card raises this on every tap; refusing a second first choice is left to the
// panel's handler.
void BonusCard::OnClickToReveal()
{
    if (!isClaimed)
    {
        onClickAndRevealAction().Raise(m_btnIndex);
    }
}

void BonusCard::QuickBounce()
{
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->Trigger("Bounce");
    }
}

void BonusCard::SetItemIcon(const UnlockableContent& content)
{
    if (ItemIconView* icon = m_itemIcon.Get())
    {
        icon->Show(&content);
    }
    if (Engine::Text* name = m_itemNameTxt.Get())
    {
        name->text = content.name;
    }
}

// Both flips come through here, so texts and faces are right before the animation starts. The
// reward's enum value is the face index: BIG_SOFT is 2, so the third face goes on and the other
// two go off. Both amount texts are written, including the one on a hidden face.
void BonusCard::PrepareFace()
{
    SetLoopBounce(false);
    const std::string amount = AmountText(gemValue);
    for (std::size_t i = 0; i < m_gemValueTxtArray.size() && i < 2; ++i)
    {
        if (Engine::Text* text = m_gemValueTxtArray[i].Get())
        {
            text->text = amount;
        }
    }
    const auto shown = static_cast<std::size_t>(rewardType);
    for (std::size_t i = 0; i < m_frontFaceGOArray.size(); ++i)
    {
        if (Engine::SceneObject* face = m_frontFaceGOArray[i].Get())
        {
            face->SetActive(i == shown);
        }
    }
}

// Raises the same Zoom trigger as a card that is already face up; the difference is that the front
// is dressed first.
void BonusCard::FlipAndGetCard()
{
    PrepareFace();
    ZoomAlreadyFlippedCard();
}

void BonusCard::SimpleFlipCard()
{
    PrepareFace();
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->Trigger("Flip");
    }
}

void BonusCard::ZoomAlreadyFlippedCard()
{
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->Trigger("Zoom");
    }
}

void BonusCard::OnZoomFinishedEvent(const Engine::AnimationEventArgs& /*args*/)
{
    OnZoomFinishedAE();
}

// The event carries no card, so a listener has to remember which one it sent to zoom.
void BonusCard::OnZoomFinishedAE()
{
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->sceneObject().SetActive(false);
    }
    onCardZoomFinishedAction().Raise();
    QuickBounce();
}

void BonusCard::ShowRVBtn()
{
    if (PushButton* button = m_mainCardPushBtn.Get())
    {
        button->sceneObject().SetActive(false);
    }
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->sceneObject().SetActive(true);
    }
    Engine::RectTransform* rect = m_AnotherCardFreeRVBtnRect.Get();
    // Without the rect the button is still shown, just without the slide.
    if (!rect)
    {
        return;
    }
    m_rvBtnTween.Cancel();
    rect->anchorOffset = m_RVBtnPos + Engine::Vector2{0.0f, kRVBtnRaise};
    // The tween outlives this call, so its lambdas hold a Ref and test it rather than keep a raw
    // pointer.
    Engine::Ref<Engine::RectTransform> ref = rect;
    m_rvBtnTween = Engine::Tween::To([ref] { return ref ? ref->anchorOffset : Engine::Vector2::Zero(); },
                                     [ref](const Engine::Vector2& value)
                                     {
                                         if (ref)
                                         {
                                             ref->anchorOffset = value;
                                         }
                                     },
                                     m_RVBtnPos, 0.4f)
                       .BindTo(*rect)
                       .Ease(Engine::Easing::OutQuad);
}

void BonusCard::OnClickGetFreeRV()
{
    if (!isClaimed)
    {
        onTryGetFreeRVAction().Raise(this);
    }
}

BonusCard* BonusCard::Build(const ScreenLayout& layout, const std::string& card, int index)
{
    const std::string body = card + "/m_cardParentRect/m_cardTfm";
    Engine::Ref<Engine::SceneObject> cardObject;
    layout.Bind(card, cardObject);
    auto* bonus = cardObject->Add<BonusCard>();
    bonus->m_btnIndex = index;
    layout.Bind(body + "/m_mainCardPushBtn", bonus->m_mainCardPushBtn);
    // The order fills the vector to match ECardRewardType, which PrepareFace relies on when it
    // uses the reward as an index.
    for (const char* face : {"Face0", "Face1", "Face2"})
    {
        layout.Bind(body + "/Visual/Front/" + face, bonus->m_frontFaceGOArray.emplace_back());
    }
    const std::string item = body + "/Visual/Front/Face0/m_itemImg";
    layout.Bind(item, bonus->m_itemImg);
    layout.Bind(item + "/m_itemIcon", bonus->m_itemIcon);
    layout.Bind(body + "/Visual/Front/Face0/m_itemNameTxt", bonus->m_itemNameTxt, Binding::Optional);
    layout.Bind(body + "/Visual/Front/Face1/Amount", bonus->m_gemValueTxtArray.emplace_back());
    layout.Bind(body + "/Visual/Front/Face2/Amount", bonus->m_gemValueTxtArray.emplace_back());
    layout.Bind(body, bonus->m_cardTfm);
    layout.Bind(body, bonus->m_cardAnimator);
    layout.Bind(card + "/m_cardParentRect", bonus->m_cardParentRect);
    // One element is bound twice: as the button to listen to and as the rect to slide.
    layout.Bind(card + "/m_AnotherCardFreeRVBtn", bonus->m_AnotherCardFreeRVBtn);
    layout.Bind(card + "/m_AnotherCardFreeRVBtn", bonus->m_AnotherCardFreeRVBtnRect);
    return bonus;
}

} // namespace Orvane
