/*
 * Counts a text from one whole number to another over several frames. Callers store the start and
 * target first, then TriggerUpdate or UpdateValue starts the Animate routine, which writes each
 * step through SetAmount. currentDisplayedValue is compared with the target to tell whether there
 * is anything to count.
 */
#include "game/screens/UICurrencyUpdater.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/app/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace Orvane::UI
{

void UICurrencyUpdater::OnCreate()
{
    field = sceneObject().Find<Engine::Text>();
}

void UICurrencyUpdater::OnEnable()
{
    if (currentDisplayedValue != toDisplayValue && m_animateOnEnable)
    {
        UpdateValue();
    }
    else
    {
        SetAmount(toDisplayValue);
    }
}

void UICurrencyUpdater::UpdateValue(std::int32_t from, std::int32_t to, bool animate)
{
    lastDisplayedValue = from;
    toDisplayValue = to;
    if (!animate)
    {
        // Marks the target as shown, so a later UpdateValue() returns early; the text itself
        // changes on the next enable.
        currentDisplayedValue = to;
    }
}

void UICurrencyUpdater::TriggerUpdate(float duration)
{
    animDuration = duration;
    UpdateValue();
}

void UICurrencyUpdater::UpdateValue()
{
    if (!IsLive() || currentDisplayedValue == toDisplayValue)
    {
        return;
    }
    if (m_animating)
    {
        // Counts on from the value reached.
        StopRoutine(m_animation);
        m_animating = false;
    }
    else
    {
        currentDisplayed = lastDisplayedValue;
    }
    // Wide, so that counting across the whole 32-bit range cannot overflow.
    const std::int64_t diff = std::int64_t{toDisplayValue} - currentDisplayed;
    if (diff == 0)
    {
        SetAmount(toDisplayValue);
        return;
    }
    m_animating = true;
    m_animation = StartRoutine(Animate(diff, animDuration));
}

void UICurrencyUpdater::SetAmount(std::int32_t amount)
{
    if (Engine::Text* text = field.Get())
    {
        text->text = Helpers::MathHelper::FormatGroupedInteger(amount, Helpers::MathHelper::CurrentCulture());
    }
    currentDisplayed = amount;
    currentDisplayedValue = amount;
}

Engine::Routine UICurrencyUpdater::Animate(std::int64_t diff, float duration)
{
    // Kept as a double so that small steps add up: a difference of 10 over 2 seconds moves 0.08 in
    // a 0.016 second frame, and the text changes about every 13 frames.
    double value = currentDisplayed;
    const auto shortOfTarget = [this, diff]
    { return diff > 0 ? currentDisplayed < toDisplayValue : currentDisplayed > toDisplayValue; };
    while (shortOfTarget())
    {
        co_await waitFrame;
        if (duration <= 0.0f)
        {
            // No time to count in: straight to the target.
            break;
        }
        value += static_cast<double>(diff) / duration * Engine::Time::frameSeconds();
        // Never past the target, so the truncation below stays a 32-bit value.
        value = diff > 0 ? std::min(value, static_cast<double>(toDisplayValue))
                         : std::max(value, static_cast<double>(toDisplayValue));
        const auto reached = static_cast<std::int32_t>(std::trunc(value));
        if (reached != currentDisplayed)
        {
            SetAmount(reached);
        }
    }
    SetAmount(toDisplayValue);
    // Cleared before the event is raised, so a listener sees no count running and can start the
    // next one without its handle being overwritten here.
    m_animating = false;
    m_animation = {};
    onAnimationEndEvent.Raise();
}

} // namespace Orvane::UI
