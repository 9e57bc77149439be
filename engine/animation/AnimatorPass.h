#pragma once
// The runtime's animator pass: every live animator that has a controller, advanced once a frame after
// the tweens and before OnLateFrame (Runtime::onAnimate). Animators register themselves; code outside
// engine/animation has no reason to use this.

#include "engine/core/Object.h"

#include <vector>

namespace Engine
{

class Animator;
class Runtime;

/// A runtime extension (Runtime::Extension<AnimatorPass>()) that advances the registered animators.
class AnimatorPass
{
public:
    /// Listens to the runtime's onAnimate for as long as it lives.
    explicit AnimatorPass(Runtime& runtime);
    ~AnimatorPass();
    AnimatorPass(const AnimatorPass&) = delete;
    AnimatorPass& operator=(const AnimatorPass&) = delete;

    /// Advances `animator` each frame from now on (once, however often it is added).
    void Add(Animator& animator);
    /// Stops advancing `animator`.
    void Remove(const Animator& animator);

private:
    void Run();

    Runtime& m_runtime;
    std::vector<Ref<Animator>> m_animators;
};

} // namespace Engine
