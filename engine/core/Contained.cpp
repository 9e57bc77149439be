/*
 * Builds one error line for an exception that escaped a call: the call's name, the origin if it is
 * still alive, and the message. The exception is not passed in; it is recovered by rethrowing the
 * one being handled.
 */
#include "engine/core/Contained.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine
{
namespace
{
std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string Describe(const Object& origin)
{
    if (const auto* component = dynamic_cast<const Component*>(&origin))
    {
        return component->sceneObject().Path() + " (" + ReadableTypeName(typeid(origin)) + ")";
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(&origin))
    {
        return object->Path();
    }
    return "'" + origin.Name() + "' (" + ReadableTypeName(typeid(origin)) + ")";
}

std::string CurrentMessage()
{
    try
    {
        // A bare throw with no exception being handled ends the program, so this must run inside a
        // catch block.
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "an exception of unknown type";
    }
}
} // namespace

void LogEscapedException(std::string_view call, ObjectId origin) noexcept
{
    try
    {
        std::string line(call);
        // Looked up by id because the failed call may have destroyed its origin.
        if (const Object* object = ObjectTable::Find(origin))
        {
            line += " of " + Describe(*object);
        }
        line += " threw: " + CurrentMessage();
        Log::Error(line);
    }
    catch (...)
    {
        // Out of memory while reporting: nothing better to do than to go on.
    }
}

} // namespace Engine
