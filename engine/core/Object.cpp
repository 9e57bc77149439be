/*
 * Gives each Object an identity that can be checked after the object is gone. Constructors take a
 * slot in a shared table and the destructor returns it; lookups compare the id's generation with
 * the slot's, so a stale id finds nothing.
 */
#include "engine/core/Object.h"

#include <vector>

namespace Engine
{
namespace
{
struct Slot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table
{
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeIndices;
    std::uint32_t live = 0;
};

Table& TheTable()
{
    static Table table;
    return table;
}
} // namespace

bool ObjectTable::IsAlive(ObjectId id)
{
    if (id.index1 == 0)
    {
        return false;
    }
    const Table& table = TheTable();
    // Ids store the index plus one, which leaves 0 free to mean null.
    const std::uint32_t index = id.index1 - 1;
    return index < table.slots.size() && table.slots[index].generation == id.generation &&
           table.slots[index].object != nullptr;
}

Object* ObjectTable::Find(ObjectId id)
{
    return IsAlive(id) ? TheTable().slots[id.index1 - 1].object : nullptr;
}

std::uint32_t ObjectTable::LiveCount()
{
    return TheTable().live;
}

ObjectId ObjectTable::Allocate(Object* object)
{
    Table& table = TheTable();
    std::uint32_t index;
    if (!table.freeIndices.empty())
    {
        index = table.freeIndices.back();
        table.freeIndices.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = object;
    ++table.live;
    // The first object gets {1, 1}. Once it is released the slot's generation is 2, so the next
    // object there gets {1, 2} and the old id reads dead.
    return {index + 1, table.slots[index].generation};
}

void ObjectTable::Release(ObjectId id)
{
    Table& table = TheTable();
    Slot& slot = table.slots[id.index1 - 1];
    slot.object = nullptr;
    ++slot.generation;
    --table.live;
    table.freeIndices.push_back(id.index1 - 1);
}

Object::Object() : m_id(ObjectTable::Allocate(this)) {}
Object::Object(std::string name) : m_id(ObjectTable::Allocate(this)), m_name(std::move(name)) {}
Object::~Object()
{
    // The base destructor runs last, so the id still reads alive while derived destructors run.
    ObjectTable::Release(m_id);
}

} // namespace Engine
