#pragma once
// A value that tells its listeners when it changes.
//
//   ListenableProperty<int> score(0, &OnScoreChanged);
//   score = 3;        // OnScoreChanged(3)
//   score = 3;        // same value: nobody is told

#include "engine/event/Event.h"

#include <functional>
#include <utility>

namespace Orvane
{

template <typename T> class ListenableProperty
{
public:
    explicit ListenableProperty(T initial = T{}) : m_value(std::move(initial)) {}
    ListenableProperty(T initial, void (*onChanged)(T)) : m_value(std::move(initial))
    {
        m_onChanged.Add(onChanged);
    }

    /// The current value.
    const T& value() const { return m_value; }
    /// Stores the value, then calls the listeners with it when it differs from the previous one.
    void SetValue(T newValue)
    {
        const bool changed = !(m_value == newValue);
        m_value = std::move(newValue);
        if (changed)
        {
            m_onChanged.Raise(m_value);
        }
    }
    ListenableProperty& operator=(T newValue)
    {
        SetValue(std::move(newValue));
        return *this;
    }
    operator const T&() const { return m_value; }

    /// Listeners combine by value: the same (target, method) or function is added once.
    template <auto Method, typename C> void AddListener(C* target)
    {
        m_onChanged.template Add<Method>(target);
    }
    template <auto Method, typename C> void RemoveListener(C* target)
    {
        m_onChanged.template Remove<Method>(target);
    }
    void AddListener(void (*function)(T)) { m_onChanged.Add(function); }
    void RemoveListener(void (*function)(T)) { m_onChanged.Remove(function); }
    void RemoveAllListeners() { m_onChanged.Clear(); }

private:
    Engine::Event<T> m_onChanged;
    T m_value;
};

} // namespace Orvane
