/*
 * Offers either a skin or a coin gift, grants it on a claim, then closes. Init settles what is on
 * offer and which one of the three claim buttons is up, and GetRewards later grants from the state
 * Init left behind, so Init must come before any tap. Both outcomes turn clicks off before they
 * act, which keeps a showing to a single claim or decline, and ShowPopupCR turns them on again for
 * the next one. The lose-it button follows its own path: Init asks for it, and a popup that is not
 * active yet keeps a pending flag that OnEnable picks up.
 */
#include "game/screens/ItemUnlockPopup.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/screens/CurrencyCounter.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{
namespace
{
// A button the layout did not bind is skipped, so callers can switch optional buttons without
// testing them first.
void SetActive(const Engine::Ref<PushButton>& button, bool active)
{
    if (PushButton* target = button.Get())
    {
        target->sceneObject().SetActive(active);
    }
}

void Rename(const Engine::Ref<PushButton>& button, const std::string& name)
{
    if (PushButton* target = button.Get())
    {
        target->sceneObject().SetName(name);
    }
}
} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a ClaimType is added. COUNT and values outside the enum end up as "Shop", so the result is
// never null.
const char* ItemUnlockPopup::ClaimTypeName(ClaimType type)
{
    switch (type)
    {
    case ClaimType::Shop:
        return "Shop";
    case ClaimType::RV:
        return "RV";
    case ClaimType::Tournament:
        return "Tournament";
    case ClaimType::Mission:
        return "Mission";
    case ClaimType::Premium:
        return "Premium";
    case ClaimType::VIP:
        return "VIP";
    case ClaimType::COUNT:
        break;
    }
    return "Shop";
}

void ItemUnlockPopup::OnCreate()
{
    // Captured first: the base creation hides the popup, which clears the modal's alpha.
    if (Engine::Image* modal = m_modalImg.Get())
    {
        m_modalColor = modal->color;
    }
    AUIPopup::OnCreate();
    if (PushButton* button = m_autoEquipBtn.Get())
    {
        m_subscriptions.Listen<&ItemUnlockPopup::OnClickEquipBtn>(button->onClick, this);
    }
    if (PushButton* button = m_claimRVBtn.Get())
    {
        m_subscriptions.Listen<&ItemUnlockPopup::OnClickClaimBtn>(button->onClick, this);
    }
    // The plain and VIP claims share one handler, since both grant without further steps.
    for (const Engine::Ref<PushButton>* button : {&m_simpleClaimBtn, &m_claimVIPBtn})
    {
        if (PushButton* target = button->Get())
        {
            m_subscriptions.Listen<&ItemUnlockPopup::OnClickSimpleOrVIPClaimBtn>(target->onClick, this);
        }
    }
    if (PushButton* button = m_loseItBtn.Get())
    {
        // Through the slot, so a popup that declines differently is called.
        m_subscriptions.Listen<&ItemUnlockPopup::OnClickLoseBtnSlot>(button->onClick, this);
    }
    BuildButtonNames();
}

// Slot c belongs to the ClaimType whose numeric value is c. The RV type, for example, gets
// "ItemUnlockPopup_RVType_ClaimBtn_RV" for its video button. No name comes out empty, which is why
// Init can test the first one to learn whether this has run.
void ItemUnlockPopup::BuildButtonNames()
{
    for (std::size_t c = 0; c < kClaimTypeCount; ++c)
    {
        const std::string prefix = std::string("ItemUnlockPopup_") + ClaimTypeName(static_cast<ClaimType>(c));
        m_autoEquipBtnNames[c] = prefix + "Type_autoEquipBtn";
        m_claimBtnNames[c] = prefix + "Type_SimpleClaimBtn";
        m_claimRVBtnNames[c] = prefix + "Type_ClaimBtn_RV";
        m_claimVIPBtnNames[c] = prefix + "Type_ClaimBtn_VIP";
        m_loseItBtnNames[c] = prefix + "Type_NoThanksBtn";
    }
}

void ItemUnlockPopup::OnDestroy()
{
    // Stopped before the base tears the popup down, so that none of these tweens goes on writing
    // to parts that are going away.
    for (Engine::TweenHandle* tween : {&m_itemScaleTween, &m_modalTween, &m_containerTween})
    {
        tween->Cancel();
    }
    AUIPopup::OnDestroy();
}

