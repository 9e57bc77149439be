/*
 * Runs a visit to the bonus table: a tap on a face-down card deals all three rewards, the other
 * two turn over, and the chosen one zooms to the middle, where the get button pays it out.
 * TakeAwayCR then either leaves or offers the remaining cards, which go through the same zoom, get
 * and take-away steps. Card events, routines and tween callbacks chain the steps. CanClick is off
 * while a step plays, m_currentCardSelected names the card in hand, and m_leaving lets the exit
 * happen once a visit.
 */
#include "game/screens/BonusCardsPanel.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Random.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/data/UnlockableContent.h"
#include "game/data/GameDatas.h"
#include "game/gameplay/GameManager.h"
#include "game/screens/MainPanel.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>

namespace Orvane
{
namespace
{
using Reward = BonusCard::ECardRewardType;

/// Height the banner gains when the other cards are offered (it shows one more line).
constexpr float kBannerGrowth = 100.0f;
/// How far above its place the get button group starts.
constexpr float kBtnGroupRaise = 300.0f;
/// Where a taken card flies to, off the top of the screen.
constexpr float kFlyAwayY = 2200.0f;

/// An amount from `list` at a uniform index, or from `fallback` when `list` is empty.
std::int32_t PickAmount(const std::vector<std::int32_t>& list, const std::vector<std::int32_t>& fallback)
{
    const std::vector<std::int32_t>& from = list.empty() ? fallback : list;
    // Both lists can be empty, and then the card is worth 0 coins.
    if (from.empty())
    {
        return 0;
    }
    // The index relies on Between leaving out its upper bound: three entries give 0, 1 or 2.
    return from[static_cast<std::size_t>(Engine::Random::Between(0, static_cast<int>(from.size())))];
}

/// Tweens a field of `target` (a member of O or of one of its bases); the tween dies with `target`.
template <class O, class B, class T>
Engine::TweenHandle TweenField(O& target, T B::*field, const T& end, float seconds)
{
    // O and B are deduced separately so that a base's field can be tweened on a derived object,
    // such as Graphic::color on an Image.
    static_assert(std::is_base_of_v<B, O>);
    return Engine::Tween::To(
        target, [field](const O& object) { return object.*field; },
        [field](O& object, const T& value) { object.*field = value; }, end, seconds);
}
} // namespace

// Decides all three cards at once, after the tap, so the tapped position gets the favoured draw.
// While an item is left to unlock, a deal holds one item, one big and one small amount. With none
// left, a big amount takes the item's place, which makes two big and one small.
BonusCardDeal DealBonusCards(int tapped, const GameConfig::UISettings& ui, const GameDatas& datas)
{
    const auto& small = ui.bonusCardGemSmallRewardAvailableArray;
    const auto& big = ui.bonusCardGemBigRewardAvailableArray;
    auto bigValue = [&] { return BonusCardValue{Reward::BIG_SOFT, PickAmount(big, small)}; };
    auto smallValue = [&] { return BonusCardValue{Reward::SMALL_SOFT, PickAmount(small, big)}; };

    BonusCardDeal deal;
    // A tapped index outside 0 to 2 is pulled to the nearest card. For tapped 1 the loop below
    // leaves others as {0, 2}.
    const auto r = static_cast<std::size_t>(std::clamp(tapped, 0, 2));
    std::array<std::size_t, 2> others{};
    for (std::size_t i = 0, n = 0; i < 3; ++i)
    {
        if (i != r)
        {
            others[n++] = i;
        }
    }
    // Reads deal.item through a reference at the time of the call, so the item has to be selected
    // before the first use.
    auto itemOrBig = [&] { return deal.item ? BonusCardValue{Reward::ITEM, 0} : bigValue(); };

    const float x = Engine::Random::Unit();
    deal.item = datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
    // With a drop rate of 0.3, a draw of 0.2 gives the tapped card the item and a draw of 0.7 goes
    // on to the coin draw below.
    if (x <= ui.bonusCardItemDropRate)
    {
        deal.cards[r] = itemOrBig();
        // Pick is 0 or 1, and 1 - pick is the other one, so both remaining cards are filled
        // whichever way it falls. With others {0, 2} and pick 1, card 2 gets the big amount and
        // card 0 the small one.
        const auto pick = static_cast<std::size_t>(Engine::Random::Between(0, 2));
        deal.cards[others[pick]] = bigValue();
        deal.cards[others[1 - pick]] = smallValue();
        return deal;
    }
    // The tapped card gets coins here. One of the others gets the opposite size, and the last one
    // shows the item that was missed, or a big amount if there is none.
    const float y = Engine::Random::Unit();
    const bool bigFirst = y <= ui.bonusCardGemBestGemDropRate;
    deal.cards[r] = bigFirst ? bigValue() : smallValue();
    const auto pick = static_cast<std::size_t>(Engine::Random::Between(0, 2));
    deal.cards[others[pick]] = bigFirst ? smallValue() : bigValue();
    deal.cards[others[1 - pick]] = itemOrBig();
    return deal;
}

void BonusCardsPanel::OnCreate()
{
    // The authored values are captured before the base's creation hook, which puts the panel in its
    // hidden state (a banner of height 0) through ResetToHiddenValue.
    if (Engine::RectTransform* banner = m_bannerMaskRectTfm.Get())
    {
        m_maskSizeDelta = banner->size;
    }
    if (Engine::Image* modal = m_zoomModal.Get())
    {
        m_zoomModalColor = modal->color;
        // Only the alpha differs from the authored colour, so the modal's fades change its opacity
        // and not its tint.
        m_zoomModalClearColor = modal->color.WithAlpha(0.0f);
    }
    if (Engine::RectTransform* group = m_zoomBtnContainerRect.Get())
    {
        m_btnGroupPos = group->anchorOffset;
    }
    // From here on ResetToHiddenValue may use the captured values. Before this it stops early, as
    // it would write a banner width that was not read yet.
    m_captured = true;
    AUIPanel::OnCreate();
    m_subscriptions.Listen<&BonusCardsPanel::OnFirstChoiceRevealed>(BonusCard::onClickAndRevealAction(),
                                                                    this);
    m_subscriptions.Listen<&BonusCardsPanel::OnClickGetFreeRV>(BonusCard::onTryGetFreeRVAction(), this);
    m_subscriptions.Listen<&BonusCardsPanel::onCardZoomFinishedAction>(BonusCard::onCardZoomFinishedAction(),
                                                                       this);
    if (PushButton* button = m_getBtn.Get())
    {
        m_subscriptions.Listen<&BonusCardsPanel::OnClickGetBtn>(button->onClick, this);
    }
    if (PushButton* button = m_continueBtn.Get())
    {
        m_subscriptions.Listen<&BonusCardsPanel::OnClickContinueBtn>(button->onClick, this);
    }
    if (PushButton* button = m_autoEquipBtn.Get())
    {
        m_subscriptions.Listen<&BonusCardsPanel::OnClickAutoEquip>(button->onClick, this);
    }
}

// The reset clears the selected card, which is what allows a new first choice; m_leaving and the
// item of the last visit are cleared beside it. Clicks are let through last, once that state is
// fresh.
void BonusCardsPanel::OnEnable()
{
    AUIPanel::OnEnable();
    ResetToHiddenValue();
    m_leaving = false;
    m_currentItemReward = nullptr;
    StartRoutine(BobbingCR());
    SetCanClick(true);
}

void BonusCardsPanel::ResetToHiddenValue()
{
    AUIPanel::ResetToHiddenValue();
    if (!m_captured)
    {
        return;
    }
    m_bannerTween.Cancel();
    if (Engine::RectTransform* banner = m_bannerMaskRectTfm.Get())
    {
        banner->size = {m_maskSizeDelta.x, 0.0f};
    }
    m_textColorTween.Cancel();
    if (Engine::Text* text = m_continueBtnText.Get())
    {
        text->color = m_tempTextColor;
    }
    // This button's active flag also tells TakeAwayCR whether the other cards have been offered
    // yet, so it has to be off at the start of a visit.
    if (PushButton* button = m_continueBtn.Get())
    {
        button->sceneObject().SetActive(false);
    }
    m_zoomModalFadeTween.Cancel();
    if (Engine::Image* modal = m_zoomModal.Get())
    {
        modal->color = m_zoomModalClearColor;
        modal->sceneObject().SetActive(false);
    }
    m_zoomBtnFadeTween.Cancel();
    m_zoomBtnMoveTween.Cancel();
    if (Engine::CanvasGroup* group = m_zoomBtnCanvasGroup.Get())
    {
        group->alpha = 0.0f;
        group->sceneObject().SetActive(false);
    }
    m_currentCardSelected = nullptr;
}

// The cards start at 0.1, 0.25 and 0.4 seconds, which keeps their bobbing out of step. A missing
// card still uses up its 0.15 seconds.
Engine::Routine BonusCardsPanel::BobbingCR()
{
    co_await Engine::Seconds{0.1f};
    for (const Engine::Ref<BonusCard>& card : m_bonusCardArray)
    {
        if (BonusCard* live = card.Get())
        {
            live->SetLoopBounce(true);
        }
        co_await Engine::Seconds{0.15f};
    }
}

// The reset left the banner at height 0, so the panel opens by growing it to the authored height
// over 1.5 seconds.
Engine::Routine BonusCardsPanel::ShowPanelCR(float delay, bool /*instant*/)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    SetBannerHeight(m_maskSizeDelta.y, 1.5f);
}

