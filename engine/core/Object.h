#pragma once
// Objects and the weak references between them.
//
// Every Object holds a slot in one process-wide table: {index, generation}. Destroying the object
// frees the slot and bumps its generation, so a Ref taken earlier reads as empty even when the slot is
// later reused by another object. Never keep a raw pointer to an Object across frames; keep a Ref.
//
//   Engine::Ref<Door> door = someDoor;
//   if (Door* d = door.Get()) { d->Open(); }   // empty once the door was destroyed

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine
{

/// A checked identity: index + 1 into the object table (0 is null) and the slot's generation.
struct ObjectId
{
    std::uint32_t index1 = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index1 == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object;

/// The table of live objects.
class ObjectTable
{
public:
    /// True while the object with this id has not been destroyed (its memory may be gone otherwise).
    static bool IsAlive(ObjectId id);
    /// The live object with this id, or nullptr.
    static Object* Find(ObjectId id);
    /// Number of live objects (tests and the state dump).
    static std::uint32_t LiveCount();

private:
    friend class Object;
    static ObjectId Allocate(Object* object);
    static void Release(ObjectId id);
};

/// Base of everything with an identity: scene objects, components, assets that events may target.
class Object
{
public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The object's checked identity; stays valid (and reads dead) after destruction.
    ObjectId Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    ObjectId m_id;
    std::string m_name;
};

/// A weak reference: reads as empty once its target is destroyed.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get()))
    {
    }

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return ObjectTable::IsAlive(m_id) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { *this = Ref(); }

    /// Two refs are equal when they name the same identity (both empty counts as equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }

private:
    T* m_target = nullptr;
    ObjectId m_id;
};

} // namespace Engine
