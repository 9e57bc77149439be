/*
 * Shows one shop item, keeps its covers in step with the saved data and carries out taps on it.
 * SetButtonInfo copies the item and works out its type, claim type and index, and the later
 * methods rely on those. A tap equips an owned item, raises an event for the VIP offer, or records
 * ownership and starts the unlock routine. Equipping raises a shared event that makes each
 * listening button redraw its state. The routine blocks the shop's input while it runs, so it must
 * end either by itself or through FinishUnlock, which both give the input back.
 */
#include "game/screens/SkinBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/ui/ScreenLayouts.h"

namespace Orvane
{
namespace
{
/// SkinBtn's events, one set per runtime.
struct SkinBtnEvents
{
    Engine::Event<bool> SetCanClickAction;
    Engine::Event<> UpdateAllBtnAction;
    Engine::Event<> OnClickFxSkinBtn;
    Engine::Event<> OnClickVIPSkinBtn;
};
} // namespace

Engine::Event<bool>& SkinBtn::SetCanClickAction()
{
    // Looked up on each call and not kept in a static variable, so buttons of two runtimes never
    // hear each other's events.
    return Engine::Runtime::CurrentExtension<SkinBtnEvents>().SetCanClickAction;
}

Engine::Event<>& SkinBtn::UpdateAllBtnAction()
{
    return Engine::Runtime::CurrentExtension<SkinBtnEvents>().UpdateAllBtnAction;
}

Engine::Event<>& SkinBtn::OnClickFxSkinBtn()
{
    return Engine::Runtime::CurrentExtension<SkinBtnEvents>().OnClickFxSkinBtn;
}

Engine::Event<>& SkinBtn::OnClickVIPSkinBtn()
{
    return Engine::Runtime::CurrentExtension<SkinBtnEvents>().OnClickVIPSkinBtn;
}

void SkinBtn::OnCreate()
{
    // The button that loses its selector learns of it this way: the tapped button raises the
    // event, and each listener compares itself with the newly worn item.
    m_subscriptions.Listen<&SkinBtn::UpdateBtnStatus>(UpdateAllBtnAction(), this);
}

void SkinBtn::SetButtonInfo(const UnlockableContent& content, MainSceneUIManager* uiManager)
{
    m_UIManager = uiManager;
    m_content = content;
    if (ItemIconView* icon = m_icon.Get())
    {
        // The icon is given the address of the button's own copy and not of the parameter, which
        // may be gone after this call. The copy above must therefore come first.
        icon->Show(&m_content);
    }
    m_type = content.unlockableContentType;
    const GameAssets& assets = ApplicationManager::assets();
    const auto typeIndex = static_cast<std::size_t>(m_type);
    // A type beyond the end of the table keeps the default, ON_CHARACTER, and so is not treated as
    // an effect by OnClickBtn.
    if (typeIndex < assets.unlockableContentInfoArray.size())
    {
        m_instantiateType = assets.unlockableContentInfoArray[typeIndex].unlockableContentInstantiationType;
    }
    m_claimType = content.claimType;
    // Reads m_content and m_type's catalogue through the saved data, so it has to follow the copy
    // above. UpdateBtnStatus below needs the result.
    m_itemIndex = GetItemIndex();
    PushButton* button = m_pushBtn.Get();
    if (button != nullptr && m_claimType == ClaimType::RV && !ApplicationManager::datas().subscribed())
    {
        // Marked after the button was made and enabled: it reads and follows video availability itself.
        button->SetAdButton(true);
    }
    UpdateBtnStatus();
    // Guards against a second call: with two listeners, one tap would run OnClickBtn twice.
    if (button != nullptr && !m_subscribedToClick)
    {
        m_subscriptions.Listen<&SkinBtn::OnClickBtn>(button->onClick, this);
        m_subscribedToClick = true;
    }
}

bool SkinBtn::IsEquiped() const
{
    const GameDatas& datas = ApplicationManager::datas();
    const UnlockableContent* current = datas.GetCurrentUnlockableContent(m_type);
    // m_itemIndex is never negative, because GetItemIndex turns a missing item into 0. A worn item
    // that isn't in the catalogue, with a negative index, therefore matches no button.
    return current != nullptr && datas.GetContentIndex(*current) == m_itemIndex;
}

bool SkinBtn::IsUnlocked() const
{
    return ApplicationManager::datas().IsContentUnlocked(m_type, m_itemIndex, m_claimType);
}

int SkinBtn::GetItemIndex() const
{
    const int index = ApplicationManager::datas().GetContentIndex(m_content);
    return index < 0 ? 0 : index;
}

void SkinBtn::Show(const Engine::Ref<Engine::SceneObject>& object, bool visible)
{
    // Parts bound as optional may be absent from a layout, so a null reference is passed over.
    if (Engine::SceneObject* target = object.Get())
    {
        target->SetActive(visible);
    }
}

void SkinBtn::UpdateBtnStatus()
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    if (IsUnlocked())
    {
        Show(m_infoContainer, true);
        // All covers go off, not just the one for the claim type, because premium and VIP covers
        // may be lit in the layout and the locked branch doesn't touch them.
        for (const auto* cover : {&m_lockContainer, &m_rvCache, &m_trophyCache, &m_missionContainer,
                                  &m_premiumContainer, &m_VIPContainer})
        {
            Show(*cover, false);
        }
    }
    else
    {
        // The premium and VIP covers stay as authored.
        Show(m_infoContainer, false);
        Show(m_lockContainer, m_claimType == ClaimType::Shop);
        Show(m_rvCache, m_claimType == ClaimType::RV);
        Show(m_trophyCache, m_claimType == ClaimType::Tournament);
        Show(m_missionContainer, m_claimType == ClaimType::Mission);
    }
    // Runs for locked items as well, so a selector left on by an earlier state is always put
    // right.
    Show(m_selector, IsEquiped());
}

