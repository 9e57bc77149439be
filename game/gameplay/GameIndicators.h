#pragma once
// On-screen indicators that follow objects of the world on the canvas: a boat's load as "value / max"
// above the boat while it is on screen, or an icon at the screen edge pointing to an object off screen.
// Indicators come from a fixed pool under the manager and go back to it at the end of each level.

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "game/app/Singleton.h"

#include <string>
#include <vector>

namespace Engine
{
class Camera;
}

namespace Orvane
{

enum class IndicatorType : std::int32_t
{
    Icon = 0,
    Quantity = 1
};

/// One indicator, a canvas element of the pool.
class GameIndicator : public Engine::Component
{
public:
    /// The followed object; empty while free.
    Engine::Ref<Engine::Transform> m_targetTransform;
    /// The icon, the label (in the element's children) and the element's screen rectangle; looked up
    /// on the element when left empty.
    Engine::Ref<Engine::Image> m_image;
    Engine::Ref<Engine::Text> m_text;
    Engine::Ref<Engine::RectTransform> m_rectTransform;
    /// Screen offset in pixels added to the projected point.
    Engine::Vector2 m_offset = Engine::Vector2::Zero();
    /// True while faded out (or fading out).
    bool m_hidden = true;
    IndicatorType m_indicatorType = IndicatorType::Quantity;
    /// Colour of the value part of the quantity text.
    Engine::Color m_color = Engine::Color::White();
    /// Longest distance from the player's boat an icon's target is projected at, away from / along the
    /// element's forward axis (see LimitAroundBoat).
    float maxForwardDir = 20.0f;
    float maxBackwardDir = 50.0f;

    // ---- The look (IndicatorRig builds it; each part may be absent) --------------------------------
    /// The dark pill behind the counter's label; it follows the label's fades and fits its text.
    Engine::Ref<Engine::Image> m_pill;
    /// The tip beside the icon that points to the target off screen; it follows the icon's fades.
    Engine::Ref<Engine::Image> m_pointer;
    /// A counter that sits behind its target's heading instead of above it (see BehindPlacement), so
    /// that it never covers the water ahead of a moving boat's bow.
    bool m_placeBehind = false;
    /// The icon breathes (a gentle scale pulse) to say "go there now".
    bool m_pulsing = false;
    /// Distance behind the target (world units) the counter keeps clear of: the hull's stern.
    float m_behindClearance = 2.0f;

    /// Seconds of a fade in or out.
    static constexpr float kFadeSeconds = 0.3f;
    /// Canvas pixels between a counter's pill and the stern, and between an indicator and the HUD.
    static constexpr float kGapPixels = 18.0f;

    /// The followed object, or nullptr (never set, detached, or destroyed).
    Engine::Transform* targetTransform() const { return m_targetTransform.Get(); }

    /// Rewrites the quantity text: "<color=#RRGGBBAA>current</color> / max", the value in m_color.
    void UpdateValue(int currentValue, int maxValue);
    /// m_color for a quantity indicator, the image colour for an icon.
    Engine::Color GetColor() const;
    /// Tints the value (alpha follows the label; shown by the next UpdateValue) or the icon (alpha kept).
    void UpdateColor(const Engine::Color& color);
    /// Fades the text (quantity) or the image (icon) in over kFadeSeconds; nothing when already shown.
    void Show();
    /// Fades image and text out over kFadeSeconds; nothing when already hidden.
    void Hide();
    /// Back to the free state: no target, hidden, transparent, inactive.
    void Detach();

    /// Starts following `target` as an icon of `sprite` tinted `color` (fades in when off screen).
    void AttachIcon(Engine::Transform* target, Engine::Vector2 offset, const std::string& sprite,
                    const Engine::Color& color);
    /// Starts following `target` as a "current / max" counter (fades in when on screen).
    void AttachQuantity(Engine::Transform* target, Engine::Vector2 offset, int currentValue, int maxValue,
                        const Engine::Color& color);
    /// Places the element on screen (run after all other frame work, and right after attaching).
    void Place();
    /// Colours the icon's rim and pointer (the icon's disc keeps its own colour).
    void SetAccent(const Engine::Color& color);
    /// What the indicator covers on screen now: the counter's pill, or the icon with its pointer's
    /// reach; screen pixels.
    Engine::Rect CoveredScreenRect() const;
    /// The screen direction the pointer shows, unit length ((0, 0) while not pointing).
    Engine::Vector2 pointerDirection() const { return m_pointerDirection; }

    /// Where a counter of half size `halfSize` (screen pixels) goes so that it stays behind a target
    /// seen at `center`: `behind` is the current screen direction from the target to its stern,
    /// `sideNormal` the unit normal of the target's side line on screen pointing behind, and
    /// `sternDistance` how far (along that normal) the stern reaches. The counter's rectangle lies wholly
    /// beyond the stern by `gap`. `behind` is turned towards `sideNormal` when it leans more than 60°.
    static Engine::Vector2 BehindPlacement(Engine::Vector2 center, Engine::Vector2 behind,
                                           Engine::Vector2 sideNormal, float sternDistance,
                                           Engine::Vector2 halfSize, float gap);

