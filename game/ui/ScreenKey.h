#pragma once
// Screens are found by their class: a key is the run-time identity of the concrete screen class, and
// its readable name (without namespaces) goes into the manager's messages.
//
//   ScreenKey key = ScreenKey::Of<MainPanel>();     // key.name == "MainPanel"
//   ScreenKey same = ScreenKey::OfObject(*panel);   // the key of the object's own class

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Orvane
{

/// The identity of a screen class with its short name.
struct ScreenKey
{
    std::type_index type = typeid(void);
    std::string name;

    /// The key of class T.
    template <typename T> static ScreenKey Of() { return {typeid(T), ShortName(typeid(T))}; }
    /// The key of the dynamic class of `object`.
    template <typename T> static ScreenKey OfObject(const T& object)
    {
        return {typeid(object), ShortName(typeid(object))};
    }
    /// The class name of `info` without its namespaces ("Orvane::MainPanel" reads "MainPanel").
    static std::string ShortName(const std::type_info& info);

    friend bool operator==(const ScreenKey& a, const ScreenKey& b) { return a.type == b.type; }
};

} // namespace Orvane
