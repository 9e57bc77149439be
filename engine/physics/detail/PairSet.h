#pragma once
// A set of collider pairs kept from one physics step to the next, so that a step only adds the pairs
// that began and removes those that ended instead of building the whole set again. Entries sit in one
// dense array (walked without chasing nodes), are found by key through an open-addressed index (every
// pair still there is looked up once a step, so the lookup must be cheap), and are listed per collider
// so that a collider leaving the world finds its own pairs without a search over all of them.
//
//   PairSet<Entry> set;            // Entry has a `PairKey key` member
//   if (Entry* entry = set.Find(key)) { ... } else { set.Add(key).payload = ...; }
//   set.RemoveIf([](const Entry& e) { return ended(e); }, [](Entry& e) { ... });

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{

/// Two colliders' creation orders, the lower first.
struct PairKey
{
    std::uint64_t orderA = 0;
    std::uint64_t orderB = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PairKeyHash
{
    std::size_t operator()(const PairKey& key) const noexcept
    {
        // Orders are small consecutive numbers: spread them before combining.
        std::uint64_t h = key.orderA * 0x9E3779B97F4A7C15ull ^ (key.orderB + 0x632BE59BD9B4E019ull);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

/// Pairs by key with a per-collider listing. Entry pointers and references stay valid only until the
/// next Add or Remove.
template <typename Entry> class PairSet
{
public:
    Entry* Find(const PairKey& key)
    {
        const std::size_t slot = SlotOf(key);
        return slot == NoSlot ? nullptr : &m_entries[m_slots[slot].index - 1];
    }
    bool Contains(const PairKey& key) const { return SlotOf(key) != NoSlot; }

    /// A new entry for `key`, which must not be in the set.
    Entry& Add(const PairKey& key)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
        {
            Grow();
        }
        std::size_t slot = Home(key);
        while (m_slots[slot].index != 0)
        {
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_slots[slot] = {key, static_cast<std::uint32_t>(m_entries.size() + 1)};
        m_entries.emplace_back();
        m_entries.back().key = key;
        m_byCollider[key.orderA].push_back(key);
        m_byCollider[key.orderB].push_back(key);
        return m_entries.back();
    }

    /// Removes the entry of `key`, if any.
    void Remove(const PairKey& key)
    {
        if (const std::size_t slot = SlotOf(key); slot != NoSlot)
        {
            RemoveAt(m_slots[slot].index - 1);
        }
    }

    /// Removes every entry for which `ended` holds, handing it to `take` just before.
    template <typename Ended, typename Take> void RemoveIf(Ended&& ended, Take&& take)
    {
        for (std::size_t i = 0; i < m_entries.size();)
        {
            if (ended(m_entries[i]))
            {
                take(m_entries[i]);
                RemoveAt(i); // the last entry moves into slot i: look at it next
            }
            else
            {
                ++i;
            }
        }
    }

    /// The keys of the pairs the collider of `order` is part of, in no particular order (a copy: the
    /// caller may remove them as it goes).
    std::vector<PairKey> PairsOf(std::uint64_t order) const
    {
        auto it = m_byCollider.find(order);
        return it == m_byCollider.end() ? std::vector<PairKey>{} : it->second;
    }

    std::size_t size() const { return m_entries.size(); }
    const std::vector<Entry>& entries() const { return m_entries; }

    void Clear()
    {
        m_entries.clear();
        m_slots.clear();
        m_byCollider.clear();
    }

private:
    /// A slot of the index: the entry's position + 1, or 0 when free.
    struct Slot
    {
        PairKey key;
        std::uint32_t index = 0;
    };
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    std::size_t Home(const PairKey& key) const { return PairKeyHash{}(key) & (m_slots.size() - 1); }

    std::size_t SlotOf(const PairKey& key) const
    {
        if (m_slots.empty())
        {
            return NoSlot;
        }
        for (std::size_t slot = Home(key);; slot = (slot + 1) & (m_slots.size() - 1))
        {
            if (m_slots[slot].index == 0)
            {
                return NoSlot;
            }
            if (m_slots[slot].key == key)
            {
                return slot;
            }
        }
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& used : old)
        {
            if (used.index != 0)
            {
                std::size_t slot = Home(used.key);
                while (m_slots[slot].index != 0)
                {
                    slot = (slot + 1) & (m_slots.size() - 1);
                }
                m_slots[slot] = used;
            }
        }
    }

    /// Frees a slot, moving back the slots after it that would otherwise be cut off from their home.
    void FreeSlot(std::size_t hole)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; m_slots[next].index != 0; next = (next + 1) & mask)
        {
            const std::size_t home = Home(m_slots[next].key);
            // The entry at `next` may fill the hole when its home is not cyclically in (hole, next].
            if (((next - home) & mask) >= ((next - hole) & mask))
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = Slot{};
    }

    void RemoveAt(std::size_t index)
    {
        const PairKey key = m_entries[index].key;
        Unlist(key.orderA, key);
        Unlist(key.orderB, key);
        FreeSlot(SlotOf(key));
        if (index + 1 != m_entries.size())
        {
            m_entries[index] = std::move(m_entries.back());
            m_slots[SlotOf(m_entries[index].key)].index = static_cast<std::uint32_t>(index + 1);
        }
        m_entries.pop_back();
    }

    void Unlist(std::uint64_t order, const PairKey& key)
    {
        auto it = m_byCollider.find(order);
        if (it == m_byCollider.end())
        {
            return;
        }
        std::vector<PairKey>& keys = it->second;
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            if (keys[i] == key)
            {
                keys[i] = keys.back();
                keys.pop_back();
                break;
            }
        }
        if (keys.empty())
        {
            m_byCollider.erase(it); // colliders come and go all game: keep no empty lists behind
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots; ///< a power of two in size, at most half full
    std::unordered_map<std::uint64_t, std::vector<PairKey>> m_byCollider;
};

} // namespace Engine