// Each showing starts from the hidden pose with the lose-it button off. The button is hidden
// before a pending wait is started, because the reverse order could hide a button that a zero
// delay had just shown.
void ItemUnlockPopup::OnEnable()
{
    AUIPopup::OnEnable();
    ResetToHiddenValue();
    // Without the button the player could not change the tick, so it is left as it stands.
    if (m_autoEquipBtn)
    {
        SetAutoEquip(true);
    }
    SetActive(m_loseItBtn, false);
    // Init ran while the popup waited in the queue, before it could run anything of its own.
    if (m_loseItPending)
    {
        StartLoseItLater();
    }
}

// The pending flag and the listeners belong to one showing. A listener left in place would be
// called again for the next offer.
void ItemUnlockPopup::OnDisable()
{
    m_loseItPending = false;
    onClaim.Clear();
    onLose.Clear();
    AUIPopup::OnDisable();
}

// Stops an earlier wait first, so two never run side by side. While the object is inactive only
// the flag is set; OnEnable then calls this again, the flag drops and the routine starts.
void ItemUnlockPopup::StartLoseItLater()
{
    StopRoutine(m_loseItRoutine);
    m_loseItRoutine = {};
    m_loseItPending = !sceneObject().IsActive();
    if (!m_loseItPending)
    {
        m_loseItRoutine = StartRoutine(ShowLoseItLater());
    }
}

// The tick object is the only place the choice is kept. With no tick object the answer is false,
// so the item is unlocked but not equipped.
bool ItemUnlockPopup::AutoEquip() const
{
    const Engine::SceneObject* tick = m_tickAutoEquipGO.Get();
    return tick && tick->IsSelfActive();
}

void ItemUnlockPopup::SetAutoEquip(bool autoEquip)
{
    if (Engine::SceneObject* tick = m_tickAutoEquipGO.Get())
    {
        tick->SetActive(autoEquip);
    }
}

// May be called again for a new offer: the titles, icon, coin container and claim buttons are each
// switched both ways, so an earlier offer's choice does not linger.
void ItemUnlockPopup::Init(ClaimType popupType, const UnlockableContent* content, AUIManager* uiManager,
                           bool isOneTimeOffer, bool noRVClaim)
{
    m_uiManager = uiManager;
    m_claimType = popupType;
    // A popup that waits in the queue may never have been up yet: its names come from here too.
    if (m_claimBtnNames[0].empty())
    {
        BuildButtonNames();
    }
    if (Engine::SceneObject* title = m_classicTitleGO.Get())
    {
        title->SetActive(!isOneTimeOffer);
    }
    if (Engine::SceneObject* title = m_oneTimeOfferTitleGO.Get())
    {
        title->SetActive(isOneTimeOffer);
    }
    const GameConfig& config = ApplicationManager::config();
    GameDatas& datas = ApplicationManager::datas();
    // An item outside the catalogue cannot be unlocked: offer the coins instead of a dead claim.
    const int index = content ? datas.GetContentIndex(*content) : -1;
    const bool offersContent = index >= 0;
    if (ItemIconView* icon = m_icon.Get())
    {
        icon->sceneObject().SetActive(offersContent);
        icon->Show(offersContent ? content : nullptr);
    }
    if (Engine::SceneObject* coins = m_softCurrencyContainer.Get())
    {
        coins->SetActive(!offersContent);
    }
    if (offersContent)
    {
        // GetRewards unlocks by this index and type, so the content pointer is not needed once
        // Init returns.
        m_unlockableContentId = index;
        m_unlockItemType = content->unlockableContentType;
        if (Engine::Text* name = m_itemNameTxt.Get())
        {
            name->text = content->name;
        }
    }
    else
    {
        // GetRewards tells a coin gift by the active coin container, not by this -1.
        m_unlockableContentId = -1;
        if (CurrencyCounter* counter = m_softCounter.Get())
        {
            counter->SetCurrencyInstant(static_cast<float>(config.meta.dailySoftCurrencyGiftValue), "", true,
                                        "0");
        }
    }
    // The three claim buttons exclude one another: noRV picks the plain one, otherwise the
    // subscription decides between VIP and video. With ads on, noRVClaim false and a subscriber,
    // the plain claim is off, VIP on and video off.
    const bool noRV = noRVClaim || !config.application.enableAds;
    const bool subscribed = datas.subscribed();
    // A type outside the enum uses slot 0, so the name arrays are not read past their end.
    const auto c =
        static_cast<std::size_t>(popupType) < kClaimTypeCount ? static_cast<std::size_t>(popupType) : 0;
    SetActive(m_autoEquipBtn, offersContent);
    Rename(m_autoEquipBtn, m_autoEquipBtnNames[c]);
    SetActive(m_simpleClaimBtn, noRV);
    Rename(m_simpleClaimBtn, m_claimBtnNames[c]);
    SetActive(m_claimVIPBtn, subscribed && !noRV);
    Rename(m_claimVIPBtn, m_claimVIPBtnNames[c]);
    SetActive(m_claimRVBtn, !subscribed && !noRV);
    Rename(m_claimRVBtn, m_claimRVBtnNames[c]);
    // The daily gift plays no video: its claim shows a gift, not a camera.
    if (Engine::Text* icon = m_claimRVIcon.Get())
    {
        const Engine::Text* gift = m_simpleClaimIcon.Get();
        // The condition is the whole of "one-time offer and a gift picture exists". In any other
        // case the authored glyph goes back, which also undoes the swap made by an earlier
        // one-time offer.
        icon->text = isOneTimeOffer && gift ? gift->text : m_claimRVGlyph;
    }
    Rename(m_loseItBtn, m_loseItBtnNames[c]);
    // The previous offer's wait is dropped even when this offer needs none, or it would still
    // bring up the lose-it button beside a plain or VIP claim.
    StopRoutine(m_loseItRoutine);
    m_loseItRoutine = {};
    m_loseItPending = false;
    if (!subscribed && !noRV)
    {
        // Now when the popup is up, else when it comes out of the queue.
        StartLoseItLater();
    }
}