// OnHideFinished comes after both waits; with no delay and instant set, it is reached without
// waiting.
Engine::Routine BonusCardsPanel::HidePanelCR(float delay, bool instant)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (!instant)
    {
        co_await Engine::Seconds{0.4f};
    }
    OnHideFinished();
}

void BonusCardsPanel::SetBannerHeight(float height, float seconds)
{
    if (Engine::RectTransform* banner = m_bannerMaskRectTfm.Get())
    {
        // The opening and the later growth drive the same size, so the earlier tween is stopped
        // before the new one starts.
        m_bannerTween.Cancel();
        m_bannerTween = TweenField(*banner, &Engine::RectTransform::size,
                                   Engine::Vector2{m_maskSizeDelta.x, height}, seconds)
                            .Ease(Engine::Easing::OutQuad);
    }
}

void BonusCardsPanel::OnFirstChoiceRevealed(int index)
{
    // One first choice a visit: a face-up card's own button can still be under a finger.
    if (m_currentCardSelected || m_leaving || index < 0 || index > 2)
    {
        return;
    }
    BonusCard* chosen = m_bonusCardArray[static_cast<std::size_t>(index)].Get();
    if (!chosen)
    {
        return;
    }
    // Clicks stay off through the reveal and the zoom; onCardZoomFinishedAction turns them back
    // on.
    SetCanClick(false);
    SetCardsValue(index);
    m_currentCardSelected = chosen;
    StartRoutine(RevealCR(chosen));
}

