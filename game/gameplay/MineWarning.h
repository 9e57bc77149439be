#pragma once
// What makes a sea mine readable from afar: a red lamp on top that blinks, and a dashed ring on the
// water at the mine's warning radius. Both grow stronger as the player's boat comes near: the ring
// from faint to bold, the lamp from a slow blink to a fast one.
//
//   auto* warning = mineRoot->Add<MineWarning>();
//   warning->m_lamp = lampRenderer;           // a "MineLamp" dome on top of the mine
//   warning->m_ring = ringRenderer;           // a "WarningRing" on a child at the water line
//   warning->m_ringRadius = 3.0f;             // metres, whatever the mine's own scale

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Orvane
{

class CollectMine;

class MineWarning : public Engine::Component
{
public:
    /// The lamp's lens and the soft glow round it (either may be absent).
    Engine::Ref<Engine::Renderer> m_lamp;
    Engine::Ref<Engine::Renderer> m_glow;
    /// The ring on the water, drawn by a child of the mine so that it can turn on its own.
    Engine::Ref<Engine::Renderer> m_ring;
    /// Radius of the ring in world metres (the mine's scale is made up for).
    float m_ringRadius = 3.0f;
    /// Beyond the ring, the distance over which the warning grows from faint to full as the boat nears.
    float m_nearDistance = 5.0f;
    /// Seconds of one blink while the boat is far; a boat at the ring makes it blink 2.5 times as fast.
    float m_blinkSeconds = 0.9f;
    /// The ring's opacity with the boat far away and with the boat at the ring.
    float m_ringAlphaFar = 0.72f;
    float m_ringAlphaNear = 1.0f;

    /// The ring's colour tint and the lamp's colours, dark and lit.
    static constexpr Engine::Color kLampDark{0.62f, 0.05f, 0.04f, 1.0f};
    static constexpr Engine::Color kLampLit{1.0f, 0.16f, 0.1f, 1.0f};

    /// How near the boat is, 0 (farther than m_nearDistance beyond the ring) to 1 (on or inside it).
    static float Closeness(float distance, float ringRadius, float nearDistance);
    /// The ring's opacity for a closeness and a blink brightness (both 0..1).
    float RingAlpha(float closeness, float blink) const;
    /// The ring's radius on the water as drawn now, in world metres (0 without a ring).
    float ringWorldRadius() const;
    /// The current closeness of the player's boat (0 when there is none).
    float closeness() const { return m_closeness; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    /// Sizes the ring to m_ringRadius for the mine's current scale, just above the water.
    void FitRing();
    Engine::Ref<CollectMine> m_mine;
    float m_blinkPhase = 0.0f;
    float m_closeness = 0.0f;
};

} // namespace Orvane