// Counts down frame by frame, not in one long wait, so that it can end early when the popup goes
// inactive. With 0.05 s to wait and frames of 0.02 s, left runs 0.03, 0.01, -0.01 and the button
// appears after three frames. A delay of zero or less shows it without waiting.
Engine::Routine ItemUnlockPopup::ShowLoseItLater()
{
    float left = ApplicationManager::config().ui.noThankBtnApparitionDelay;
    while (left > 0.0f && sceneObject().IsActive())
    {
        co_await Engine::NextFrame{};
        left -= Engine::Time::frameSeconds();
    }
    SetActive(m_loseItBtn, true);
}

// Only the tick changes here. GetRewards reads it at claim time, so the last state before the
// claim counts.
void ItemUnlockPopup::OnClickEquipBtn()
{
    SetAutoEquip(!AutoEquip());
}

void ItemUnlockPopup::OnClickClaimBtn()
{
    // GetRewards does not test CanClick itself, so this check is what stops a second tap from
    // granting twice.
    if (CanClick())
    {
        GetRewards();
    }
}

void ItemUnlockPopup::OnClickSimpleOrVIPClaimBtn()
{
    if (CanClick())
    {
        GetRewards();
    }
}

void ItemUnlockPopup::OnClickLoseBtn()
{
    // Once a claim has been taken the offer is decided: a late tap on lose-it neither cuts the claim's
    // moment short nor reports a decline.
    if (!CanClick())
    {
        return;
    }
    // Clicks go off before listeners run, and the event is raised before closing begins because
    // OnDisable clears onLose.
    SetCanClick(false);
    onLose.Raise();
    Close(0.0f, false);
}

// Coins and icon share one tween handle, as only one of them is on offer at a time. The scale goes
// back to one first, so a punch cut off half-way does not become the starting size of the next.
void ItemUnlockPopup::PunchScale(Engine::Transform& target)
{
    m_itemScaleTween.Cancel();
    target.SetLocalScale(Engine::Vector3::One());
    m_itemScaleTween = Engine::Tween::PunchScale(target, {0.15f, 0.15f, 0.15f}, 0.5f, 5, 0.5f);
}

// Expects Init to have run and the caller to have checked CanClick. The active coin container
// selects the gift path; otherwise the stored skin is unlocked.
void ItemUnlockPopup::GetRewards()
{
    SetCanClick(false);
    if (Engine::CanvasParticles* burst = m_claimPS.Get())
    {
        burst->Clear();
        burst->Play();
    }
    // The skin path keeps this one second; the coin path replaces it with a time from the config.
    float delay = 1.0f;
    const Engine::SceneObject* coins = m_softCurrencyContainer.Get();
    if (coins && coins->IsSelfActive())
    {
        const GameConfig& config = ApplicationManager::config();
        ApplicationManager::AddSoftCurrency(config.meta.dailySoftCurrencyGiftValue);
        PunchScale(m_softCurrencyContainer->transform());
        // Time for the currency bar to count the gift in before the popup goes.
        delay = config.ui.defaultCounterGainTimer;
    }
    else
    {
        GameDatas& datas = ApplicationManager::datas();
        // Unlocked before it is equipped, so the current item is one the player already owns.
        datas.UnlockContent(m_unlockItemType, m_unlockableContentId);
        if (AutoEquip())
        {
            datas.SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
        }
        onClaim.Raise();
        // Written at once: a phone that kills the game in the second after a claim must not lose it.
        ApplicationManager::SaveGameDatasNow();
        if (ItemIconView* icon = m_icon.Get())
        {
            PunchScale(icon->transform());
        }
    }
    Close(delay, false);
}

