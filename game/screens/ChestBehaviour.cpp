/*
 * Holds one dealt reward, either a coin amount or a pointer to a skin, and shows it as a closed,
 * idling chest or an opened one. Both Init overloads fill the reward fields, switch on the
 * matching holder and finish in StartIdle, so a chest can be dealt again after it was opened. A
 * click is just passed on through onClick; the listener decides whether to call Reveal, which
 * picks the clip from the reward type, so Init has to come first.
 */
#include "game/screens/ChestBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Random.h"
#include "game/data/UnlockableContent.h"

#include <string>

namespace Orvane
{

void ChestBehaviour::OnCreate()
{
    if (PushButton* button = m_button.Get())
    {
        m_subscriptions.Listen<&ChestBehaviour::OnButtonClicked>(button->onClick, this);
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->AddEventHandler<&ChestBehaviour::OnRewardOut>("PlayRewardBurst", this);
    }
}

void ChestBehaviour::Init(bool isBestReward, std::int32_t coinsAmount)
{
    m_coins = coinsAmount;
    // Each overload clears the other kind's field, so after a new deal skin() is null for coins
    // and coins() is 0 for a skin.
    m_skin = nullptr;
    m_rewardType = ChestRewardType::SOFTCURRENCY;
    if (ItemIconView* icon = m_skinImage.Get())
    {
        icon->Show(nullptr);
    }
    if (Engine::Text* text = m_coinsText.Get())
    {
        text->text = std::to_string(coinsAmount);
    }
    m_isBestReward = isBestReward;
    ShowReward(true);
    StartIdle();
}

void ChestBehaviour::Init(bool isBestReward, const UnlockableContent& skin)
{
    m_rewardType = ChestRewardType::ITEM;
    m_skin = &skin;
    m_coins = 0;
    if (ItemIconView* icon = m_skinImage.Get())
    {
        icon->Show(&skin);
    }
    m_isBestReward = isBestReward;
    ShowReward(false);
    StartIdle();
}

void ChestBehaviour::ShowReward(bool coins)
{
    if (Engine::SceneObject* holder = m_coinsHolder.Get())
    {
        holder->SetActive(coins);
    }
    if (Engine::SceneObject* holder = m_skinHolder.Get())
    {
        holder->SetActive(!coins);
    }
}

void ChestBehaviour::StartIdle()
{
    SetInteractable(true);
    m_revealed = false;
    if (Engine::CanvasParticles* burst = m_rewardPS.Get())
    {
        // A new deal may come while the last burst is still flying.
        burst->Clear();
    }
    // Each chest joins its idle loop at its own point, so the room does not bob in step.
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->JumpTo("idle", Engine::Random::Unit());
    }
}

void ChestBehaviour::Reveal()
{
    m_revealed = true;
    SetInteractable(false);
    if (Engine::Animator* animator = m_animator.Get())
    {
        // ITEM takes the skin clip; any other type, NONE included, takes the coin clip.
        animator->Trigger(m_rewardType == ChestRewardType::ITEM ? "open_skin" : "open_coins");
    }
}

void ChestBehaviour::SetInteractable(bool interactable)
{
    if (PushButton* button = m_button.Get())
    {
        button->SetIsInteractable(interactable);
    }
}

bool ChestBehaviour::isInteractable() const
{
    const PushButton* button = m_button.Get();
    return button && button->isInteractable();
}

void ChestBehaviour::OnButtonClicked()
{
    onClick.Raise(*this);
}

void ChestBehaviour::OnRewardOut(const Engine::AnimationEventArgs& /*args*/)
{
    if (Engine::CanvasParticles* burst = m_rewardPS.Get())
    {
        burst->Play();
    }
}

} // namespace Orvane
