#include "game/screens/BonusCard.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/app/UnlockableContent.h"
#include "game/art/Icons.h"

#include <variant>

namespace Orvane
{
namespace
{
/// Where the extra-card button waits before sliding down into place, above its authored spot.
constexpr float kRVBtnRaise = 100.0f;

struct ItemDress
{
    Engine::Color fill;
    Engine::Color ring;
    const char* glyph;
};

/// The disc of an item: its main colour, its accent as the ring and its kind's glyph.
ItemDress DressOf(const UnlockableContent& content)
{
    if (const auto* hull = std::get_if<HullLook>(&content.look))
    {
        return {hull->sides, hull->pattern == HullPattern::Plain ? hull->stripe : hull->patternColor,
                Icons::kFerry};
    }
    if (const auto* outfit = std::get_if<OutfitLook>(&content.look))
    {
        return {outfit->vest, outfit->hat == HatStyle::None ? outfit->vestTrim : outfit->hatColor,
                Icons::kTShirt};
    }
    if (const auto* trail = std::get_if<TrailLook>(&content.look))
    {
        return {trail->sparkle, trail->sparkleAlt, Icons::kWater};
    }
    switch (content.unlockableContentType)
    {
    case UnlockableContentType::TYPE2:
        return {{1.0f, 0.84f, 0.12f}, {0.98f, 0.55f, 0.1f}, Icons::kTShirt};
    case UnlockableContentType::TYPE3:
        return {{0.55f, 0.85f, 1.0f}, {1.0f, 1.0f, 1.0f}, Icons::kWater};
    default:
        return {{1.0f, 1.0f, 1.0f}, {0.22f, 0.45f, 0.86f}, Icons::kFerry};
    }
}

/// Black or white, whichever reads better on `fill`.
Engine::Color InkOn(const Engine::Color& fill)
{
    const float luma = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    return luma > 0.6f ? Engine::Color{0.11f, 0.14f, 0.2f} : Engine::Color::White();
}
} // namespace

std::string BonusCard::AmountText(std::int32_t amount)
{
    return "+" + std::to_string(amount);
}

void BonusCard::OnCreate()
{
    if (Engine::RectTransform* rect = m_AnotherCardFreeRVBtnRect.Get())
    {
        m_RVBtnPos = rect->anchoredPosition;
    }
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->onClick.Add<&BonusCard::OnClickGetFreeRV>(this);
    }
    if (PushButton* button = m_mainCardPushBtn.Get())
    {
        button->onClick.Add<&BonusCard::OnClickToReveal>(this);
    }
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->AddEventHandler<&BonusCard::OnZoomFinishedEvent>("OnZoomFinishedAE", this);
    }
}

void BonusCard::OnDestroy()
{
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->onClick.Remove<&BonusCard::OnClickGetFreeRV>(this);
    }
    if (PushButton* button = m_mainCardPushBtn.Get())
    {
        button->onClick.Remove<&BonusCard::OnClickToReveal>(this);
    }
}

void BonusCard::OnEnable()
{
    isClaimed = false;
    m_rvBtnTween.Kill();
    if (Engine::RectTransform* body = m_cardTfm.Get())
    {
        Engine::Tween::Kill(body->Id());
        body->transform().SetParent(m_cardParentRect ? &m_cardParentRect->transform() : nullptr, false);
        body->anchoredPosition = Engine::Vector2::Zero();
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
        rect->anchoredPosition = m_RVBtnPos + Engine::Vector2{0.0f, kRVBtnRaise};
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
            animator->ClearTrigger(trigger);
        }
        animator->Play("idle");
    }
}

void BonusCard::SetLoopBounce(bool loop)
{
    if (Engine::Animator* animator = m_cardAnimator.Get())
    {
        animator->SetBoolParameter("loopBounce", loop);
    }
}

void BonusCard::OnClickToReveal()
{
    if (!isClaimed)
    {
        onClickAndRevealAction.Raise(m_btnIndex);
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
    const ItemDress dress = DressOf(content);
    if (Engine::Image* image = m_itemImg.Get())
    {
        image->color = dress.fill;
        image->outlineColor = dress.ring;
    }
    if (Engine::Text* glyph = m_itemGlyphTxt.Get())
    {
        glyph->text = dress.glyph;
        glyph->color = InkOn(dress.fill);
    }
    if (Engine::Text* name = m_itemNameTxt.Get())
    {
        name->text = content.name;
    }
}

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

void BonusCard::OnZoomFinishedAE()
{
    if (PushButton* button = m_AnotherCardFreeRVBtn.Get())
    {
        button->sceneObject().SetActive(false);
    }
    onCardZoomFinishedAction.Raise();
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
    if (!rect)
    {
        return;
    }
    m_rvBtnTween.Kill();
    rect->anchoredPosition = m_RVBtnPos + Engine::Vector2{0.0f, kRVBtnRaise};
    Engine::Ref<Engine::RectTransform> ref = rect;
    m_rvBtnTween = Engine::Tween::To([ref] { return ref ? ref->anchoredPosition : Engine::Vector2::Zero(); },
                                     [ref](const Engine::Vector2& value)
                                     {
                                         if (ref)
                                         {
                                             ref->anchoredPosition = value;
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
        onTryGetFreeRVAction.Raise(this);
    }
}

} // namespace Orvane
