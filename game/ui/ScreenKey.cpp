/*
 * Turns a run-time type's name into the short class name that screen keys carry.
 */
#include "game/ui/ScreenKey.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Orvane
{

std::string ScreenKey::ShortName(const std::type_info& info)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    // Keep the last component of a qualified name, but not inside template arguments.
    int depth = 0;
    // For "Orvane::List<Orvane::Item>" the first "::" sets start to 8; the second lies at depth 1
    // and is skipped, leaving "List<Orvane::Item>".
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == '<')
        {
            ++depth;
        }
        else if (name[i] == '>')
        {
            --depth;
        }
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            start = i + 2;
        }
    }
    return name.substr(start);
}

} // namespace Orvane