// Only prepares what the cards will show. The item is remembered in m_currentItemReward and is
// unlocked later, when the get button is tapped.
void BonusCardsPanel::SetCardsValue(int r)
{
    const BonusCardDeal deal = DealBonusCards(r, gameConfig().ui, gameData());
    m_currentItemReward = deal.item;
    for (std::size_t i = 0; i < m_bonusCardArray.size(); ++i)
    {
        BonusCard* card = m_bonusCardArray[i].Get();
        if (!card)
        {
            continue;
        }
        card->rewardType = deal.cards[i].rewardType;
        card->gemValue = deal.cards[i].gemValue;
        if (card->rewardType == Reward::ITEM && deal.item)
        {
            card->SetItemIcon(*deal.item);
        }
    }
}

// The chosen card bounces at once, the other two turn over at 0.15 and 0.3 seconds, and the zoom
// starts at 0.8. The chosen card is skipped without a wait, so the timing is the same whichever
// card was tapped.
Engine::Routine BonusCardsPanel::RevealCR(BonusCard* chosen)
{
    // The routine resumes after waits in which the card may be destroyed, so it goes on with a Ref
    // instead of the raw pointer.
    Engine::Ref<BonusCard> ref = chosen;
    chosen->QuickBounce();
    for (const Engine::Ref<BonusCard>& card : m_bonusCardArray)
    {
        if (card.Get() == ref.Get())
        {
            continue;
        }
        co_await Engine::Seconds{0.15f};
        if (BonusCard* other = card.Get())
        {
            other->SimpleFlipCard();
        }
    }
    co_await Engine::Seconds{0.5f};
    if (BonusCard* live = ref.Get())
    {
        ZoomOnCard(*live, true);
    }
}

