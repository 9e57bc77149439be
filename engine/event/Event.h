#pragma once
// Multicast events. A listener is a delegate: (target, member function) or a free function. Equal
// delegates are the same listener, so adding one twice does nothing and removing it by value works.
//
//   static Engine::Event<bool> onLevelEnd;
//   onLevelEnd.Add<&GamePanel::OnLevelEnd>(this);     // in OnEnable
//   onLevelEnd.Remove<&GamePanel::OnLevelEnd>(this);  // in OnDisable
//   onLevelEnd.Raise(true);
//
// Raising walks a snapshot: listeners added during a raise first run on the next raise, listeners
// removed during a raise are skipped from then on, and a target that is an Engine::Object already
// destroyed is never called. Removed entries are compacted after the outermost raise. A listener that
// throws is logged and abandons that call only: the rest of the raise goes on.

#include "engine/core/Contained.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

template <typename... Args> class Event
{
public:
    Event() = default;
    ~Event() = default;
    /// A copy listens to the same listeners; subscriptions stay with the original.
    Event(const Event& other) : m_entries(other.m_entries) {}
    /// The listeners move, and the subscriptions that named them follow to the new place.
    Event(Event&& other) noexcept : m_entries(std::move(other.m_entries)), m_life(std::move(other.m_life))
    {
        other.m_entries.clear();
        Repoint();
    }
    Event& operator=(const Event& other)
    {
        if (this != &other)
        {
            Replace(other.m_entries);
            m_life.reset();
        }
        return *this;
    }
    /// Safe during this event's own raise: the raise goes on over what is left, and the list is
    /// compacted once the outermost raise ends.
    Event& operator=(Event&& other) noexcept
    {
        if (this != &other)
        {
            std::vector<Entry> moved = std::move(other.m_entries);
            other.m_entries.clear();
            Replace(std::move(moved));
            m_life = std::move(other.m_life);
            Repoint();
        }
        return *this;
    }

    /// A handle that reads as this event while it lives (and follows it when it is moved), for
    /// subscriptions that remove their listener later.
    std::weak_ptr<Event*> LifeToken() const
    {
        if (!m_life)
        {
            m_life = std::make_shared<Event*>(const_cast<Event*>(this));
        }
        return m_life;
    }

    /// Adds `target->*Method` unless that pair is already listening.
    template <auto Method, typename C> void Add(C* target) { AddEntry(MakeMember<Method>(target)); }
    /// Removes `target->*Method`; does nothing when it is not listening.
    template <auto Method, typename C> void Remove(C* target) { RemoveEntry(MakeMember<Method>(target)); }
    /// Adds a free function unless it is already listening.
    void Add(void (*function)(Args...)) { AddEntry(MakeFree(function)); }
    /// Removes a free function.
    void Remove(void (*function)(Args...)) { RemoveEntry(MakeFree(function)); }
    /// Adds a callable owned by `owner`: it stops when the owner is destroyed and is removed by
    /// RemoveAll(owner). Each call adds a new listener (callables have no equality).
    void AddOwned(const Object* owner, std::function<void(Args...)> callable)
    {
        Entry entry;
        entry.target = owner;
        entry.id = owner ? owner->Id() : ObjectId{};
        entry.checkAlive = owner != nullptr;
        entry.owned = std::make_shared<std::function<void(Args...)>>(std::move(callable));
        m_entries.push_back(std::move(entry));
    }
    /// Removes every listener whose target or owner is `target`.
    void RemoveAll(const void* target)
    {
        for (Entry& entry : m_entries)
        {
            if (entry.target == target)
            {
                entry.removed = true;
            }
        }
        Compact();
    }
    /// Removes every listener.
    void Clear()
    {
        for (Entry& entry : m_entries)
        {
            entry.removed = true;
        }
        Compact();
    }
    /// Calls every listener in the order added; one that throws is logged and the others still run.
    void Raise(Args... args)
    {
        const std::size_t count = m_entries.size();
        // Whatever way the raise ends, its depth is given back: a depth left raised would stop the
        // list from ever compacting again.
        RaiseScope scope(*this);
        // The size is asked again each time: a listener may empty or replace the list.
        for (std::size_t i = 0; i < count && i < m_entries.size(); ++i)
        {
            if (m_entries[i].removed)
            {
                continue;
            }
            // Copied: a listener may add entries and reallocate the list while it runs.
            Entry entry = m_entries[i];
            if (entry.checkAlive && !ObjectTable::IsAlive(entry.id))
            {
                m_entries[i].removed = true; // its target is gone for good
                continue;
            }
            RunContained("An event listener", entry.id,
                         [&]
                         {
                             if (entry.owned)
                             {
                                 (*entry.owned)(args...);
                             }
                             else
                             {
                                 entry.thunk(entry.target, entry.function, args...);
                             }
                         });
        }
    }
    /// Number of listeners not removed (dead targets included until they are removed).
    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const Entry& entry : m_entries)
        {
            n += entry.removed ? 0 : 1;
        }
        return n;
    }

