#pragma once
// The listeners a component added, remembered so that they go with it: a component holds one
// Subscriptions for what it hears as long as it lives (disconnected when it is destroyed) and, where it
// listens only while enabled, another that its OnDisable disconnects. No hand-written Remove to forget.
//
//   Engine::Subscriptions m_subscriptions;                               // a member of the component
//   m_subscriptions.Listen<&WinPanel::OnClickCollect>(button->onClick, this);   // in OnCreate
//   m_whileEnabled.DisconnectAll();                                      // in OnDisable
//
// An event that is gone first (its owner destroyed before the listener) is simply skipped: each
// subscription holds the event's life token, not the event.

#include "engine/event/Event.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

class Subscriptions
{
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    /// Removes every listener still subscribed.
    ~Subscriptions() { DisconnectAll(); }

    /// Adds `target->*Method` to `event` and remembers it for DisconnectAll.
    template <auto Method, typename C, typename... Args> void Listen(Event<Args...>& event, C* target)
    {
        event.template Add<Method>(target);
        std::weak_ptr<Event<Args...>*> life = event.LifeToken();
        m_removers.push_back(
            [life, target]
            {
                if (const std::shared_ptr<Event<Args...>*> live = life.lock(); live && *live)
                {
                    (*live)->template Remove<Method>(target);
                }
            });
    }

    /// Removes every listener added through this object from the events still alive; safe to call
    /// again, and from inside a raise of one of those events.
    void DisconnectAll()
    {
        std::vector<std::function<void()>> removers = std::move(m_removers);
        m_removers.clear();
        for (const std::function<void()>& remove : removers)
        {
            remove();
        }
    }

    /// Listeners added and not yet disconnected.
    std::size_t Count() const { return m_removers.size(); }

private:
    std::vector<std::function<void()>> m_removers;
};

} // namespace Engine
