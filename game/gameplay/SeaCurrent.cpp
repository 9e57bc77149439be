#include "game/gameplay/SeaCurrent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Runtime.h"
#include "game/gameplay/RigParts.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{
namespace
{
using Engine::Vector3;

Vector3 Flat(Vector3 v)
{
    return {v.x, 0.0f, v.z};
}

/// Just above the water, as the mines' rings: flat on it and clear of its surface.
constexpr float kStreakHeight = 0.04f;
constexpr float kStreakAlpha = 0.34f;
/// One streak for this many square metres of band, within the bounds below.
constexpr float kAreaPerStreak = 9.0f;
constexpr int kMinStreaks = 4;
constexpr int kMaxStreaks = 36;

/// A fixed spread in [0, 1) for streak `index`, so that the streaks do not march in rows.
float Scatter(int index, float salt)
{
    const float value = std::sin(static_cast<float>(index) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return value - std::floor(value);
}
} // namespace

Vector3 SeaCurrent::Flow(Vector3 point) const
{
    const Vector3 axis = Flat(m_to) - Flat(m_from);
    const float length = axis.Length();
    if (length < 1e-4f || m_halfWidth <= 0.0f)
    {
        return Vector3::Zero();
    }
    const Vector3 along = axis / length;
    const Vector3 offset = Flat(point) - Flat(m_from);
    const float s = Vector3::Dot(offset, along);
    if (s < 0.0f || s > length)
    {
        return Vector3::Zero();
    }
    const float across = (offset - along * s).Length();
    if (across >= m_halfWidth)
    {
        return Vector3::Zero();
    }
    // A soft edge, so that a boat crossing into the band is not jerked sideways in one step.
    const float edge = m_halfWidth * 0.2f;
    const float strength = Engine::Math::Saturate((m_halfWidth - across) / edge);
    return along * (m_speed * strength);
}

Vector3 SeaCurrent::FlowAt(Vector3 point)
{
    Vector3 flow = Vector3::Zero();
    for (const SeaCurrent* current : Engine::Runtime::Current()->FindEvery<SeaCurrent>())
    {
        flow += current->Flow(point);
    }
    return flow;
}

void SeaCurrent::OnFrame()
{
    m_clock += Engine::Time::frameSeconds();
    const Vector3 axis = Flat(m_to) - Flat(m_from);
    const float length = axis.Length();
    if (length < 1e-4f)
    {
        return;
    }
    const Vector3 along = axis / length;
    const Vector3 side{along.z, 0.0f, -along.x};
    const int count = static_cast<int>(m_streaks.size());
    for (int i = 0; i < count; ++i)
    {
        Engine::Renderer* streak = m_streaks[static_cast<std::size_t>(i)].Get();
        if (!streak)
        {
            continue;
        }
        // Each streak rides the water at its own lane and a little faster or slower than its neighbours.
        const float pace = m_speed * (0.85f + 0.3f * Scatter(i, 2.0f));
        const float s = std::fmod(Scatter(i, 1.0f) * length + pace * m_clock, length);
        const float lane = (Scatter(i, 3.0f) * 2.0f - 1.0f) * m_halfWidth * 0.8f;
        streak->transform().SetPosition(Flat(m_from) + along * s + side * lane +
                                        Vector3(0.0f, kStreakHeight, 0.0f));
        // They show up a little way in and fade out before the band's end.
        const float fade = std::sin(Engine::Math::PI * s / length);
        Engine::Color color = streak->OwnMaterial().color;
        color.a = kStreakAlpha * fade * fade;
        streak->OwnMaterial().color = color;
    }
}

SeaCurrent* BuildSeaCurrent(Engine::Transform* parent, Vector3 from, Vector3 to, float halfWidth, float speed)
{
    Engine::SceneObject* root = Engine::SceneObject::Create("Current", parent, false);
    root->transform().SetPosition(Flat(from));
    auto* current = root->Add<SeaCurrent>();
    current->m_from = Flat(from);
    current->m_to = Flat(to);
    current->m_halfWidth = halfWidth;
    current->m_speed = speed;
    const Vector3 axis = Flat(to) - Flat(from);
    const float length = axis.Length();
    const float heading =
        length > 1e-4f ? std::atan2(axis.x, axis.z) * Engine::Math::kDegreesPerRadian : 0.0f;
    const int count =
        std::clamp(static_cast<int>(length * halfWidth * 2.0f / kAreaPerStreak), kMinStreaks, kMaxStreaks);
    for (int i = 0; i < count; ++i)
    {
        Engine::SceneObject* streak = Engine::SceneObject::Create("Streak", &root->transform());
        streak->transform().SetRotation(Engine::Quaternion::FromEuler(0.0f, heading, 0.0f));
        // Longer streaks for a faster current.
        const float halfLength = 0.45f + 0.25f * speed;
        current->m_streaks.emplace_back(AddMesh(*streak, "CurrentStreak", Vector3(0.22f, 1.0f, halfLength),
                                                Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)));
    }
    root->SetActive(true);
    return current;
}

} // namespace Orvane
