/*
 * SetVisible turns a wished state into a target alpha and a target position, stops the running
 * tweens, then either writes the targets or starts one fade and one move towards them. The two
 * positions are recorded by BuildPositions on the first call and reused afterwards. A missing
 * canvas group or rect just drops its half of the work.
 */
#include "game/ui/MoveAndFadeRectTransform.h"

#include "engine/tween/Tween.h"

namespace Orvane
{

void MoveAndFadeRectTransform::BuildPositions()
{
    if (m_posesBuilt)
    {
        return;
    }
    // Set once and kept: recording again while the panel is hidden would take the hidden position
    // for the shown one.
    m_posesBuilt = true;
    // The first use is the instant hide at the panel's creation, so this is the authored layout.
    const Engine::Vector2 shown = m_rectTfm ? m_rectTfm->anchorOffset : Engine::Vector2::Zero();
    // With the rect at (0, 50) and an offset of (0, -400), hidden becomes (0, -350) and shown
    // stays (0, 50). The offset is read only here, so changing it later does not move the recorded
    // positions.
    m_posesArray = {shown + m_HideOffset, shown};
}

void MoveAndFadeRectTransform::SetVisible(bool visible, bool instant)
{
    BuildPositions();
    m_isVisible = visible;
    const bool moves = m_HideOffset != Engine::Vector2::Zero();
    // The old fade must stop before a new target is set, or both would write the same alpha.
    m_fadeTween.Pause();
    m_fadeTween.Cancel();
    if (moves)
    {
        m_moveTween.Pause();
        m_moveTween.Cancel();
    }
    const float alpha = visible ? 1.0f : 0.0f;
    const Engine::Vector2 position = m_posesArray[visible ? 1 : 0];
    Engine::CanvasGroup* group = m_canvasGroup.Get();
    Engine::RectTransform* rect = m_rectTfm.Get();
    // The instant path writes the end values itself and never raises onTweenFinishAction.
    if (instant)
    {
        if (group)
        {
            group->alpha = alpha;
        }
        if (moves && rect)
        {
            rect->anchorOffset = position;
        }
        return;
    }
    if (group)
    {
        // Bound to this component; the group is re-read each step in case it went away first.
        Engine::Ref<Engine::CanvasGroup> ref = m_canvasGroup;
        // The getter reads the current alpha, so a call that reverses a half-finished fade carries
        // on from the alpha already reached.
        m_fadeTween = Engine::Tween::To([ref] { return ref ? ref->alpha : 0.0f; },
                                        [ref](float value)
                                        {
                                            if (ref)
                                            {
                                                ref->alpha = value;
                                            }
                                        },
                                        alpha, m_duration)
                          .BindTo(*this)
                          .Ease(Engine::Easing::Linear)
                          .WhenDone([this] { onTweenFinishAction.Raise(); });
    }
    // Runs beside the fade for the same duration but with its own easing; only the fade reports
    // completion.
    if (moves && rect)
    {
        Engine::Ref<Engine::RectTransform> ref = m_rectTfm;
        m_moveTween = Engine::Tween::To([ref] { return ref ? ref->anchorOffset : Engine::Vector2::Zero(); },
                                        [ref](const Engine::Vector2& value)
                                        {
                                            if (ref)
                                            {
                                                ref->anchorOffset = value;
                                            }
                                        },
                                        position, m_duration)
                          .BindTo(*this)
                          .Ease(m_easeType);
    }
}

} // namespace Orvane
