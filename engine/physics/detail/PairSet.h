#pragma once
// A set of collider pairs kept from one physics step to the next, so that a step only adds the pairs
// that began and removes those that ended instead of building the whole set again. Entries sit in one
// dense array (walked without chasing nodes), found by key through a hash index, and listed per
// collider so that a collider leaving the world finds its own pairs without a search over all of them.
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
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second];
    }
    bool Contains(const PairKey& key) const { return m_index.contains(key); }

    /// A new entry for `key`, which must not be in the set.
    Entry& Add(const PairKey& key)
    {
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back();
        m_entries.back().key = key;
        m_byCollider[key.orderA].push_back(key);
        m_byCollider[key.orderB].push_back(key);
        return m_entries.back();
    }

    /// Removes the entry of `key`, if any.
    void Remove(const PairKey& key)
    {
        auto it = m_index.find(key);
        if (it != m_index.end())
        {
            RemoveAt(it->second);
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
        m_index.clear();
        m_byCollider.clear();
    }

private:
    void RemoveAt(std::size_t index)
    {
        const PairKey key = m_entries[index].key;
        Unlist(key.orderA, key);
        Unlist(key.orderB, key);
        m_index.erase(key);
        if (index + 1 != m_entries.size())
        {
            m_entries[index] = std::move(m_entries.back());
            m_index[m_entries[index].key] = index;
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
    std::unordered_map<PairKey, std::size_t, PairKeyHash> m_index;
    std::unordered_map<std::uint64_t, std::vector<PairKey>> m_byCollider;
};

} // namespace Engine
