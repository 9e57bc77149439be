/*
 * Drives on-screen markers that follow world objects: icons held at the screen's edge while their
 * target is out of view, and quantity labels shown while it is in view. GameIndicators lends
 * elements from a pool: Create takes one and attaches it, Release or ResetIndicators detaches it
 * and puts it back. An attached element runs Place in its late frame, which projects the target,
 * picks Show or Hide, steers round HUD areas and icons already placed, then moves the element. The
 * image's and text's alphas are what fades drive; the pill, pointer and shadows take theirs from
 * them.
 */
#include "game/gameplay/GameIndicators.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Orvane
{

namespace
{
Engine::Color WithAlpha(const Engine::Color& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

/// Characters a label shows, its rich-text tags left out.
int VisibleCharacters(const std::string& text)
{
    // Used to estimate a label's width, so markup must not count: "<color=#FFFFFFFF>3</color> / 5"
    // gives 5, for "3 / 5" with its two spaces.
    int count = 0;
    bool inTag = false;
    for (const char c : text)
    {
        if (c == '<')
        {
            inTag = true;
        }
        else if (c == '>')
        {
            inTag = false;
        }
        else if (!inTag && (static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
        {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so a letter stored in several
            // bytes is counted once, at its first byte.
            ++count;
        }
    }
    return count;
}

/// How far the pointer's centre sits from the icon's, and how far its tip reaches, as shares of the
/// icon's half size.
constexpr float kPointerCenterShare = 0.8f;
// The reach is used to measure the space the icon needs: an icon 100 pixels wide has a half size
// of 50, so its tip is taken to lie 72.5 pixels from the centre.
constexpr float kPointerReachShare = 1.45f;
/// A breathing icon grows by this share at the top of each breath, one breath every kPulseSeconds.
constexpr float kPulseGrowth = 0.14f;
constexpr float kPulseSeconds = 0.9f;
/// How quickly a counter swings round its boat as the boat turns (the smoothing's factor, per second).
constexpr float kBehindSwingRate = 8.0f;
/// The counter stays within this angle of straight behind the boat: out of the bow's way.
constexpr float kMaxBehindDegrees = 60.0f;

// Drops the depth, so the result does not tell whether the point was in front of the camera; Place
// keeps the full projection for that test.
Engine::Vector2 Project(const Engine::Camera& camera, const Engine::Vector3& world)
{
    const Engine::Vector3 screen = camera.WorldToScreen(world);
    return {screen.x, screen.y};
}

/// The player's boat of the running level, or nullptr.
Boat* MainBoat()
{
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    return level ? level->mainBoat.Get() : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// GameIndicator

void GameIndicator::OnCreate()
{
    FindParts();
}

void GameIndicator::OnLateFrame()
{
    Place();
}

// Runs from both OnCreate and BeginAttach. Parts already found are kept, so a repeated call looks
// up just what is still missing.
void GameIndicator::FindParts()
{
    // Pool elements sit inactive until their first attach, so their creation hook has not run yet when
    // the attach needs the parts: look them up here too, inactive children included.
    if (!m_image)
    {
        m_image = Find<Engine::Image>();
    }
    if (!m_rectTransform)
    {
        m_rectTransform = Find<Engine::RectTransform>();
    }
    if (!m_text)
    {
        m_text = sceneObject().FindBelow<Engine::Text>(true);
    }
}

// Rebuilds the whole label: the current value is tinted through its own tag, while the slash and
// the maximum keep the text's base colour. For 3 of 5 it reads "3 / 5".
void GameIndicator::UpdateValue(int currentValue, int maxValue)
{
    if (Engine::Text* text = m_text.Get())
    {
        text->text = "<color=#" + Engine::Color::ToHex(m_color) + ">" + std::to_string(currentValue) +
                     "</color> / " + std::to_string(maxValue);
    }
}

// An icon's colour is read live from its image, so its alpha follows the running fade. A label
// reports m_color, the tint of its current value, and not the base colour of the text.
Engine::Color GameIndicator::GetColor() const
{
    if (m_indicatorType == IndicatorType::Icon)
    {
        if (const Engine::Image* image = m_image.Get())
        {
            return image->color;
        }
    }
    return m_color;
}

// A label's new tint is merely stored here; it reaches the screen when UpdateValue next rebuilds
// the string with its tag.
void GameIndicator::UpdateColor(const Engine::Color& color)
{
    if (m_indicatorType == IndicatorType::Quantity)
    {
        // The value's tag carries its own alpha, which would otherwise ignore the label's fades: the
        // boat re-tints every step, so the value keeps following the label's alpha.
        const Engine::Text* text = m_text.Get();
        m_color = WithAlpha(color, text ? text->color.a : color.a);
        return;
    }
    if (Engine::Image* image = m_image.Get())
    {
        // The image keeps its own alpha, so a re-tint in the middle of a fade neither makes the
        // icon jump to full strength nor cuts the fade short.
        image->color = WithAlpha(color, image->color.a);
    }
}

// The tween starts from whatever alpha the graphic has now, so a fade that reverses halfway
// carries on without a jump. A missing graphic gives an empty handle.
Engine::TweenHandle GameIndicator::Fade(Engine::Graphic* graphic, float alpha)
{
    if (graphic == nullptr)
    {
        return {};
    }
    // Safe to capture: the tween dies with its target and never calls these afterwards.
    return Engine::Tween::To([graphic] { return graphic->color.a; },
                             [graphic](float value) { graphic->color.a = value; }, alpha, kFadeSeconds)
        .BindTo(*graphic);
}

// Stops the tweens but leaves the alphas and m_hidden as they are; callers that need a known state
// set those themselves.
void GameIndicator::StopFades()
{
    m_imageFade.Cancel();
    m_textFade.Cancel();
}

void GameIndicator::SetAlphas(float imageAlpha, float textAlpha)
{
    if (Engine::Image* image = m_image.Get())
    {
        image->color.a = imageAlpha;
    }
    if (Engine::Text* text = m_text.Get())
    {
        text->color.a = textAlpha;
    }
}

// Place calls this in frame after frame while the indicator should be visible. The m_hidden test
// lets just the first call start a fade; without it the tween would restart each time and hardly
// progress.
void GameIndicator::Show()
{
    if (!m_hidden)
    {
        return;
    }
    StopFades();
    if (m_indicatorType == IndicatorType::Quantity)
    {
        m_textFade = Fade(m_text.Get(), 1.0f);
    }
    else
    {
        m_imageFade = Fade(m_image.Get(), 1.0f);
    }
    // The flag flips when the fade begins, not when it ends, so it tells which way the indicator
    // is heading rather than what can be seen.
    m_hidden = false;
}

void GameIndicator::Hide()
{
    if (m_hidden)
    {
        return;
    }
    StopFades();
    // Both graphics are faded whatever the type, whereas Show brings back just the one that the
    // type uses.
    m_imageFade = Fade(m_image.Get(), 0.0f);
    m_textFade = Fade(m_text.Get(), 0.0f);
    m_hidden = true;
}

// Returns the element to an invisible, inactive state without a target. GameIndicators calls it
// before putting the element back in the pool.
void GameIndicator::Detach()
{
    m_color = Engine::Color::White();
    m_offset = Engine::Vector2::Zero();
    m_hidden = true;
    m_targetTransform.Reset();
    sceneObject().SetActive(false);
    // The fades must stop before the alphas are zeroed, or a running tween would write its own
    // value over them. ResetLook comes last because it derives the alphas of the pill, pointer and
    // shadows from these zeros.
    StopFades();
    SetAlphas(0.0f, 0.0f);
    ResetLook();
}

// Clears the placement and pulse options as well as the accent, and runs at the start of each
// attach. Whoever wants a counter behind its boat or a breathing icon must therefore set that
// after attaching, not before.
void GameIndicator::ResetLook()
{
    // The next user of this element starts from the plain look.
    m_placeBehind = false;
    m_pulsing = false;
    // Zero marks the direction as not yet known, so PlaceBehind takes the boat's present direction
    // at once instead of swinging over from the previous user's.
    m_behindDirection = Engine::Vector2::Zero();
    m_pointerDirection = Engine::Vector2::Zero();
    SetAccent(Engine::Color::White());
    transform().SetLocalScale(Engine::Vector3::One());
    SyncPartAlphas();
}

// Shared first half of both attaches. It leaves the indicator marked hidden, so that the Show call
// in Place really starts a fade; the caller must then set the alphas to zero for that fade to
// begin from nothing.
void GameIndicator::BeginAttach(Engine::Transform* target, Engine::Vector2 offset, IndicatorType type)
{
    FindParts();
    ResetLook();
    m_color = Engine::Color::White();
    m_offset = offset;
    m_indicatorType = type;
    StopFades();
    m_hidden = true;
    m_targetTransform = target;
}

void GameIndicator::AttachIcon(Engine::Transform* target, Engine::Vector2 offset, const std::string& sprite,
                               const Engine::Color& color)
{
    BeginAttach(target, offset, IndicatorType::Icon);
    // The element may have been a label before, so the text is made invisible; Show fades in the
    // image alone for an icon.
    if (Engine::Text* text = m_text.Get())
    {
        text->color.a = 0.0f;
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->sprite = sprite;
        image->color = WithAlpha(color, 0.0f);
    }
    sceneObject().SetActive(true);
    // Placed at once, without waiting for the next late frame, so the element does not first
    // appear where its previous user left it.
    Place();
}

void GameIndicator::AttachQuantity(Engine::Transform* target, Engine::Vector2 offset, int currentValue,
                                   int maxValue, const Engine::Color& color)
{
    BeginAttach(target, offset, IndicatorType::Quantity);
    if (Engine::Image* image = m_image.Get())
    {
        image->color.a = 0.0f;
    }
    if (Engine::Text* text = m_text.Get())
    {
        // This is the base colour of the label. The value's tag starts white, from BeginAttach,
        // until UpdateColor and a later UpdateValue change it.
        text->color = WithAlpha(color, 0.0f);
    }
    UpdateValue(currentValue, maxValue);
    sceneObject().SetActive(true);
    Place();
}

// Pulls a far target in towards the boat along the straight line between them, keeping its
// direction. With a limit of 30, a target 50 units along x from the boat becomes the point 30
// units along x; one at 20 units is returned unchanged. Which of the two limits applies depends on
// the side of the boat, along forwardAxis, on which the target lies.
Engine::Vector3 GameIndicator::LimitAroundBoat(const Engine::Vector3& target, const Engine::Vector3& boat,
                                               const Engine::Vector3& forwardAxis, float maxForward,
                                               float maxBackward)
{
    const Engine::Vector3 offset = target - boat;
    const Engine::Vector3 direction = offset.Normalized();
    const float limit = Engine::Vector3::Dot(forwardAxis, direction) > 0.0f ? maxBackward : maxForward;
    if (offset.Length() > limit)
    {
        return boat + direction * limit;
    }
    return target;
}

// Works in screen space and puts a label's centre on the stern side of the boat's side line, far
// enough out for the whole rectangle to clear the stern. sideNormal must be a unit vector pointing
// to the stern's side. With a normal of (0, -1), a stern distance of 40, half size (50, 20) and a
// gap of 10, the label must stand 40 + 20 + 10 = 70 from the line, so straight behind gives centre
// + (0, -70).
Engine::Vector2 GameIndicator::BehindPlacement(Engine::Vector2 center, Engine::Vector2 behind,
                                               Engine::Vector2 sideNormal, float sternDistance,
                                               Engine::Vector2 halfSize, float gap)
{
    const float minCos = std::cos(kMaxBehindDegrees * Engine::Math::kRadiansPerDegree);
    Engine::Vector2 direction = behind.LengthSquared() > 1e-12f ? behind.Normalized() : sideNormal;
    const float along = Engine::Vector2::Dot(direction, sideNormal);
    // The cosine falls as the angle grows, so a value below cos 60° = 0.5 means more than 60
    // degrees away from the normal.
    if (along < minCos)
    {
        // Leaning towards the bow's side: turn it back to the edge of the allowed fan, on its own side.
        Engine::Vector2 tangent = direction - sideNormal * along;
        if (tangent.LengthSquared() < 1e-12f)
        {
            // The direction points exactly at the bow and has no sideways part to keep, so one of
            // the two sides is picked; normalising a zero tangent would give no usable direction.
            tangent = {-sideNormal.y, sideNormal.x};
        }
        const float sine = std::sqrt(1.0f - minCos * minCos);
        // Cosine 0.5 along the normal and sine 0.866 along the tangent make a unit vector right on
        // the fan's edge.
        direction = sideNormal * minCos + tangent.Normalized() * sine;
    }
    // The rectangle's reach towards the bow, along the side line's normal.
    const float support = halfSize.x * std::fabs(sideNormal.x) + halfSize.y * std::fabs(sideNormal.y);
    const float needed = std::fmax(sternDistance, 0.0f) + support + gap;
    // Dividing by the cosine keeps the distance from the side line the same however far the label
    // leans: the 70 above becomes 140 along the direction at 60 degrees. The fan holds the cosine
    // at 0.5 or more, so the division can at most double the distance.
    return center + direction * (needed / Engine::Vector2::Dot(direction, sideNormal));
}

// Finds where a label belongs behind its moving target and writes it to position. Returns false,
// leaving position untouched, when no heading can be seen; Place then falls back to the target's
// own projected point.
bool GameIndicator::PlaceBehind(const Engine::Camera& camera, const Engine::Transform& target,
                                Engine::Vector2& position)
{
    Engine::Vector3 forward = target.forward();
    // The heading is taken in the ground plane, so pitching does not shift the label. A target
    // pointing straight up or down has no heading left and ends here.
    forward.y = 0.0f;
    if (forward.LengthSquared() < 1e-8f)
    {
        return false;
    }
    forward = forward.Normalized();
    const Engine::Vector3 side{forward.z, 0.0f, -forward.x};
    const Engine::Vector3 at = target.position();
    const Engine::Vector2 center = Project(camera, at);
    const Engine::Vector2 stern = Project(camera, at - forward * m_behindClearance);
    // Ahead of the boat and behind it are the two sides of its side line as the camera sees it.
    const Engine::Vector2 line = Project(camera, at + side) - Project(camera, at - side);
    // The side line is seen end-on, or both points project to the same place, so it has no
    // direction from which to take a normal.
    if (line.LengthSquared() < 1e-8f)
    {
        return false;
    }
    Engine::Vector2 normal = Engine::Vector2{-line.y, line.x}.Normalized();
    // A line has two normals; the one on the stern's side is needed, since BehindPlacement
    // measures its distances and its fan from it. After the flip the stern distance passed to it
    // is not negative either.
    if (Engine::Vector2::Dot(normal, stern - center) < 0.0f)
    {
        normal = -normal;
    }
    const Engine::Vector2 behind = (stern - center).Normalized();
    if (m_behindDirection == Engine::Vector2::Zero())
    {
        m_behindDirection = behind;
    }
    else
    {
        // Saturate caps the step at the full way: a frame of 1/60 second covers about 13% of the
        // remaining turn, and one of 0.125 second or longer arrives at once.
        const float blend = Engine::Math::Saturate(kBehindSwingRate * Engine::Time::frameSeconds());
        const Engine::Vector2 mixed = m_behindDirection + (behind - m_behindDirection) * blend;
        // Blending two opposite directions halfway cancels to zero, which cannot be normalised, so
        // the label then jumps to the new direction.
        m_behindDirection = mixed.LengthSquared() > 1e-12f ? mixed.Normalized() : behind;
    }
    // The pill must be resized to the current text before it is measured, or the distance behind
    // the boat would be worked out from an outdated width.
    FitPill();
    const Engine::Rect pill = CoveredScreenRect();
    const float gap = kGapPixels * Engine::CanvasScale::factor();
    position = BehindPlacement(center, m_behindDirection, normal,
                               Engine::Vector2::Dot(stern - center, normal), pill.size() * 0.5f, gap);
    // The smoothed direction is kept inside the allowed fan too, so that it never swings through the bow.
    m_behindDirection = (position - center).Normalized();
    return true;
}

// Sizes the pill from the label's text, in the text's own units. It does nothing if the pill, the
// text or the pill's rectangle is missing.
void GameIndicator::FitPill()
{
    Engine::Image* pill = m_pill.Get();
    const Engine::Text* text = m_text.Get();
    if (pill == nullptr || text == nullptr)
    {
        return;
    }
    Engine::RectTransform* rect = pill->Find<Engine::RectTransform>();
    if (rect == nullptr)
    {
        return;
    }
    const float laidOut = text->LaidOutWidth();
    // Before the label is first drawn (and without a renderer) a digit's width is a fair guess.
    const float textWidth = laidOut >= 0.0f
                                ? laidOut
                                : 0.56f * text->fontSize * static_cast<float>(VisibleCharacters(text->text));
    const float padding = 0.9f * text->fontSize;
    // For font size 20 and "3 / 5" not yet laid out, the text is guessed at 0.56 * 20 * 5 = 56
    // wide, so the pill becomes 74 by 30. The minimum width, 32 here, keeps a very short label
    // from shrinking the pill to a sliver.
    rect->size = {std::fmax(textWidth + padding, 1.6f * text->fontSize), 1.5f * text->fontSize};
}

void GameIndicator::SetAccent(const Engine::Color& color)
{
    if (Engine::Image* pointer = m_pointer.Get())
    {
        // The pointer keeps its alpha, which SyncPartAlphas copies from the icon; taking the
        // accent's would make the pointer flash out of step with a fade.
        pointer->color = WithAlpha(color, pointer->color.a);
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->outlineColor = WithAlpha(color, 1.0f);
    }
}

// The screen area that placement must keep free: the pill for a label, since it is what shows, or
// the icon with its pointer. A label without a pill falls back to the element's own rectangle, and
// without that the result is empty.
Engine::Rect GameIndicator::CoveredScreenRect() const
{
    if (m_indicatorType == IndicatorType::Quantity)
    {
        if (const Engine::Image* pill = m_pill.Get())
        {
            if (const auto* rect = pill->Find<Engine::RectTransform>())
            {
                return rect->ScreenRect();
            }
        }
    }
    const Engine::RectTransform* rect = m_rectTransform.Get();
    if (rect == nullptr)
    {
        return {};
    }
    Engine::Rect covered = rect->ScreenRect();
    if (m_indicatorType == IndicatorType::Icon && m_pointerDirection != Engine::Vector2::Zero())
    {
        // The icon's square grown towards the pointer's tip.
        const Engine::Vector2 tip =
            covered.center() + m_pointerDirection * (covered.width * 0.5f * kPointerReachShare);
        // Growing towards the tip makes the rectangle lopsided: with the pointer to the right, an
        // icon 100 pixels wide covers from -50 to 72.5 about its centre. The middle of the covered
        // area is then not the icon's position, which Place allows for.
        covered = Engine::Rect::FromEdges(std::fmin(covered.xMin(), tip.x), std::fmin(covered.yMin(), tip.y),
                                          std::fmax(covered.xMax(), tip.x), std::fmax(covered.yMax(), tip.y));
    }
    return covered;
}

// Aims the pointer from where the element stands now to aim, in screen coordinates, and sets the
// breathing scale. It must run again after the element is moved, because the direction depends on
// its position.
void GameIndicator::UpdatePointer(const Engine::Vector2& aim, bool aimBehindCamera)
{
    Engine::Image* pointer = m_pointer.Get();
    const Engine::RectTransform* rect = m_rectTransform.Get();
    m_pointerDirection = Engine::Vector2::Zero();
    if (m_indicatorType == IndicatorType::Icon && rect != nullptr)
    {
        Engine::Vector2 toward = aim - rect->ScreenPosition();
        if (aimBehindCamera)
        {
            toward = -toward; // the projection mirrors points behind the camera
        }
        // With the icon right on top of its aim there is no direction to show; m_pointerDirection
        // stays zero, which also switches the pointer's object off below.
        if (toward.LengthSquared() > 1e-6f)
        {
            m_pointerDirection = toward.Normalized();
        }
    }
    if (pointer != nullptr)
    {
        auto* pointerRect = pointer->Find<Engine::RectTransform>();
        const float radius = rect ? rect->size.x * 0.5f : 0.0f;
        pointer->sceneObject().SetActive(m_pointerDirection != Engine::Vector2::Zero());
        if (pointerRect != nullptr && m_pointerDirection != Engine::Vector2::Zero())
        {
            pointerRect->anchorOffset = m_pointerDirection * (radius * kPointerCenterShare);
            // A square turned so that one corner points along the direction.
            const float degrees =
                std::atan2(m_pointerDirection.y, m_pointerDirection.x) * Engine::Math::kDegreesPerRadian -
                45.0f;
            // An unturned square has a corner at 45 degrees, hence the subtraction: to point
            // straight up, at 90 degrees, it turns by 45.
            pointer->transform().SetLocalRotation(Engine::Quaternion::FromEuler(0.0f, 0.0f, degrees));
        }
    }
    float scale = 1.0f;
    if (m_pulsing && m_indicatorType == IndicatorType::Icon)
    {
        const float wave = std::sin(Engine::Math::PI * Engine::Time::seconds() / kPulseSeconds);
        // Squaring the sine keeps the growth at zero or above and makes one breath last
        // kPulseSeconds: the scale is 1 at 0 seconds, 1.14 at 0.45 and 1 again at 0.9.
        scale += kPulseGrowth * wave * wave;
    }
    transform().SetLocalScale(Engine::Vector3::One() * scale);
}

// Fades drive just the image's and the text's alpha, so the other parts are brought in line here
// from Place. A label at alpha 0.5 gives the pill 0.41 and its shadow 0.164; parts that belong to
// the other type get zero.
void GameIndicator::SyncPartAlphas()
{
    if (Engine::Image* pill = m_pill.Get())
    {
        const Engine::Text* text = m_text.Get();
        pill->color.a = m_indicatorType == IndicatorType::Quantity && text ? text->color.a * 0.82f : 0.0f;
        pill->shadowColor.a = pill->color.a * 0.4f;
    }
    if (Engine::Image* pointer = m_pointer.Get())
    {
        const Engine::Image* image = m_image.Get();
        pointer->color.a = m_indicatorType == IndicatorType::Icon && image ? image->color.a : 0.0f;
    }
    if (Engine::Image* image = m_image.Get())
    {
        image->shadowColor.a = image->color.a * 0.35f;
    }
}

// Works out the indicator's position and visibility for this frame. The order matters: project the
// target, decide between in view and at the edge, move clear of the HUD, then re-aim the pointer
// and sync the alphas from the final state.
void GameIndicator::Place()
{
    const Engine::Transform* target = m_targetTransform.Get();
    Engine::RectTransform* rect = m_rectTransform.Get();
    const Engine::Camera* camera = ApplicationManager::mainCamera();
    // A destroyed target leaves the indicator where it last was, until the next reset.
    if (target == nullptr || rect == nullptr || camera == nullptr)
    {
        // The alphas are still synced here, so a fade that is under way takes the pill, pointer
        // and shadows with it.
        SyncPartAlphas();
        return;
    }
    Engine::Vector3 point = target->position();
    if (m_indicatorType == IndicatorType::Icon)
    {
        if (const Boat* boat = MainBoat())
        {
            point = LimitAroundBoat(point, boat->transform().position(), transform().forward(), maxForwardDir,
                                    maxBackwardDir);
        }
    }
    const Engine::Vector3 screen = camera->WorldToScreen(point);
    Engine::Vector2 position{screen.x + m_offset.x, screen.y + m_offset.y};
    // Tells that the label was asked to stand behind its target, and stays true even if
    // PlaceBehind finds no heading; the HUD avoidance below is skipped in both cases.
    const bool behind = m_indicatorType == IndicatorType::Quantity && m_placeBehind;
    if (behind)
    {
        Engine::Vector2 placed;
        if (PlaceBehind(*camera, *target, placed))
        {
            position = placed + m_offset;
        }
    }
    rect->SetScreenPosition(position);

    // The indicators live under their manager: without one the rectangle is empty.
    const GameIndicators* manager = GameIndicators::Instance();
    const Engine::Vector2 low = manager ? manager->minPos : Engine::Vector2::Zero();
    const Engine::Vector2 high = manager ? manager->maxPos : Engine::Vector2::Zero();
    // The comparisons are strict, so with the empty rectangle used when there is no manager
    // nothing counts as inside: labels hide and icons show.
    const bool inside =
        position.x > low.x && position.y > low.y && position.x < high.x && position.y < high.y;
    Engine::Vector2 placed = position;
    if (inside)
    {
        // Labels and icons are opposites: a label shows while its target is in view, an icon while
        // it is not.
        if (m_indicatorType == IndicatorType::Quantity)
        {
            Show();
        }
        else
        {
            Hide();
        }
    }
    else
    {
        if (m_indicatorType == IndicatorType::Quantity)
        {
            Hide();
        }
        else
        {
            Show();
        }
        // With a rectangle from (100, 100) to (1820, 980), a point at (2500, 500) is brought to
        // (1820, 500). A label is clamped too, so it fades out at the edge.
        placed = {Engine::Math::Clamp(position.x, low.x, high.x),
                  Engine::Math::Clamp(position.y, low.y, high.y)};
    }
    // A counter behind a moving boat follows the boat, which the camera keeps clear of the HUD; the
    // others (icons at the edge, the home boat's counter) step aside for the HUD.
    if (manager != nullptr && !behind)
    {
        const float scale = Engine::CanvasScale::factor();
        const Engine::Rect screenRect{0.0f, 0.0f, static_cast<float>(Engine::Screen::width()),
                                      static_cast<float>(Engine::Screen::height())};
        // The element must stand at its tentative place, with its pointer aimed and its pill
        // fitted, before it is measured; CoveredScreenRect reads the rectangles as they are at
        // that moment.
        rect->SetScreenPosition(placed);
        UpdatePointer({screen.x, screen.y}, screen.z < 0.0f);
        if (m_indicatorType == IndicatorType::Quantity)
        {
            FitPill();
        }
        const Engine::Rect covered = CoveredScreenRect();
        // In view it may go anywhere it shows whole; at the edge it keeps to the inner rectangle.
        const Engine::Rect bounds = inside
                                        ? Engine::Rect::FromEdges(screenRect.xMin() + covered.width * 0.5f,
                                                                  screenRect.yMin() + covered.height * 0.5f,
                                                                  screenRect.xMax() - covered.width * 0.5f,
                                                                  screenRect.yMax() - covered.height * 0.5f)
                                        : Engine::Rect::FromEdges(low.x, low.y, high.x, high.y);
        // MoveClear works on the middle of the covered area, which the pointer pulls away from the
        // element's own position. The shift turns its answer back into a position for the element.
        const Engine::Vector2 shift = placed - covered.center();
        std::vector<Engine::Rect> keepOut = manager->KeepOutRects(kGapPixels * scale);
        const bool edgeIcon = !inside && m_indicatorType == IndicatorType::Icon;
        if (edgeIcon)
        {
            // Icons placed earlier in this frame keep their spot and later ones move round them,
            // so the order in which the elements run decides who gives way.
            const std::vector<Engine::Rect> icons = manager->EdgeIconsPlaced(kGapPixels * scale * 0.5f);
            keepOut.insert(keepOut.end(), icons.begin(), icons.end());
        }
        const Engine::Vector2 centre =
            GameIndicators::MoveClear(covered.center(), covered.size() * 0.5f, keepOut, bounds);
        placed = centre + shift;
        if (edgeIcon)
        {
            // Notes the area at its final place and without a margin; EdgeIconsPlaced adds the
            // margin that the next icon asks for.
            GameIndicators::Instance()->NoteEdgeIcon(
                Engine::Rect::FromEdges(centre.x - covered.width * 0.5f, centre.y - covered.height * 0.5f,
                                        centre.x + covered.width * 0.5f, centre.y + covered.height * 0.5f));
        }
    }
    rect->SetScreenPosition(placed);
    // The element may have moved since the pointer was first aimed, so the direction is taken
    // again from where it now stands.
    UpdatePointer({screen.x, screen.y}, screen.z < 0.0f);
    if (m_indicatorType == IndicatorType::Quantity && !behind)
    {
        FitPill();
    }
    SyncPartAlphas();
}

// ---------------------------------------------------------------------------------------------------
// GameIndicators

void GameIndicators::OnCreate()
{
    Singleton::OnCreate();
}

void GameIndicators::OnStart()
{
    FitToScreen();
}

void GameIndicators::OnLateFrame()
{
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width()),
                                 static_cast<float>(Engine::Screen::height())};
    if (screen != m_fittedScreen)
    {
        FitToScreen();
    }
}

// Works out the rectangle that separates in view from out of view, and at whose border the icons
// wait. With a height of 1000 and a share of 0.1 the margin is 100 pixels on the left and right as
// well, whatever the width.
void GameIndicators::FitToScreen()
{
    m_fittedScreen = {static_cast<float>(Engine::Screen::width()),
                      static_cast<float>(Engine::Screen::height())};
    const Engine::Rect unobscuredArea = Engine::Screen::unobscuredArea();
    // One margin, a share of the height, on all four sides.
    const float margin = unobscuredArea.height * heightDistancePercent;
    minPos = {margin, margin};
    maxPos = {unobscuredArea.width - minPos.x, unobscuredArea.height - minPos.y};
}

void GameIndicators::OnDisable()
{
    ResetIndicators();
}

// Registers a HUD area that the indicators step aside for. Null is ignored, and so is an area
// already in the list, which would otherwise add needless candidates to MoveClear.
void GameIndicators::KeepClearOf(Engine::RectTransform* area)
{
    if (area == nullptr)
    {
        return;
    }
    for (const Engine::Ref<Engine::RectTransform>& kept : m_keepClearOf)
    {
        if (kept.Get() == area)
        {
            return;
        }
    }
    m_keepClearOf.emplace_back(area);
}

std::vector<Engine::Rect> GameIndicators::KeepOutRects(float margin) const
{
    std::vector<Engine::Rect> rects;
    for (const Engine::Ref<Engine::RectTransform>& kept : m_keepClearOf)
    {
        const Engine::RectTransform* area = kept.Get();
        // Destroyed areas and hidden ones take up no room. A hidden area stays registered and
        // counts again once it is active.
        if (area == nullptr || !area->sceneObject().IsActive())
        {
            continue;
        }
        const Engine::Rect r = area->ScreenRect();
        rects.push_back(Engine::Rect::FromEdges(r.xMin() - margin, r.yMin() - margin, r.xMax() + margin,
                                                r.yMax() + margin));
    }
    return rects;
}

std::vector<Engine::Rect> GameIndicators::EdgeIconsPlaced(float margin) const
{
    std::vector<Engine::Rect> rects;
    // The list may still hold an earlier frame's icons, as it is cleared by the first NoteEdgeIcon
    // of a new frame; the frame index tells whether its contents are current.
    if (m_edgeIconsFrame != Engine::Time::frameIndex())
    {
        return rects;
    }
    for (const Engine::Rect& r : m_edgeIcons)
    {
        rects.push_back(Engine::Rect::FromEdges(r.xMin() - margin, r.yMin() - margin, r.xMax() + margin,
                                                r.yMax() + margin));
    }
    return rects;
}

void GameIndicators::NoteEdgeIcon(const Engine::Rect& covered)
{
    if (m_edgeIconsFrame != Engine::Time::frameIndex())
    {
        m_edgeIconsFrame = Engine::Time::frameIndex();
        m_edgeIcons.clear();
    }
    m_edgeIcons.push_back(covered);
}

// The type must match as well as the target, because one object can be followed by an icon and a
// label at the same time. A null target finds nothing.
GameIndicator* GameIndicators::FindFollowing(const Engine::Transform* target, IndicatorType type) const
{
    for (const Engine::Ref<GameIndicator>& entry : m_activeIndicators)
    {
        GameIndicator* indicator = entry.Get();
        if (indicator && target && indicator->targetTransform() == target &&
            indicator->m_indicatorType == type)
        {
            return indicator;
        }
    }
    return nullptr;
}

// Returns the nearest point to center at which a rectangle of the given half size overlaps none of
// the areas and stays in bounds. With half size (20, 10), an area from (90, 80) to (150, 140)
// grows to (70, 70)-(170, 150); a centre at (100, 100) is inside it and moves to (70, 100), 30
// away.
Engine::Vector2 GameIndicators::MoveClear(Engine::Vector2 center, Engine::Vector2 halfSize,
                                          const std::vector<Engine::Rect>& areas, const Engine::Rect& bounds)
{
    // Each area grown by the half size: the centre must stay out of all of them.
    std::vector<Engine::Rect> grown;
    grown.reserve(areas.size());
    for (const Engine::Rect& area : areas)
    {
        grown.push_back(Engine::Rect::FromEdges(area.xMin() - halfSize.x, area.yMin() - halfSize.y,
                                                area.xMax() + halfSize.x, area.yMax() + halfSize.y));
    }
    const auto blocked = [&grown](const Engine::Vector2& p)
    {
        // Strict comparisons leave the border itself free. They have to, since the candidates lie
        // exactly on the borders of the grown areas and would otherwise be rejected.
        return std::any_of(grown.begin(), grown.end(),
                           [&p](const Engine::Rect& r)
                           { return p.x > r.xMin() && p.x < r.xMax() && p.y > r.yMin() && p.y < r.yMax(); });
    };
    if (!blocked(center))
    {
        // A centre that is already clear is returned as it is, without a check against bounds.
        return center;
    }
    const auto inBounds = [&bounds](const Engine::Vector2& p)
    { return p.x >= bounds.xMin() && p.x <= bounds.xMax() && p.y >= bounds.yMin() && p.y <= bounds.yMax(); };
    // The candidates: straight out of each area through each of its sides, and the corners where two
    // areas side by side leave a gap too narrow to fit.
    std::vector<Engine::Vector2> candidates;
    for (const Engine::Rect& r : grown)
    {
        candidates.push_back({r.xMin(), center.y});
        candidates.push_back({r.xMax(), center.y});
        candidates.push_back({center.x, r.yMin()});
        candidates.push_back({center.x, r.yMax()});
        for (const Engine::Rect& o : grown)
        {
            // The inner loop also pairs an area with itself, which gives its own four corners.
            // Three areas make 12 + 36 = 48 candidates, so the work grows quickly with their
            // number.
            candidates.push_back({r.xMin(), o.yMin()});
            candidates.push_back({r.xMax(), o.yMin()});
            candidates.push_back({r.xMin(), o.yMax()});
            candidates.push_back({r.xMax(), o.yMax()});
        }
    }
    bool found = false;
    Engine::Vector2 best = center;
    float bestDistance = 0.0f;
    for (const Engine::Vector2& candidate : candidates)
    {
        if (!inBounds(candidate) || blocked(candidate))
        {
            continue;
        }
        const float distance = (candidate - center).LengthSquared();
        // On equal distances the earlier candidate wins, so the same input gives the same place
        // and the indicator does not flicker between two spots.
        if (!found || distance < bestDistance)
        {
            found = true;
            best = candidate;
            bestDistance = distance;
        }
    }
    // If no candidate is both clear and in bounds, the centre comes back unmoved and the overlap
    // is accepted.
    return best;
}

// Moves the element that has waited longest from the pool to the active list. It still has its
// reset look and no target, so the caller must attach it; nullptr means the pool has run out.
GameIndicator* GameIndicators::AddIndicator()
{
    while (!m_indicatorsPool.empty())
    {
        // A copy, not a reference: the erase on the next line would leave a reference to the front
        // entry pointing at something else.
        const Engine::Ref<GameIndicator> taken = m_indicatorsPool.front();
        m_indicatorsPool.erase(m_indicatorsPool.begin());
        // An element destroyed from outside is dropped rather than handed out.
        if (GameIndicator* indicator = taken.Get())
        {
            m_activeIndicators.push_back(taken);
            return indicator;
        }
    }
    Engine::Log::Error(
        "GameIndicators - The indicator pool is empty: add indicator elements under the manager");
    return nullptr;
}

// Creates an icon; the overload with two numbers creates a label. Both return nullptr after
// logging an error when the scene has no manager or the pool is empty.
GameIndicator* GameIndicators::Create(Engine::Transform* objectToFollow, Engine::Vector2 offset,
                                      const std::string& image, const Engine::Color& color)
{
    GameIndicators* manager = Instance();
    if (manager == nullptr)
    {
        Engine::Log::Error("GameIndicators - No indicator manager in the scene");
        return nullptr;
    }
    GameIndicator* indicator = manager->AddIndicator();
    if (indicator != nullptr)
    {
        indicator->AttachIcon(objectToFollow, offset, image, color);
    }
    return indicator;
}

GameIndicator* GameIndicators::Create(Engine::Transform* objectToFollow, Engine::Vector2 offset,
                                      int currentValue, int maxValue, const Engine::Color& color)
{
    GameIndicators* manager = Instance();
    if (manager == nullptr)
    {
        Engine::Log::Error("GameIndicators - No indicator manager in the scene");
        return nullptr;
    }
    GameIndicator* indicator = manager->AddIndicator();
    if (indicator != nullptr)
    {
        indicator->AttachQuantity(objectToFollow, offset, currentValue, maxValue, color);
    }
    return indicator;
}

void GameIndicators::ResetIndicators()
{
    // Detaching deactivates elements, whose hooks must not see a half-walked list.
    std::vector<Engine::Ref<GameIndicator>> active;
    active.swap(m_activeIndicators);
    for (const Engine::Ref<GameIndicator>& entry : active)
    {
        if (GameIndicator* indicator = entry.Get())
        {
            indicator->Detach();
            // Destroyed elements are in neither list after this, since the swap emptied the active
            // list and just living ones are pooled again.
            m_indicatorsPool.push_back(entry);
        }
    }
}

// Gives one indicator back ahead of a full reset. One that is not in the active list is ignored,
// so a second release cannot put the same element into the pool twice.
void GameIndicators::Release(GameIndicator* indicator)
{
    if (indicator == nullptr)
    {
        return;
    }
    for (auto it = m_activeIndicators.begin(); it != m_activeIndicators.end(); ++it)
    {
        if (it->Get() == indicator)
        {
            // Copied before the erase, which invalidates the iterator. The entry also leaves the
            // active list before Detach, so hooks run by the deactivation no longer find it there.
            const Engine::Ref<GameIndicator> entry = *it;
            m_activeIndicators.erase(it);
            indicator->Detach();
            m_indicatorsPool.push_back(entry);
            return;
        }
    }
}

} // namespace Orvane