// Put together at each call so that showing, hiding and resetting work on the same members. It
// passes the authored colour from OnCreate, since the image's present colour may be the hidden
// one.
ModalDialogParts ItemUnlockPopup::Dialog()
{
    return {m_modalImg.Get(), m_modalColor, m_modalTween, m_mainContainerRectTfm.Get(), m_containerTween};
}

void ItemUnlockPopup::ResetToHiddenValue()
{
    Dialog().HideAtOnce();
    // Cancelled before the scales are reset, or a running punch would overwrite them. Both objects
    // are reset because either may have been punched last.
    m_itemScaleTween.Cancel();
    if (Engine::SceneObject* coins = m_softCurrencyContainer.Get())
    {
        coins->transform().SetLocalScale(Engine::Vector3::One());
    }
    if (ItemIconView* icon = m_icon.Get())
    {
        icon->transform().SetLocalScale(Engine::Vector3::One());
    }
}

// AnimateIn is not awaited, so clicks are accepted from the moment the dialog starts to appear.
// The instant flag is ignored.
Engine::Routine ItemUnlockPopup::ShowPopupCR(float delay, bool /*instant*/)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    Dialog().AnimateIn(m_showDuration, m_showCurve);
    if (Engine::CanvasParticles* burst = m_openPS.Get())
    {
        burst->Clear();
        burst->Play();
    }
    SetCanClick(true);
}

// Clicks are off before the delay, which also covers a close that did not come from a button. If
// the wait after AnimateOut were shorter than m_hideDuration, OnHideFinished would run while the
// dialog was still animating.
Engine::Routine ItemUnlockPopup::HidePopupCR(float delay, bool /*instant*/)
{
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    Dialog().AnimateOut(m_hideDuration);
    co_await m_hideDurationWFS;
    OnHideFinished();
}

ItemUnlockPopup* ItemUnlockPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<ItemUnlockPopup>();
    popup->BindBlocker(layout);
    layout.Bind("m_modalImg", popup->m_modalImg);
    layout.Bind("m_mainContainerRectTfm", popup->m_mainContainerRectTfm);
    layout.Bind("m_openPS", popup->m_openPS, Binding::Optional);
    layout.Bind("m_classicTitleGO", popup->m_classicTitleGO);
    layout.Bind("m_oneTimeOfferTitleGO", popup->m_oneTimeOfferTitleGO);
    layout.Bind("m_icon", popup->m_icon);
    layout.Bind("m_itemNameTxt", popup->m_itemNameTxt, Binding::Optional);
    layout.Bind("m_softCurrencyContainer", popup->m_softCurrencyContainer);
    layout.Bind("m_softCounter", popup->m_softCounter);
    layout.Bind("m_claimPS", popup->m_claimPS, Binding::Optional);
    layout.Bind("m_autoEquipBtn", popup->m_autoEquipBtn, Binding::Optional);
    layout.Bind("m_tickAutoEquipGO", popup->m_tickAutoEquipGO);
    layout.Bind("m_claimRVBtn", popup->m_claimRVBtn, Binding::Optional);
    layout.Bind("m_simpleClaimBtn", popup->m_simpleClaimBtn);
    layout.Bind("m_claimVIPBtn", popup->m_claimVIPBtn, Binding::Optional);
    layout.Bind("m_loseItBtn", popup->m_loseItBtn, Binding::Optional);
    // Each claim's picture is its child "Icon".
    const auto iconOf = [](const PushButton* button) -> Engine::Text*
    {
        Engine::Transform* icon = button ? button->sceneObject().transform().FindChild("Icon") : nullptr;
        return icon ? icon->sceneObject().Find<Engine::Text>() : nullptr;
    };
    popup->m_claimRVIcon = iconOf(popup->m_claimRVBtn.Get());
    popup->m_simpleClaimIcon = iconOf(popup->m_simpleClaimBtn.Get());
    if (const Engine::Text* icon = popup->m_claimRVIcon.Get())
    {
        // Taken here, before Init can replace the text with the gift picture.
        popup->m_claimRVGlyph = icon->text;
    }
    return popup;
}

} // namespace Orvane