private:
    using Thunk = void (*)(const void*, void (*)(Args...), Args...);

    struct RaiseScope
    {
        explicit RaiseScope(Event& event) : m_event(event) { ++m_event.m_raiseDepth; }
        ~RaiseScope()
        {
            --m_event.m_raiseDepth;
            m_event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& m_event;
    };

    struct Entry
    {
        const void* target = nullptr;
        ObjectId id;
        bool checkAlive = false;
        bool removed = false;
        Thunk thunk = nullptr;
        void (*function)(Args...) = nullptr;
        std::shared_ptr<std::function<void(Args...)>> owned;

        bool SameListener(const Entry& other) const
        {
            return !owned && !other.owned && target == other.target && thunk == other.thunk &&
                   function == other.function && id == other.id;
        }
    };

    template <auto Method, typename C>
    static void MemberThunk(const void* target, void (*)(Args...), Args... args)
    {
        (static_cast<C*>(const_cast<void*>(target))->*Method)(args...);
    }
    static void FreeThunk(const void*, void (*function)(Args...), Args... args) { function(args...); }

    template <auto Method, typename C> static Entry MakeMember(C* target)
    {
        Entry entry;
        entry.target = target;
        entry.thunk = &MemberThunk<Method, C>;
        if constexpr (std::is_base_of_v<Object, C>)
        {
            entry.id = static_cast<const Object*>(target)->Id();
            entry.checkAlive = true;
        }
        return entry;
    }
    static Entry MakeFree(void (*function)(Args...))
    {
        Entry entry;
        entry.thunk = &FreeThunk;
        entry.function = function;
        return entry;
    }

    void AddEntry(Entry entry)
    {
        for (const Entry& existing : m_entries)
        {
            if (!existing.removed && existing.SameListener(entry))
            {
                return;
            }
        }
        m_entries.push_back(std::move(entry));
    }
    void RemoveEntry(const Entry& entry)
    {
        for (Entry& existing : m_entries)
        {
            if (!existing.removed && existing.SameListener(entry))
            {
                existing.removed = true;
            }
        }
        Compact();
    }
    void Repoint()
    {
        if (m_life)
        {
            *m_life = this;
        }
    }
    /// Takes `entries` in place of the current ones; during a raise the current ones are only marked
    /// removed, so the raise's indices stay valid.
    template <typename List> void Replace(List&& entries)
    {
        if (m_raiseDepth > 0)
        {
            for (Entry& entry : m_entries)
            {
                entry.removed = true;
            }
            for (const Entry& entry : entries)
            {
                m_entries.push_back(entry);
            }
            return;
        }
        m_entries = std::forward<List>(entries);
    }
    void Compact()
    {
        if (m_raiseDepth > 0)
        {
            return;
        }
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
    }

    std::vector<Entry> m_entries;
    int m_raiseDepth = 0;
    mutable std::shared_ptr<Event*> m_life;
};

} // namespace Engine
