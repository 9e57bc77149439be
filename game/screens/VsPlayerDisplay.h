#pragma once
// The versus display of race levels: the player (index 0) against a generated rival (index 1). Two
// name plates with names, ranks and scores that slide in from the sides (VsPlayerInfo), and a
// tug-of-war gauge between the two colours that leans to whoever leads (VsPlayerGauge).
//
//   info->Init(playerName, VsRival::Draw(levelProgression));
//   info->UpdateValues(1, 3);               // the rival has 3
//   gauge->UpdateValues(0, 4, 4.0f, 7.0f);   // the player has 4 of the 7 delivered

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>
#include <vector>

namespace Orvane
{

/// The generated opponent of one race: its name and rank.
struct VsRival
{
    std::string name;
    int rank = 1;
    /// The player's saved progression, which the player's rank shows.
    int playerProgression = 0;

    /// "Rank " followed by the player's rank: the saved progression + 1.
    static std::string PlayerRankText(int levelProgression);
    /// The rival's rank around the player's: max(1, progression + roll), roll in -2..4.
    static int RivalRank(int levelProgression, int roll);
    /// A rival with a random nickname (upper case) and a random rank around the player's.
    static VsRival Draw(int levelProgression);
};

/// What both widgets share: names, ranks, scores, score bursts and light sweeps, two of each.
class AVsPlayerDisplay : public Engine::Component
{
public:
    std::vector<Engine::Ref<Engine::Text>> m_playerNameTextArray;
    std::vector<Engine::Ref<Engine::Text>> m_playerRankTextArray;
    std::vector<Engine::Ref<Engine::Text>> m_scoreTextArray;
    std::vector<Engine::Ref<Engine::CanvasParticles>> m_scoreBurstPSArray;
    std::vector<Engine::Ref<Engine::RectTransform>> m_gradientFXRctTfmArray;
    /// Per sweep: x = start anchored x, y = end anchored x.
    std::vector<Engine::Vector2> m_gradientFXPosArray;

    /// Shows a new race: both scores 0, the player's name and rank, the rival's.
    virtual void Init(const std::string& p_playerName, const VsRival& p_rival);
    /// Init with a rival drawn here.
    void Init(const std::string& p_playerName);
    /// Shows `p_score` for side `p_index` (0 the player, 1 the rival), with a bounce, a burst and a sweep.
    void UpdateValues(int p_index, int p_score);

    int score(int index) const { return m_scores[static_cast<std::size_t>(index & 1)]; }
    /// The names and ranks shown (state dump, tests).
    std::string shownName(int index) const;
    std::string shownRank(int index) const;

    /// Binds the arrays to the plates "Player" and "Rival" below `root`: each with "Name", "Rank",
    /// "Score", and optionally "Burst" (canvas particles) and "Sweep".
    void BindSides(Engine::SceneObject& root);

protected:
    void OnDestroy() override;

    std::array<int, 2> m_scores{0, 0};
    std::array<Engine::TweenHandle, 2> m_scoreBounceTweenerArray;
    std::array<Engine::TweenHandle, 2> m_gradientFXArray;
};

/// Two name plates that slide in from the sides.
class VsPlayerInfo : public AVsPlayerDisplay
{
public:
    std::vector<Engine::Ref<Engine::RectTransform>> m_playerInfoRectTfmArray;
    /// Per plate: x = start anchored x (off screen), y = final anchored x.
    std::vector<Engine::Vector2> m_playerInfoPosArray;

    using AVsPlayerDisplay::Init;
    void Init(const std::string& p_playerName, const VsRival& p_rival) override;
    /// Binds the sides and the plates; the plates' layout positions are their final ones.
    void Bind(Engine::SceneObject& root);

protected:
    void OnDestroy() override;

private:
    Engine::Routine SlideIn();
    std::array<Engine::TweenHandle, 2> m_playerInfoMoveTweenArray;
};

/// The tug-of-war bar: the player's colour fills from the left as far as the player's share.
class VsPlayerGauge : public AVsPlayerDisplay
{
public:
    /// The player's bar, anchored to the left of its track; its width is a percentage of the track.
    Engine::Ref<Engine::RectTransform> m_playerGaugeRctTfm;
    /// The bar's width in percent of the track (x); 50 at Init.
    Engine::Vector2 m_gaugeSizeDelta{50.0f, 0.0f};

    using AVsPlayerDisplay::Init;
    void Init(const std::string& p_playerName, const VsRival& p_rival) override;
    /// Shows the score and leans the bar to `p_playerValue / p_maxValue` of the track (half when
    /// nothing is delivered yet).
    void UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue);
    /// The share the bar is heading for, 0..1.
    float targetShare() const { return m_gaugeSizeDelta.x / 100.0f; }
    void Bind(Engine::SceneObject& root);

protected:
    void OnDestroy() override;

private:
    void SetBarShare(float share);
    Engine::TweenHandle m_gaugeTween;
};

} // namespace Orvane
