/*
 * Subscribes to the runtime's onAnimate for its own lifetime and, on each call, advances the
 * registered animators in the order they were added, holding them by Ref so that destroyed ones
 * drop out.
 */
#include "engine/animation/AnimatorPass.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine
{

AnimatorPass::AnimatorPass(Runtime& runtime) : m_runtime(runtime)
{
    m_runtime.onAnimate.Add<&AnimatorPass::Run>(this);
}

AnimatorPass::~AnimatorPass()
{
    m_runtime.onAnimate.Remove<&AnimatorPass::Run>(this);
}

void AnimatorPass::Add(Animator& animator)
{
    const Ref<Animator> ref(&animator);
    if (std::find(m_animators.begin(), m_animators.end(), ref) == m_animators.end())
    {
        m_animators.push_back(ref);
    }
}

void AnimatorPass::Remove(const Animator& animator)
{
    const ObjectId id = animator.Id();
    std::erase_if(m_animators, [id](const Ref<Animator>& ref) { return ref.Id() == id; });
}

void AnimatorPass::Run()
{
    // A snapshot: handlers called from an animator may add or remove animators.
    const std::vector<Ref<Animator>> animators = m_animators;
    // An animator added during this loop is not in the snapshot, so its first advance comes with
    // the next run.
    for (const Ref<Animator>& ref : animators)
    {
        Animator* animator = ref.Get();
        if (!animator || !animator->IsLive() || animator->IsDestroying())
        {
            continue;
        }
        animator->Advance(animator->useRealTime ? Time::realFrameSeconds() : Time::frameSeconds());
    }
    // Drops only refs whose animator is gone; one skipped above for not being live stays
    // registered.
    std::erase_if(m_animators, [](const Ref<Animator>& ref) { return !ref; });
}

} // namespace Engine
