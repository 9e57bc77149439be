/*
 * Looks states up by a linear scan; the pointers returned point into `states` and dangle once that
 * vector reallocates.
 */
#include "engine/animation/AnimatorController.h"

namespace Engine
{

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const
{
    for (const AnimatorState& state : states)
    {
        if (state.name == stateName)
        {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const
{
    // A default name that matches no state also falls back to the first state.
    if (const AnimatorState* state = FindState(defaultState); state && !defaultState.empty())
    {
        return state;
    }
    return states.empty() ? nullptr : &states.front();
}

} // namespace Engine
