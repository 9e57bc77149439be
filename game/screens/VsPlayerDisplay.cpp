/*
 * Shows a player against a made-up rival in two widgets: name plates that slide in and a gauge
 * that shifts with the score. Both build on a shared base that keeps names, ranks, scores and
 * effects in parallel arrays, where index 0 is the player and 1 the rival. Binding fills those
 * arrays from the scene and must come before Init, which resets texts and tweens; UpdateValues
 * then changes one side at a time. Missing scene elements leave null entries, which the later
 * steps skip. Each running tween has a stored handle, cancelled before a reset and on destruction.
 */
#include "game/screens/VsPlayerDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "game/screens/NicknameGenerator.h"

#include <algorithm>
#include <cctype>

namespace Orvane
{
namespace
{
// The names of the plates in the scene, and their order sets the index used everywhere: 0 is the
// player, 1 the rival.
constexpr const char* kSides[2] = {"Player", "Rival"};

// Emptying the handle as well leaves the slot as if no tween had ever been started, so it can be
// killed again or reused.
void Kill(Engine::TweenHandle& tween)
{
    tween.Cancel();
    tween = {};
}

// Gives null both when the child is absent and when it lacks the component, so callers need a
// single test.
template <class T> T* Child(Engine::SceneObject& plate, const char* name)
{
    Engine::Transform* child = plate.transform().FindChild(name);
    return child ? child->sceneObject().Find<T>() : nullptr;
}

void SetText(const std::vector<Engine::Ref<Engine::Text>>& texts, std::size_t index, const std::string& text)
{
    if (index < texts.size())
    {
        if (Engine::Text* label = texts[index].Get())
        {
            label->text = text;
        }
    }
}

std::string ShownText(const std::vector<Engine::Ref<Engine::Text>>& texts, int index)
{
    // A negative index turns into a huge unsigned number here, fails the size test and yields an
    // empty text, just like one past the end.
    const auto at = static_cast<std::size_t>(index);
    const Engine::Text* label = at < texts.size() ? texts[at].Get() : nullptr;
    return label ? label->text : std::string();
}

// The tween may outlive a single frame's certainty about the rect, so it holds a testable
// reference and is also bound to the rect.
Engine::TweenHandle MoveAnchoredX(Engine::RectTransform& rect, float x, float seconds)
{
    Engine::Ref<Engine::RectTransform> ref = &rect;
    return Engine::Tween::To([ref] { return ref ? ref->anchorOffset.x : 0.0f; },
                             [ref](float value)
                             {
                                 if (ref)
                                 {
                                     ref->anchorOffset.x = value;
                                 }
                             },
                             x, seconds)
        .BindTo(rect);
}
} // namespace

std::string VsRival::PlayerRankText(int levelProgression)
{
    // Progression counts from 0 and ranks from 1: progression 4 gives "Rank 5", and a negative
    // progression counts as 0 and gives "Rank 1".
    return "Rank " + std::to_string(std::max(0, levelProgression) + 1);
}

int VsRival::RivalRank(int levelProgression, int roll)
{
    // The lower limit keeps early rivals at a valid rank: progression 0 with a roll of -2 gives 1,
    // not -2. At progression 10 the rolls span ranks 8 to 14, three either side of the player's
    // shown 11.
    return std::max(1, levelProgression + roll);
}

VsRival VsRival::Draw(int levelProgression)
{
    VsRival rival;
    rival.playerProgression = levelProgression;
    rival.name = NicknameGenerator::Current().GetRandomNickname();
    // Works byte by byte. The unsigned char parameter is needed because toupper is undefined for
    // negative values, which a plain char above 127 can have.
    std::transform(rival.name.begin(), rival.name.end(), rival.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // -2..4 inclusive: the draw's upper bound is exclusive.
    rival.rank = RivalRank(levelProgression, Engine::Random::Between(-2, 5));
    return rival;
}

// ---------------------------------------------------------------------------------------------------
// Both widgets

void AVsPlayerDisplay::Init(const std::string& p_playerName)
{
    // Draws a rival of its own at progression 0, so the player shows "Rank 1" and the rival 1 to
    // 4. To show the same opponent in several widgets, draw once and pass that VsRival to each.
    Init(p_playerName, VsRival::Draw(0));
}

void AVsPlayerDisplay::Init(const std::string& p_playerName, const VsRival& p_rival)
{
    for (std::size_t i = 0; i < 2; ++i)
    {
        SetText(m_scoreTextArray, i, "0");
        // Effects left from an earlier match would otherwise go on playing over the fresh values.
        Kill(m_scoreBounceTweenerArray[i]);
        Kill(m_gradientFXArray[i]);
    }
    SetText(m_playerNameTextArray, 0, p_playerName);
    SetText(m_playerNameTextArray, 1, p_rival.name);
    m_scores = {0, 0};
    SetText(m_playerRankTextArray, 0, VsRival::PlayerRankText(p_rival.playerProgression));
    SetText(m_playerRankTextArray, 1, "Rank " + std::to_string(p_rival.rank));
}

void AVsPlayerDisplay::UpdateValues(int p_index, int p_score)
{
    // Rejected before the cast, as the fixed two-entry arrays below are indexed without a further
    // test.
    if (p_index < 0 || p_index > 1)
    {
        return;
    }
    const auto i = static_cast<std::size_t>(p_index);
    m_scores[i] = p_score;
    SetText(m_scoreTextArray, i, std::to_string(p_score));
    Kill(m_scoreBounceTweenerArray[i]);
    if (i < m_scoreTextArray.size())
    {
        if (Engine::Text* text = m_scoreTextArray[i].Get())
        {
            // Killing a punch halfway can leave the text enlarged. Starting again from scale 1
            // keeps quick successive scores from growing it step by step.
            text->transform().SetLocalScale(Engine::Vector3::One());
            m_scoreBounceTweenerArray[i] =
                Engine::Tween::PunchScale(text->transform(), {0.3f, 0.3f, 0.3f}, 0.5f, 3, 0.3f);
        }
    }
    if (i < m_scoreBurstPSArray.size())
    {
        if (Engine::CanvasParticles* burst = m_scoreBurstPSArray[i].Get())
        {
            burst->Play();
        }
    }
    Kill(m_gradientFXArray[i]);
    if (i < m_gradientFXRctTfmArray.size() && i < m_gradientFXPosArray.size())
    {
        if (Engine::RectTransform* sweep = m_gradientFXRctTfmArray[i].Get())
        {
            // x holds the start of the sweep and y its end, so each score sends the light across
            // from the beginning, even if the last pass was cut short.
            sweep->anchorOffset.x = m_gradientFXPosArray[i].x;
            m_gradientFXArray[i] =
                MoveAnchoredX(*sweep, m_gradientFXPosArray[i].y, 0.6f).Ease(Engine::Easing::Linear);
        }
    }
}

std::string AVsPlayerDisplay::shownName(int index) const
{
    return ShownText(m_playerNameTextArray, index);
}

std::string AVsPlayerDisplay::shownRank(int index) const
{
    return ShownText(m_playerRankTextArray, index);
}

void AVsPlayerDisplay::BindSides(Engine::SceneObject& root)
{
    // Every array gets one entry per side, null if need be, so the indices stay aligned when
    // something is missing. Call it once: a second call would append entries that the indices 0
    // and 1 never reach.
    for (const char* side : kSides)
    {
        Engine::Transform* found = root.transform().FindChild(side);
        Engine::SceneObject* plate = found ? &found->sceneObject() : nullptr;
        m_playerNameTextArray.emplace_back(plate ? Child<Engine::Text>(*plate, "Name") : nullptr);
        m_playerRankTextArray.emplace_back(plate ? Child<Engine::Text>(*plate, "Rank") : nullptr);
        m_scoreTextArray.emplace_back(plate ? Child<Engine::Text>(*plate, "Score/Value") : nullptr);
        m_scoreBurstPSArray.emplace_back(plate ? Child<Engine::CanvasParticles>(*plate, "Score/Burst")
                                               : nullptr);
        Engine::RectTransform* sweep = plate ? Child<Engine::RectTransform>(*plate, "Sweep") : nullptr;
        m_gradientFXRctTfmArray.emplace_back(sweep);
        const Engine::RectTransform* rect = plate ? plate->Find<Engine::RectTransform>() : nullptr;
        // Falls back to 300 without a rect. The light then runs from -126 to 126, which is half
        // the width less a margin of 24 at each end.
        const float width = rect ? rect->size.x : 300.0f;
        // The light crosses the plate from edge to edge, inside it.
        m_gradientFXPosArray.emplace_back(-width * 0.5f + 24.0f, width * 0.5f - 24.0f);
        // Parks the light at its starting edge until the first score.
        if (sweep)
        {
            sweep->anchorOffset.x = -width * 0.5f + 24.0f;
        }
    }
}

void AVsPlayerDisplay::OnDestroy()
{
    for (std::size_t i = 0; i < 2; ++i)
    {
        Kill(m_scoreBounceTweenerArray[i]);
        Kill(m_gradientFXArray[i]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Name plates

void VsPlayerInfo::Init(const std::string& p_playerName, const VsRival& p_rival)
{
    for (std::size_t i = 0; i < m_playerInfoRectTfmArray.size() && i < m_playerInfoPosArray.size(); ++i)
    {
        // A slide still running would pull the plate away from the start position set next. The
        // mask keeps the tween index at 0 or 1.
        Kill(m_playerInfoMoveTweenArray[i & 1]);
        if (Engine::RectTransform* plate = m_playerInfoRectTfmArray[i].Get())
        {
            plate->anchorOffset.x = m_playerInfoPosArray[i].x;
        }
    }
    // The texts are filled in while the plates stand at their start positions, before the slide
    // begins.
    AVsPlayerDisplay::Init(p_playerName, p_rival);
    if (IsLive())
    {
        StartRoutine(SlideIn());
    }
}

Engine::Routine VsPlayerInfo::SlideIn()
{
    // The plates wait 0.3 seconds and then move for 0.6, so both are at rest about 0.9 seconds
    // after Init.
    co_await Engine::Seconds{0.3f};
    for (std::size_t i = 0; i < m_playerInfoRectTfmArray.size() && i < m_playerInfoPosArray.size(); ++i)
    {
        if (Engine::RectTransform* plate = m_playerInfoRectTfmArray[i].Get())
        {
            m_playerInfoMoveTweenArray[i & 1] =
                MoveAnchoredX(*plate, m_playerInfoPosArray[i].y, 0.6f).Ease(Engine::Easing::OutQuad);
        }
    }
}

void VsPlayerInfo::Bind(Engine::SceneObject& root)
{
    BindSides(root);
    // Reads each plate's present position as its final one, so it must run before Init has moved
    // the plates away.
    for (int i = 0; i < 2; ++i)
    {
        Engine::Transform* found = root.transform().FindChild(kSides[i]);
        Engine::RectTransform* plate = found ? found->sceneObject().Find<Engine::RectTransform>() : nullptr;
        m_playerInfoRectTfmArray.emplace_back(plate);
        // Each plate waits off its own side of the screen.
        const float final = plate ? plate->anchorOffset.x : 0.0f;
        // x is the start and y the end: a player plate at -200 starts at -1000, a rival plate at
        // 200 starts at 1000.
        m_playerInfoPosArray.emplace_back(final + (i == 0 ? -800.0f : 800.0f), final);
    }
}

void VsPlayerInfo::OnDestroy()
{
    AVsPlayerDisplay::OnDestroy();
    for (Engine::TweenHandle& tween : m_playerInfoMoveTweenArray)
    {
        Kill(tween);
    }
}

// ---------------------------------------------------------------------------------------------------
// Tug-of-war gauge

void VsPlayerGauge::Init(const std::string& p_playerName, const VsRival& p_rival)
{
    // Must precede SetBarShare, or the old tween would overwrite the middle position on its next
    // step.
    Kill(m_gaugeTween);
    m_gaugeSizeDelta.x = 50.0f;
    SetBarShare(0.5f);
    AVsPlayerDisplay::Init(p_playerName, p_rival);
}

void VsPlayerGauge::UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue)
{
    AVsPlayerDisplay::UpdateValues(p_index, p_score);
    // Nothing delivered yet (or a nonsense total) keeps the bar in the middle.
    const float share = p_maxValue > 0.0f ? std::clamp(p_playerValue / p_maxValue, 0.0f, 1.0f) : 0.5f;
    // Kept as a percentage, while the bar uses the fraction: 30 of 120 gives a share of 0.25 and
    // stores 25. A value above the maximum is held at 1, a negative one at 0.
    m_gaugeSizeDelta.x = share * 100.0f;
    Kill(m_gaugeTween);
    if (Engine::RectTransform* bar = m_playerGaugeRctTfm.Get())
    {
        Engine::Ref<VsPlayerGauge> self = this;
        // The start is read from the bar itself, so a score that arrives during a move carries on
        // from the position shown instead of jumping.
        m_gaugeTween = Engine::Tween::To(
                           [self]
                           {
                               const Engine::RectTransform* shown =
                                   self ? self->m_playerGaugeRctTfm.Get() : nullptr;
                               return shown ? shown->anchorHigh.x : 0.5f;
                           },
                           [self](float value)
                           {
                               if (self)
                               {
                                   self->SetBarShare(value);
                               }
                           },
                           share, 1.0f)
                           .Ease(Engine::Easing::OutQuad)
                           .BindTo(*bar);
    }
}

// Anchors are fractions of the parent's width, so the share needs no conversion to units and holds
// at any track size.
void VsPlayerGauge::SetBarShare(float share)
{
    if (Engine::RectTransform* bar = m_playerGaugeRctTfm.Get())
    {
        bar->anchorLow.x = 0.0f;
        bar->anchorHigh.x = share;
        // The knot where the two colours meet rides on the bar's end.
        if (Engine::Transform* knot =
                bar->transform().parent() ? bar->transform().parent()->FindChild("Knot") : nullptr)
        {
            if (auto* rect = knot->sceneObject().Find<Engine::RectTransform>())
            {
                // Equal low and high anchors pin the knot to a single point. It is looked up under
                // the bar's parent, as it is a sibling of the bar.
                rect->anchorLow.x = share;
                rect->anchorHigh.x = share;
            }
        }
    }
}

void VsPlayerGauge::Bind(Engine::SceneObject& root)
{
    BindSides(root);
    // Without this element the gauge still shows names and scores; only the bar's moves are
    // skipped.
    Engine::Transform* bar = root.transform().FindChild("Track/Bar");
    m_playerGaugeRctTfm = bar ? bar->sceneObject().Find<Engine::RectTransform>() : nullptr;
}

void VsPlayerGauge::OnDestroy()
{
    // The base cancels only the score and light tweens, so the gauge's own has to be cancelled
    // here.
    AVsPlayerDisplay::OnDestroy();
    Kill(m_gaugeTween);
}

} // namespace Orvane
