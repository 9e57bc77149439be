#pragma once
// Failures stay where they happen. A hook, event listener, routine step or tween callback that throws
// is logged as an error (its message, the call and the object it came from) and abandons that call
// only: the frame, and the rest of an event's raise, go on.
//
//   Engine::RunContained("OnFrame", component.Id(), [&] { component.OnFrame(); });
//   // on a throw: "Error: OnFrame of Level/Crate (Crate) threw: <message>"

#include "engine/core/Object.h"

#include <string_view>

namespace Engine
{

/// Logs the exception being handled as an error naming `call` and, while it is alive, the object
/// `origin` (null or dead: not named). Only valid inside a catch block.
[[gnu::cold]] void LogEscapedException(std::string_view call, ObjectId origin) noexcept;

/// Runs `body`; an exception escaping it is logged as coming from `call` of `origin` and goes no
/// further.
template <typename Body> void RunContained(std::string_view call, ObjectId origin, Body&& body) noexcept
{
    try
    {
        body();
    }
    catch (...)
    {
        LogEscapedException(call, origin);
    }
}

} // namespace Engine