    /// The point an icon projects: `target` pulled to at most `maxBackward` from `boat` when it lies
    /// ahead along `forwardAxis` (positive dot product), else to at most `maxForward`.
    static Engine::Vector3 LimitAroundBoat(const Engine::Vector3& target, const Engine::Vector3& boat,
                                           const Engine::Vector3& forwardAxis, float maxForward,
                                           float maxBackward);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void FindParts();
    /// The counter's spot behind the target's heading, or false when it cannot be worked out.
    bool PlaceBehind(const Engine::Camera& camera, const Engine::Transform& target,
                     Engine::Vector2& position);
    /// Turns the pointer towards `aim` (screen pixels) and pulses; hides it for a counter.
    void UpdatePointer(const Engine::Vector2& aim, bool aimBehindCamera);
    /// Back to the plain look: no placement behind, no pulse, white accent, unscaled.
    void ResetLook();
    /// Sizes the pill to the label's text.
    void FitPill();
    /// The pill and the pointer follow the label's and the icon's alphas.
    void SyncPartAlphas();
    Engine::Vector2 m_pointerDirection = Engine::Vector2::Zero();
    /// The smoothed screen direction a counter sits in, from its target; zero until first placed.
    Engine::Vector2 m_behindDirection = Engine::Vector2::Zero();
    /// What attaching an icon or a counter have in common: the target, the offset, the kind, hidden.
    void BeginAttach(Engine::Transform* target, Engine::Vector2 offset, IndicatorType type);
    void StopFades();
    void SetAlphas(float imageAlpha, float textAlpha);
    static Engine::TweenHandle Fade(Engine::Graphic* graphic, float alpha);
    Engine::TweenHandle m_imageFade;
    Engine::TweenHandle m_textFade;
};

/// The manager of the pool; one per main scene.
class GameIndicators : public Singleton<GameIndicators>
{
public:
    /// Free indicators (inactive elements under the manager), taken from the front.
    std::vector<Engine::Ref<GameIndicator>> m_indicatorsPool;
    /// Indicators in use, in order of creation.
    std::vector<Engine::Ref<GameIndicator>> m_activeIndicators;
    /// The inner screen rectangle in pixels, set by the manager's OnStart: inside it counters show, on
    /// its edge icons sit.
    Engine::Vector2 minPos = Engine::Vector2::Zero();
    Engine::Vector2 maxPos = Engine::Vector2::Zero();
    /// Margin of the inner rectangle on every side, as a share of the safe area's height.
    float heightDistancePercent = 0.05f;

    /// An icon indicator following `objectToFollow`; nullptr (and an error logged) when the pool is empty
    /// or there is no manager. The indicator belongs to the manager: keep it as a Ref.
    static GameIndicator* Create(Engine::Transform* objectToFollow, Engine::Vector2 offset,
                                 const std::string& image, const Engine::Color& color);
    /// A quantity indicator showing `currentValue` / `maxValue`; nullptr as above.
    static GameIndicator* Create(Engine::Transform* objectToFollow, Engine::Vector2 offset, int currentValue,
                                 int maxValue, const Engine::Color& color);
    /// Every active indicator back to the pool, detached.
    void ResetIndicators();
    /// One indicator back to the pool, detached; nothing when it is not in use (already returned, or
    /// null).
    void Release(GameIndicator* indicator);
    /// The pool does not grow.
    void IncreasePool(int /*quantity*/) {}
    /// Keeps every indicator out of `area` while it is shown (a HUD element); the list holds it weakly.
    void KeepClearOf(Engine::RectTransform* area);
    /// The screen rectangles of the HUD elements shown now, each grown by `margin` pixels.
    std::vector<Engine::Rect> KeepOutRects(float margin) const;
    /// The edge icons already placed this frame, each grown by `margin` pixels: an icon placed after
    /// them keeps clear of them, so that two targets in one direction do not stack their icons.
    std::vector<Engine::Rect> EdgeIconsPlaced(float margin) const;
    /// Records an edge icon's screen rectangle as placed this frame.
    void NoteEdgeIcon(const Engine::Rect& covered);
    /// The active indicator following `target` as `type`, or nullptr.
    GameIndicator* FindFollowing(const Engine::Transform* target, IndicatorType type) const;
    /// The point nearest `center` at which a rectangle of half size `halfSize` lies in none of `areas`
    /// and its centre stays in `bounds` (the rectangle's centres allowed); `center` itself when it is clear,
    /// or when no such point lies on an area's side.
    static Engine::Vector2 MoveClear(Engine::Vector2 center, Engine::Vector2 halfSize,
                                     const std::vector<Engine::Rect>& areas, const Engine::Rect& bounds);

protected:
    void OnCreate() override;
    void OnStart() override;
    /// Fits the inner rectangle again when the screen changed size (a resized window).
    void OnLateFrame() override;
    void OnDisable() override;

private:
    /// The edge icons placed in frame m_edgeIconsFrame.
    std::vector<Engine::Rect> m_edgeIcons;
    long long m_edgeIconsFrame = -1;
    void FitToScreen();
    Engine::Vector2 m_fittedScreen = Engine::Vector2::Zero(); ///< the screen size minPos/maxPos were made for
    std::vector<Engine::Ref<Engine::RectTransform>> m_keepClearOf;
    GameIndicator* AddIndicator();
};

} // namespace Orvane