// Starts the modal's fade, the flight and the card's zoom clip together. The next step comes from
// that clip's end, not from the flight tween. Flip is true for the first choice, whose front is
// not dressed yet, and false for cards that were already turned over.
void BonusCardsPanel::ZoomOnCard(BonusCard& card, bool flip)
{
    if (Engine::Image* modal = m_zoomModal.Get())
    {
        modal->sceneObject().SetActive(true);
        // A fade-out left from the previous card ends by switching the modal off, which would hide
        // it under this card.
        m_zoomModalFadeTween.Cancel();
        m_zoomModalFadeTween = TweenField(*modal, &Engine::Graphic::color, m_zoomModalColor, 0.5f);
    }
    Engine::RectTransform* body = card.m_cardTfm.Get();
    Engine::RectTransform* parent = m_zoomedCardParent.Get();
    if (body && parent)
    {
        // Re-parented where it lies on screen, so it flies from the table to the middle.
        const Engine::Vector2 onScreen = body->ScreenPosition();
        body->transform().SetParent(&parent->transform(), false);
        body->SetScreenPosition(onScreen);
        m_cardMoveTween.Cancel();
        m_cardMoveTween =
            TweenField(*body, &Engine::RectTransform::anchorOffset, Engine::Vector2::Zero(), 1.0f)
                .Ease(Engine::Easing::OutQuad);
    }
    if (flip)
    {
        card.FlipAndGetCard();
    }
    else
    {
        card.ZoomAlreadyFlippedCard();
    }
}

void BonusCardsPanel::ZoomOnOtherCard()
{
    if (BonusCard* card = m_currentCardSelected.Get())
    {
        SetCanClick(false);
        ZoomOnCard(*card, false);
    }
}

// The chosen card replaces the previous one in m_currentCardSelected, so the end of its zoom and
// the get button both refer to it.
void BonusCardsPanel::OnClickGetFreeRV(BonusCard* card)
{
    if (!CanClick() || m_leaving || !card || card->isClaimed)
    {
        return;
    }
    m_currentCardSelected = card;
    ZoomOnOtherCard();
}

void BonusCardsPanel::onCardZoomFinishedAction()
{
    BonusCard* card = m_currentCardSelected.Get();
    if (!card || m_leaving)
    {
        return;
    }
    SetCanClick(true);
    PlayRevealPS();
    // Only an item can be equipped, so coins hide the option. The tick goes back on for each
    // zoomed card, whatever was set before.
    if (PushButton* equip = m_autoEquipBtn.Get())
    {
        equip->sceneObject().SetActive(card->rewardType == Reward::ITEM);
    }
    if (Engine::SceneObject* tick = m_autoEquipTickGO.Get())
    {
        tick->SetActive(true);
    }
    if (Engine::CanvasGroup* group = m_zoomBtnCanvasGroup.Get())
    {
        // The group's fade-out from the last card ends by switching the group off, so it is
        // stopped before the group is shown again.
        m_zoomBtnFadeTween.Cancel();
        group->sceneObject().SetActive(true);
        group->alpha = 1.0f;
    }
    if (Engine::RectTransform* rect = m_zoomBtnContainerRect.Get())
    {
        m_zoomBtnMoveTween.Cancel();
        rect->anchorOffset = m_btnGroupPos + Engine::Vector2{0.0f, kBtnGroupRaise};
        m_zoomBtnMoveTween = TweenField(*rect, &Engine::RectTransform::anchorOffset, m_btnGroupPos, 0.4f)
                                 .Ease(Engine::Easing::OutQuad);
    }
}

// The tick object's own active flag is the only record of the choice. Without a tick object
// nothing is equipped.
bool BonusCardsPanel::AutoEquipTicked() const
{
    const Engine::SceneObject* tick = m_autoEquipTickGO.Get();
    return tick && tick->IsSelfActive();
}

void BonusCardsPanel::OnClickGetBtn()
{
    BonusCard* card = m_currentCardSelected.Get();
    if (!CanClick() || m_leaving || !card || card->isClaimed)
    {
        return;
    }
    // Stops a second tap from paying twice; isClaimed is not set until late in TakeAwayCR. The
    // reward is granted before the animation starts, so it does not depend on the routine
    // finishing.
    SetCanClick(false);
    if (card->rewardType == Reward::ITEM && m_currentItemReward)
    {
        GameDatas& datas = gameData();
        datas.UnlockContent(*m_currentItemReward);
        if (AutoEquipTicked())
        {
            datas.SetCurrentUnlockableContent(*m_currentItemReward);
        }
        ApplicationManager::SaveGameDatas();
    }
    else
    {
        // The cast is to an unsigned type, where -1 would become an enormous amount, so negative
        // values are raised to 0 first.
        ApplicationManager::AddSoftCurrency(static_cast<std::uint64_t>(std::max(card->gemValue, 0)));
    }
    StartRoutine(TakeAwayCR(card));
}

