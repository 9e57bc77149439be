#pragma once
// A whole-number counter on a text ("12,345"): told where to count from and to, it steps the text
// there at the end of each frame so that the whole difference takes about animDuration seconds.
//
//   updater->UpdateValue(100, 1100, true);   // from 100 to 1100...
//   updater->TriggerUpdate(1.0f);            // ...over a second; onAnimationEndEvent when there

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace Orvane::UI
{

class UICurrencyUpdater : public Engine::Component
{
public:
    /// Seconds the whole difference takes.
    float animDuration = 1.0f;
    /// Raised when an animation reaches its target.
    Engine::Event<> onAnimationEndEvent;
    std::int32_t lastDisplayedValue = 0;
    std::int32_t toDisplayValue = 0;
    std::int32_t currentDisplayedValue = 0;
    std::int32_t currentDisplayed = 0;
    /// On enable, animate to a target not shown yet (otherwise it is shown at once).
    bool m_animateOnEnable = false;
    /// The text on this object, found at creation.
    Engine::Ref<Engine::Text> field;

    /// Sets the start and target; without `animate` the target counts as already shown. Shows nothing.
    void UpdateValue(std::int32_t from, std::int32_t to, bool animate);
    /// animDuration := `duration`, then UpdateValue().
    void TriggerUpdate(float duration);
    /// Starts (or restarts, from the value reached) the count to toDisplayValue; nothing while inactive
    /// or when the target is already shown.
    void UpdateValue();
    /// Shows `amount` with grouped thousands in the application's culture.
    void SetAmount(std::int32_t amount);
    /// True while a count runs.
    bool IsAnimating() const { return m_animating; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { m_animating = false; }

private:
    Engine::Routine Animate(std::int64_t diff, float duration);

    Engine::EndOfFrame waitFrame{};
    Engine::RoutineHandle m_animation;
    bool m_animating = false;
};

} // namespace Orvane::UI
