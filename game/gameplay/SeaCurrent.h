#pragma once
// A current: a band of water that flows from one point to another and carries the boats in it. A boat
// in the band drifts with the water (its drag and keel act on its speed through the water, not over
// the ground), so steering across a current takes it sideways and steering against one is slow. The
// band is drawn subtly: pale streaks that slide along it at the water's speed and fade at its ends.
//
//   SeaCurrent* current = BuildSeaCurrent(&level->transform(), {-10, 0, 2}, {10, 0, 2}, 3.0f, 1.5f);
//   Engine::Vector3 flow = SeaCurrent::FlowAt(boatPosition);   // every current of the level, summed

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Orvane
{

class SeaCurrent : public Engine::Component
{
public:
    /// Where the band starts and ends on the water; the water flows from m_from to m_to.
    Engine::Vector3 m_from;
    Engine::Vector3 m_to{0.0f, 0.0f, 10.0f};
    /// Half the band's width, metres.
    float m_halfWidth = 3.0f;
    /// The water's speed in the band, metres per second.
    float m_speed = 1.5f;
    /// The streaks drawn on the band (children of its object).
    std::vector<Engine::Ref<Engine::Renderer>> m_streaks;

    /// The water's velocity at `point` (heights ignored): full inside the band, easing off over the
    /// outer fifth of its half-width, zero outside it.
    Engine::Vector3 Flow(Engine::Vector3 point) const;
    /// The sum of every live current's flow at `point` in the current runtime.
    static Engine::Vector3 FlowAt(Engine::Vector3 point);

protected:
    void OnFrame() override;

private:
    float m_clock = 0.0f;
};

/// A current from `from` to `to`, `halfWidth` metres each side, flowing at `speed` m/s, with its streaks.
SeaCurrent* BuildSeaCurrent(Engine::Transform* parent, Engine::Vector3 from, Engine::Vector3 to,
                            float halfWidth, float speed);

} // namespace Orvane
