#pragma once
// The root component of every level template: the level's virtual cameras, the coins and keys picked
// up during the level, and the hand-over of the view as the level starts, ends or is revived.

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>

namespace Orvane
{

/// A level's finisher sequence; it has no content.
class Finisher : public Engine::Component
{
public:
    virtual void StartFinisher() {}
};

class Boat;
class CollectDummy;

class Level : public Engine::Component
{
public:
    /// The player's boat.
    Engine::Ref<Boat> mainBoat;
    /// The home boat's boat component.
    Engine::Ref<Boat> homeBoat;
    Engine::Ref<Engine::VirtualCamera> m_startVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_finisherVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelWonVirtualCamera;
    Engine::Ref<Engine::VirtualCamera> m_levelFailedVirtualCamera;
    Engine::Ref<Finisher> m_finisher;
    /// Coins picked up during this level.
    std::int32_t softCurrencyCollected = 0;
    /// Keys picked up during this level.
    std::int32_t keyCollected = 0;

    Engine::VirtualCamera* m_inGameVirtualCamera() const { return m_levelVirtualCamera.Get(); }
    Finisher* finisher() const { return m_finisher.Get(); }
    /// "LEVEL " followed by the saved count of won levels.
    std::string displayedName() const;

    virtual void OnSoftCurrencyCollected(int amount) { softCurrencyCollected += amount; }
    virtual void OnKeyCollected() { keyCollected += 1; }
    virtual void StartGame();
    virtual void OnRevive();
    virtual void StartFinisher();
    virtual void OnLevelEnd(bool isWin);
    /// Gives the play camera the game priority.
    void SetGameVirtualCamera();
    /// The home boat's icon at the screen edge, unless it is up already.
    void PutUpHomeIcon();
    /// Handler of the home boat's onBoatFull: the camera turns to it and the level is won.
    void OnBigBoardFull();
    /// Handler of the player's boat's onBoatFull: the camera stops tracking it and the level is lost.
    void OnMainBoatSink();

    // --- The loss as the player sees it ---
    /// Where the failed camera looks once the level is lost: the wreck at the water line; null before.
    Engine::Transform* wreckView() const { return m_wreckView.Get(); }
    /// Ends the blast's slow motion now: the game speed is back to 1.
    void EndLossSlowMotion();
    // Fever, the finisher and the level's progress.
    /// Fever is on: coins count more and the player's boat goes faster.
    bool feverActive() const { return m_feverActive; }
    /// What `amount` coins picked up now are worth: times the fever multiplier during fever.
    int FeverCoins(int amount) const;
    /// Survivors on the home boat (whoever brought them) over its capacity, 0..1.
    float deliveredProgress() const;
    /// Ends fever at once (the gameplay side; the gauge ends its own on the level's end).
    void EndFever();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Points the failed camera at the boat where it went down, held at the water line, so that the view
    /// stays above the water on the blast and the wreck rather than following the hull to the bottom.
    void FrameTheLoss();
    /// The blast in slow motion for a moment of real time, then back to normal speed.
    Engine::Routine LossSlowMotion();
    Engine::Ref<Engine::Transform> m_wreckView;
    Engine::RoutineHandle m_slowMotion;
    bool m_slowed = false;
    void OnSurvivorBoarded(CollectDummy* dummy);
    void OnHomeBoatLoaded(CollectDummy* dummy);
    void OnFeverStatusChange(bool active);
    /// Enters the finisher once the survivors aboard the player's boat and those on the home boat fill it.
    void CheckFinisher();
    bool m_feverActive = false;

    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
