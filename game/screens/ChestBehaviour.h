#pragma once
// One chest of the chest room: dealt a reward (coins or a skin) while closed, opened by a tap that
// spends a key. Opening plays the chest's "open_coins" or "open_skin" clip: the lid flies open, the
// reward pops out of it and a burst of sparkles goes off (the clip's "PlayRewardBurst" event).
//
//   chest->Init(false, 150);          // an ordinary chest with 150 coins, closed and idling
//   chest->onClick.Add<&ChestRoomPanel::ChestBehaviourClicked>(room);
//   chest->Reveal();                  // the room does this when a key is spent on it

#include "engine/event/Subscriptions.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "game/screens/ItemIcons.h"
#include "game/ui/PushButton.h"

#include <cstdint>

namespace Orvane
{

struct UnlockableContent;

/// What a chest of the room holds.
enum class ChestRewardType : std::int32_t
{
    NONE = 0,
    ITEM = 1,
    SOFTCURRENCY = 2,
};

class ChestBehaviour : public Engine::Component
{
public:
    /// Raised with the chest when its button is clicked.
    Engine::Event<ChestBehaviour&> onClick;

    // Designer-set fields; the animator and the button are required.
    /// Plays "idle" and takes the triggers "open_coins" and "open_skin".
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<PushButton> m_button;
    /// The coin amount inside, and the element that carries it (shown for a coin chest only).
    Engine::Ref<Engine::Text> m_coinsText;
    Engine::Ref<Engine::SceneObject> m_coinsHolder;
    /// The skin's icon inside, and the element that carries it (shown for a skin chest only).
    Engine::Ref<ItemIconView> m_skinImage;
    Engine::Ref<Engine::SceneObject> m_skinHolder;
    /// Sparkles thrown out when the reward pops out.
    Engine::Ref<Engine::CanvasParticles> m_rewardPS;

    /// Deals coins into the chest: closed, clickable, idling from a random point of its idle loop.
    void Init(bool isBestReward, std::int32_t coinsAmount);
    /// Deals a skin into the chest (the item must outlive the deal: items live in the catalogue).
    void Init(bool isBestReward, const UnlockableContent& skin);
    /// Opens the chest: revealed, no longer clickable, and the opening clip of its reward plays.
    void Reveal();
    /// Makes the chest's button take clicks or not.
    void SetInteractable(bool interactable);

    ChestRewardType rewardType() const { return m_rewardType; }
    /// The skin of an ITEM chest, else nullptr.
    const UnlockableContent* skin() const { return m_skin; }
    /// The coins of a SOFTCURRENCY chest.
    std::int32_t coins() const { return m_coins; }
    bool isBestReward() const { return m_isBestReward; }
    bool isRevealed() const { return m_revealed; }
    /// True while the chest's button takes clicks.
    bool isInteractable() const;

protected:
    void OnCreate() override;

private:
    void OnButtonClicked();
    void OnRewardOut(const Engine::AnimationEventArgs& args);
    void ShowReward(bool coins);
    void StartIdle();

    ChestRewardType m_rewardType = ChestRewardType::NONE;
    bool m_revealed = false;
    bool m_isBestReward = false;
    const UnlockableContent* m_skin = nullptr;
    std::int32_t m_coins = 0;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
