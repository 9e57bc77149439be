#pragma once
// The animation controller: named parameters (floats, bools, triggers) that the renderer's pose code
// reads to choose and blend a character's animation. Turning the component off freezes the pose
// (a limp body takes over).

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace Engine
{

/// An animation state machine's parameters.
class Animator : public Component
{
public:
    void SetFloatParameter(const std::string& name, float value) { m_floats[name] = value; }
    float FloatParameter(const std::string& name) const
    {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? 0.0f : it->second;
    }
    void SetBoolParameter(const std::string& name, bool value) { m_bools[name] = value; }
    bool BoolParameter(const std::string& name) const
    {
        auto it = m_bools.find(name);
        return it != m_bools.end() && it->second;
    }
    /// Fires a trigger: it stays set until the state machine consumes it.
    void Trigger(const std::string& name)
    {
        m_triggers[name] = true;
        ++m_triggerCounts[name];
    }
    void ClearTrigger(const std::string& name) { m_triggers[name] = false; }
    /// True while the trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const
    {
        auto it = m_triggers.find(name);
        return it != m_triggers.end() && it->second;
    }
    /// Consumes a set trigger (the pose code calls this when it changes state); false when not set.
    bool ConsumeTrigger(const std::string& name)
    {
        auto it = m_triggers.find(name);
        if (it == m_triggers.end() || !it->second)
        {
            return false;
        }
        it->second = false;
        return true;
    }
    /// How many times a trigger was fired (tests and the state dump).
    int TriggerCount(const std::string& name) const
    {
        auto it = m_triggerCounts.find(name);
        return it == m_triggerCounts.end() ? 0 : it->second;
    }
    /// The name of the state the pose code last entered ("Idle", "Dance", ...).
    std::string state = "Idle";

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, bool> m_bools;
    std::map<std::string, bool> m_triggers;
    std::map<std::string, int> m_triggerCounts;
};

} // namespace Engine
