/*
 * Computes world poses by climbing the parent chain on each call, and edits the hierarchy by
 * moving objects between owning lists. Only local values are stored: the world setters convert
 * through the parent and then stamp a new change tick, which ChangedSince compares for callers
 * that cache poses. Reparenting and sibling moves find the current owner through OwnerList, so
 * they must do so before the parent link changes.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/ObjectModelHost.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// A scale axis within 1e-12 of zero yields 0 instead of a huge or infinite factor, so a world
// offset along a flattened axis maps to local 0.
float SafeInverse(float value)
{
    return std::fabs(value) < 1e-12f ? 0.0f : 1.0f / value;
}

// Returns the list that owns the object at this moment. A root must have its m_scene set, since
// the roots are reached through it.
std::vector<std::unique_ptr<SceneObject>>& OwnerList(SceneObject& object)
{
    if (object.parent())
    {
        return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(object.parent()->children());
    }
    return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(object.scene()->roots());
}
} // namespace

Transform::Transform() = default;

Transform* Transform::parent() const
{
    SceneObject* owner = sceneObject().parent();
    return owner ? &owner->transform() : nullptr;
}

Vector3 Transform::position() const
{
    const Transform* up = parent();
    return up ? up->LocalToWorld(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& position)
{
    const Transform* up = parent();
    m_localPosition = up ? up->WorldToLocal(position) : position;
    MarkChanged();
}

Quaternion Transform::rotation() const
{
    const Transform* up = parent();
    // The parent's rotation stands on the left, so the local rotation applies first and the
    // ancestors' turn the result.
    return up ? up->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    const Transform* up = parent();
    // Undoes the product in rotation(): with parent P and local L, the inverse of P times P * L
    // leaves L.
    m_localRotation = up ? up->rotation().Inverse() * rotation : rotation;
    MarkChanged();
}

Vector3 Transform::worldScale() const
{
    const Transform* up = parent();
    // Multiplies axis by axis and ignores rotations in between, so the skew from an unevenly
    // scaled, rotated parent is not represented.
    return up ? Vector3::Scale(up->worldScale(), m_localScale) : m_localScale;
}

Vector3 Transform::LocalToWorld(const Vector3& local) const
{
    // Scale, then rotate, then move: at position (10, 0, 0), unrotated with scale 2, local (1, 0,
    // 0) becomes (12, 0, 0).
    return position() + rotation() * Vector3::Scale(worldScale(), local);
}

Vector3 Transform::WorldToLocal(const Vector3& world) const
{
    const Vector3 scale = worldScale();
    // Reverses LocalToWorld step by step: world (12, 0, 0) in that example gives an offset of 2,
    // and half of it is local 1.
    const Vector3 unrotated = rotation().Inverse() * (world - position());
    return {unrotated.x * SafeInverse(scale.x), unrotated.y * SafeInverse(scale.y),
            unrotated.z * SafeInverse(scale.z)};
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 direction = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation stays as it is.
    // The limit is on the squared length, about 1e-6 units of distance.
    if (direction.LengthSquared() > 1e-12f)
    {
        SetRotation(Quaternion::LookAlong(direction, worldUp));
    }
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose)
{
    SceneObject& self = sceneObject();
    if (newParent == parent())
    {
        return;
    }
    // Refuse cycles: a transform cannot hang below itself.
    for (Transform* walk = newParent; walk; walk = walk->parent())
    {
        if (walk == this)
        {
            return;
        }
    }
    // The world pose is read while the old parent is still linked, because these getters climb
    // that link.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 scaleInWorld = worldScale();

    auto& from = OwnerList(self);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& owned) { return owned.get() == &self; });
    // The object is moved out before its slot is erased; erasing first would destroy it along with
    // this transform.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);

    // m_parent still names the old parent here, so this finds the scene of the old tree, and a
    // detached child becomes a root there.
    Scene* scene = self.scene();
    if (newParent)
    {
        SceneObject& owner = newParent->sceneObject();
        self.m_parent = &owner;
        self.m_scene = nullptr;
        owner.m_children.push_back(std::move(owned));
    }
    else
    {
        self.m_parent = nullptr;
        Scene* target = scene ? scene : ObjectModelHost::Current()->ActiveScene();
        self.m_scene = target;
        target->m_roots.push_back(std::move(owned));
    }

    if (keepWorldPose)
    {
        // The setters convert through the parent, so they have to run after the new link is in
        // place. Scale is divided out the same way: world scale 2 under a parent of scale 4
        // becomes local 0.5.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->worldScale() : Vector3::One();
        m_localScale = {scaleInWorld.x * SafeInverse(parentScale.x),
                        scaleInWorld.y * SafeInverse(parentScale.y),
                        scaleInWorld.z * SafeInverse(parentScale.z)};
    }
    // Needed even when the local pose is kept, since the new parent changes the world pose without
    // any setter being called.
    MarkChanged();
    // The new parent may differ in activity, so the move itself can activate or deactivate the
    // whole subtree.
    self.RefreshActive();
}

bool Transform::ChangedSince(std::uint64_t tick, const Transform* stopAt) const
{
    for (const SceneObject* object = &sceneObject(); object; object = object->parent())
    {
        const Transform& walk = object->transform();
        // Tested before the tick, so changes to stopAt itself do not count. When stopAt is not in
        // the chain, the walk runs to the root.
        if (&walk == stopAt)
        {
            return false;
        }
        if (walk.m_changeTick > tick)
        {
            return true;
        }
    }
    return false;
}

int Transform::ChildCount() const
{
    return static_cast<int>(sceneObject().children().size());
}

Transform* Transform::GetChild(int index) const
{
    const auto& children = sceneObject().children();
    if (index < 0 || index >= static_cast<int>(children.size()))
    {
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::FindChild(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& child : sceneObject().children())
    {
        if (child->Name() == name && !child->IsDestroying())
        {
            if (slash == std::string_view::npos)
            {
                return &child->transform();
            }
            // Siblings may share a name, so a failed descent goes on to the next match:
            // "Panel/Button" is still found when only the second Panel has a Button.
            if (Transform* found = child->transform().FindChild(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

Transform* Transform::root() const
{
    Transform* walk = const_cast<Transform*>(this);
    while (Transform* up = walk->parent())
    {
        walk = up;
    }
    return walk;
}

int Transform::IndexInParent() const
{
    SceneObject& self = sceneObject();
    const auto& list = OwnerList(self);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].get() == &self)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::MoveToIndex(int index)
{
    SceneObject& self = sceneObject();
    auto& list = OwnerList(self);
    const int current = IndexInParent();
    if (current < 0)
    {
        return;
    }
    // The target is the final index, counted after the object is taken out. Moving A to 2 in [A,
    // B, C] leaves [B, C] and then inserts at its end, giving [B, C, A].
    const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<SceneObject> owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(owned));
}

void Transform::MoveToEnd()
{
    // Any index past the end is clamped to the last place.
    MoveToIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const
{
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* walk = this; walk; walk = walk->parent())
    {
        if (walk == &other)
        {
            return true;
        }
    }
    return false;
}

} // namespace Engine