// Plays the taken card off the screen, then leaves, offers the others, or gives control back.
// Clicks stay off from the get button's tap until one of these is settled.
Engine::Routine BonusCardsPanel::TakeAwayCR(Engine::Ref<BonusCard> card)
{
    if (BonusCard* live = card.Get())
    {
        live->QuickBounce();
    }
    PlayGetPS();
    co_await Engine::Seconds{0.5f};

    if (Engine::Image* modal = m_zoomModal.Get())
    {
        m_zoomModalFadeTween.Cancel();
        m_zoomModalFadeTween = TweenField(*modal, &Engine::Graphic::color, m_zoomModalClearColor, 0.5f)
                                   .WhenDone([this] { DisableZoomModal(); });
    }
    if (Engine::CanvasGroup* group = m_zoomBtnCanvasGroup.Get())
    {
        m_zoomBtnFadeTween.Cancel();
        m_zoomBtnFadeTween = TweenField(*group, &Engine::CanvasGroup::alpha, 0.0f, 0.2f)
                                 .Ease(Engine::Easing::Linear)
                                 .WhenDone([this] { DisableZoomBtns(); });
    }
    if (BonusCard* live = card.Get())
    {
        if (Engine::RectTransform* body = live->m_cardTfm.Get())
        {
            m_cardMoveTween.Cancel();
            m_cardMoveTween = TweenField(*body, &Engine::RectTransform::anchorOffset,
                                         Engine::Vector2{body->anchorOffset.x, kFlyAwayY}, 0.6f)
                                  .Ease(Engine::Easing::InSine);
        }
    }
    // Shorter than the 0.6 second flight, so what follows begins while the card is still on its
    // way out.
    co_await Engine::Seconds{0.35f};

    // With ads off the other cards are not offered, and the visit ends after the first one.
    if (!gameConfig().application.enableAds)
    {
        Continue();
        co_return;
    }
    PushButton* continueBtn = m_continueBtn.Get();
    // Runs after the first taken card only, since the button stays active from then on. With two
    // cards left, their buttons appear 0.2 seconds apart and the continue button 0.6 seconds after
    // the first of them.
    if (continueBtn && !continueBtn->sceneObject().IsSelfActive())
    {
        SetBannerHeight(m_maskSizeDelta.y + kBannerGrowth, 0.4f);
        for (const Engine::Ref<BonusCard>& other : m_bonusCardArray)
        {
            if (other.Get() == card.Get())
            {
                continue;
            }
            if (BonusCard* live = other.Get())
            {
                live->ShowRVBtn();
            }
            co_await Engine::Seconds{0.2f};
        }
        co_await Engine::Seconds{0.2f};
        continueBtn->sceneObject().SetActive(true);
        if (Engine::Text* text = m_continueBtnText.Get())
        {
            text->color = m_tempTextColor;
            m_textColorTween.Cancel();
            // Fully opaque at the end: the way on must read clearly on its button.
            m_textColorTween =
                TweenField(*text, &Engine::Graphic::color, m_tempTextColor.WithAlpha(1.0f), 1.0f)
                    .Ease(Engine::Easing::Linear);
        }
    }
    if (BonusCard* live = card.Get())
    {
        live->isClaimed = true;
    }
    // Missing cards count as taken, so a gap in the array does not keep the panel open.
    const bool allTaken = std::all_of(m_bonusCardArray.begin(), m_bonusCardArray.end(),
                                      [](const Engine::Ref<BonusCard>& c) { return !c || c->isClaimed; });
    if (allTaken)
    {
        Continue();
    }
    else
    {
        SetCanClick(true);
    }
}