void SkinBtn::EquipItem(bool equip)
{
    if (equip)
    {
        ApplicationManager::datas().SetCurrentUnlockableContent(m_type, m_itemIndex);
        // Equipping only marks the data dirty: without a request it would reach the file at quit only.
        ApplicationManager::SaveGameDatas();
    }
    // Raised for false too, in which case nothing is worn or saved and the buttons only refresh.
    UpdateAllBtnAction().Raise();
}

bool SkinBtn::ShowsOwnedOrCover() const
{
    auto shown = [](const Engine::Ref<Engine::SceneObject>& object)
    { return object.Get() != nullptr && object->IsSelfActive(); };
    // The lock cover isn't in the list: an effect still locked behind coins raises no preview
    // event when tapped.
    return shown(m_infoContainer) || shown(m_rvCache) || shown(m_trophyCache);
}

void SkinBtn::OnClickBtn()
{
    // Comes before the equipped check, which returns early, so tapping an effect already worn
    // still asks for its preview.
    if (m_instantiateType == UnlockableContentInstantiationType::FX && ShowsOwnedOrCover())
    {
        OnClickFxSkinBtn().Raise();
    }
    if (IsEquiped())
    {
        return;
    }
    if (IsUnlocked())
    {
        EquipItem(true);
        return;
    }
    if (m_claimType == ClaimType::Premium || m_claimType == ClaimType::VIP)
    {
        if (!ApplicationManager::datas().subscribed())
        {
            OnClickVIPSkinBtn().Raise();
            return;
        }
        OnClickSubscriberItem();
        return;
    }
    // Locked items of the remaining claim types, such as Shop or Mission, fall through and the tap
    // does nothing.
    if (m_claimType == ClaimType::RV)
    {
        OnClickRV();
    }
}

void SkinBtn::OnClickRV()
{
    // The rewarded video grants at once: there is no advertisement to watch.
    SetCanClickAction().Raise(false);
    // Ownership is recorded and a save requested before the animation starts, so cutting the
    // animation short can't cost the player the item. The subscriber's path keeps the same order.
    ApplicationManager::datas().UnlockContent(m_type, m_itemIndex);
    ApplicationManager::SaveGameDatas();
    StartUnlock();
}

void SkinBtn::OnClickSubscriberItem()
{
    // The subscription is what pays for premium and VIP items: a subscriber claims one with a tap.
    SetCanClickAction().Raise(false);
    ApplicationManager::datas().UnlockContent(m_type, m_itemIndex);
    ApplicationManager::SaveGameDatas();
    StartUnlock();
}

Engine::Routine SkinBtn::UnlockCR()
{
    m_unlocking = true;
    m_unlockEquipped = false;
    // Raised here as well as in the click handlers, because the shop can start this routine
    // directly.
    SetCanClickAction().Raise(false);
    Show(m_unlockFx, true);
    co_await Engine::Seconds{0.7f};
    if (Engine::ParticleSystem* burst = m_unlockPS.Get())
    {
        burst->Play();
    }
    // Equips 0.7 s in, together with the burst, and the refresh it raises swaps the lock cover for
    // the owned look. The whole routine takes about 0.7 + 0.3 + 0.5 = 1.5 s plus one frame.
    EquipItem(true);
    m_unlockEquipped = true;
    co_await Engine::Seconds{0.3f};
    Engine::Tween::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 3, 0.3f);
    co_await Engine::Seconds{0.5f};
    Show(m_unlockFx, false);
    co_await Engine::NextFrame{};
    m_unlocking = false;
    SetCanClickAction().Raise(true);
}

void SkinBtn::FinishUnlock()
{
    if (!m_unlocking)
    {
        return;
    }
    // The unlock is the button's only routine.
    StopAllRoutines();
    m_unlocking = false;
    // Stopped 0.4 s in, the routine has not equipped the item yet and it is done here. Stopped at
    // 0.9 s it has, and equipping again would only repeat the save and the refresh.
    if (!m_unlockEquipped)
    {
        EquipItem(true);
    }
    Show(m_unlockFx, false);
    // The stop may fall in the middle of the punch, which would leave the button at an odd size.
    // The input must be given back below because the stopped routine never reaches its own last
    // line.
    transform().SetLocalScale(Engine::Vector3::One());
    SetCanClickAction().Raise(true);
}

SkinBtn* SkinBtn::Build(const ScreenLayout& layout)
{
    auto* button = layout.root()->Add<SkinBtn>();
    layout.Bind("SkinBtn", button->m_pushBtn);
    layout.Bind("SkinBtn", button->rectTransform);
    layout.Bind("m_icon", button->m_icon);
    layout.Bind("m_selector", button->m_selector);
    layout.Bind("m_infoContainer", button->m_infoContainer);
    layout.Bind("m_lockContainer", button->m_lockContainer);
    layout.Bind("m_rvCache", button->m_rvCache);
    layout.Bind("m_trophyCache", button->m_trophyCache, Binding::Optional);
    layout.Bind("m_missionContainer", button->m_missionContainer, Binding::Optional);
    layout.Bind("m_premiumContainer", button->m_premiumContainer, Binding::Optional);
    layout.Bind("m_VIPContainer", button->m_VIPContainer, Binding::Optional);
    layout.Bind("m_unlockFx", button->m_unlockFx, Binding::Optional);
    return button;
}

} // namespace Orvane
