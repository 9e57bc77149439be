#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy itself.
// Conventions: left-handed, Y up, Z forward; rotations in degrees.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace Engine
{

/// Every SceneObject has exactly one, created with it and destroyed with it.
class Transform : public Component
{
public:
    Transform();

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position)
    {
        m_localPosition = position;
        MarkChanged();
    }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation)
    {
        m_localRotation = rotation;
        MarkChanged();
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale)
    {
        m_localScale = scale;
        MarkChanged();
    }
    /// The local rotation as Euler angles in degrees (Quaternion::anglesDegrees); the setter takes the same.
    Vector3 localAnglesDegrees() const { return m_localRotation.anglesDegrees(); }
    void SetLocalAnglesDegrees(const Vector3& degrees) { SetLocalRotation(Quaternion::FromEuler(degrees)); }

    /// World position.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    /// World rotation.
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// The world rotation as Euler angles in degrees; the setter takes the same.
    Vector3 anglesDegrees() const { return rotation().anglesDegrees(); }
    void SetAnglesDegrees(const Vector3& degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    /// Approximate world scale (product of the local scales up the hierarchy).
    Vector3 worldScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 LocalToWorld(const Vector3& local) const;
    Vector3 WorldToLocal(const Vector3& world) const;
    Vector3 LocalToWorldDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 WorldToLocalDirection(const Vector3& world) const { return rotation().Inverse() * world; }
    /// Moves by `offset` in world space.
    void Translate(const Vector3& offset) { SetPosition(position() + offset); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& degrees)
    {
        SetLocalRotation(m_localRotation * Quaternion::FromEuler(degrees));
    }
    /// Turns forward towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());

    /// Parent transform, or nullptr for a root.
    Transform* parent() const;
    /// Moves this object under `parent` (nullptr: a root of its scene). keepWorldPose (the default)
    /// keeps the world pose, false the local one.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    /// Child by name, or by a path of names ("Panel/Button"); nullptr when absent.
    Transform* FindChild(std::string_view path) const;
    Transform* root() const;
    /// Place among the parent's children (or the scene's roots), from 0; -1 when it is in neither.
    int IndexInParent() const;
    void MoveToIndex(int index);
    void MoveToEnd();
    bool IsChildOf(const Transform& other) const;

    /// When this transform's local values or parent last changed, as a tick of ChangeClock(): a world
    /// pose computed at tick T still holds while no transform of the chain changed after T.
    std::uint64_t changeTick() const { return m_changeTick; }
    /// The latest tick handed out so far.
    static std::uint64_t ChangeClock() { return s_changeClock; }
    /// True when this transform or one of its ancestors below `stopAt` (nullptr: up to the root) changed
    /// after `tick`.
    bool ChangedSince(std::uint64_t tick, const Transform* stopAt = nullptr) const;

private:
    void MarkChanged() { m_changeTick = ++s_changeClock; }

    /// Process-wide rather than per runtime: ticks are only ever compared, and one clock for every
    /// transform keeps a tick from one chain comparable with any other after a transform is reparented.
    static inline std::uint64_t s_changeClock = 0;

    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();
    std::uint64_t m_changeTick = ++s_changeClock;
};

} // namespace Engine
