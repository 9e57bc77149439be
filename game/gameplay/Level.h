#pragma once
// The root component of every level template: the level's virtual cameras, the coins and keys picked
// up during the level, and the hand-over of the view as the level starts, ends or is revived.

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/LevelScore.h"

#include <cstdint>
#include <optional>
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

    // --- Par, stars and payout ---
    /// The level's key in the saved stars: its file's name without folder or extension.
    std::string m_levelKey;
    /// The level's par in seconds of play (0: none, every win earns three stars).
    float m_parSeconds = 0.0f;
    /// Seconds of play so far: game time while the level is played (InGame or its finisher), so not on
    /// the menu, in the lose popup before a revive, or while the game is paused.
    float playSeconds() const { return m_playSeconds; }
    /// The win's score, set once by the game manager when the level is won; empty otherwise.
    const std::optional<LevelResult>& result() const { return m_result; }
    void SetResult(const LevelResult& result) { m_result = result; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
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
    float m_playSeconds = 0.0f;
    std::optional<LevelResult> m_result;

    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