void BonusCardsPanel::PlayRevealPS()
{
    const BonusCard* card = m_currentCardSelected.Get();
    if (!card)
    {
        return;
    }
    // The reward's enum value picks the burst, so the array must keep the order item, small, big
    // that Build gives it. Clear comes before Play so that a burst used earlier in the visit
    // starts afresh.
    const auto index = static_cast<std::size_t>(card->rewardType);
    if (index < m_revealPSArray.size())
    {
        if (Engine::CanvasParticles* burst = m_revealPSArray[index].Get())
        {
            burst->Clear();
            burst->Play();
        }
    }
}

void BonusCardsPanel::PlayGetPS()
{
    if (Engine::CanvasParticles* burst = m_claimPS.Get())
    {
        burst->Clear();
        burst->Play();
    }
}

void BonusCardsPanel::DisableZoomBtns()
{
    if (Engine::CanvasGroup* group = m_zoomBtnCanvasGroup.Get())
    {
        group->sceneObject().SetActive(false);
    }
}

void BonusCardsPanel::DisableZoomModal()
{
    if (Engine::Image* modal = m_zoomModal.Get())
    {
        modal->sceneObject().SetActive(false);
    }
}

void BonusCardsPanel::OnClickContinueBtn()
{
    if (!CanClick())
    {
        return;
    }
    Continue();
}

// Reached from the continue button, from the last taken card, or after the first one when ads are
// off. m_leaving is set before anything else, so the level load is asked for once a visit, and the
// other handlers refuse to act from then on.
void BonusCardsPanel::Continue()
{
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    SetCanClick(false);
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    // The callback runs later, when the panel may be gone. The level is loaded in that case too,
    // so the game still moves on.
    Engine::Ref<BonusCardsPanel> self = this;
    ui->OpenPanelWithFade<MainPanel>(
        [self]
        {
            if (BonusCardsPanel* panel = self.Get())
            {
                panel->OnFadeInComplete();
            }
            else if (GameManager* game = GameManager::Instance())
            {
                game->SetTargetLevelAndLoadLevel();
            }
        });
}

void BonusCardsPanel::OnFadeInComplete()
{
    if (GameManager* game = GameManager::Instance())
    {
        game->SetTargetLevelAndLoadLevel();
    }
}

// The tick is read when the get button is tapped, so a change after that has no effect on the
// reward already taken.
void BonusCardsPanel::OnClickAutoEquip()
{
    if (Engine::SceneObject* tick = m_autoEquipTickGO.Get())
    {
        tick->SetActive(!tick->IsSelfActive());
    }
}

BonusCardsPanel* BonusCardsPanel::Build(const ScreenLayout& layout)
{
    auto* panel = layout.root()->Add<BonusCardsPanel>();
    panel->BindBlocker(layout);
    layout.Bind("m_bannerMaskRectTfm", panel->m_bannerMaskRectTfm);
    layout.Bind("m_zoomedCardParent", panel->m_zoomedCardParent);
    layout.Bind("m_zoomModal", panel->m_zoomModal);
    layout.Bind("m_revealPSArray/Item", panel->m_revealPSArray[0], Binding::Optional);
    layout.Bind("m_revealPSArray/Small", panel->m_revealPSArray[1], Binding::Optional);
    layout.Bind("m_revealPSArray/Big", panel->m_revealPSArray[2], Binding::Optional);
    layout.Bind("m_claimPS", panel->m_claimPS, Binding::Optional);
    // One element gives both the canvas group that is faded and the rect that is slid.
    layout.Bind("m_zoomBtnContainerRect", panel->m_zoomBtnCanvasGroup);
    layout.Bind("m_zoomBtnContainerRect", panel->m_zoomBtnContainerRect);
    layout.Bind("m_autoEquipBtn", panel->m_autoEquipBtn);
    layout.Bind("m_autoEquipTickGO", panel->m_autoEquipTickGO);
    layout.Bind("m_getBtn", panel->m_getBtn);
    layout.Bind("m_continueBtn", panel->m_continueBtn);
    layout.Bind("m_continueBtnText", panel->m_continueBtnText, Binding::Optional);
    for (int i = 0; i < static_cast<int>(panel->m_bonusCardArray.size()); ++i)
    {
        // The index given to the card is its position in the array, which is how
        // OnFirstChoiceRevealed finds the tapped card again.
        panel->m_bonusCardArray[static_cast<std::size_t>(i)] =
            BonusCard::Build(layout, "m_bonusCardArray/Card" + std::to_string(i), i);
    }
    return panel;
}

} // namespace Orvane
