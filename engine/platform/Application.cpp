/*
 * Keeps frame pacing in the current runtime's extension and forwards quit requests, which do
 * nothing without a runtime.
 */
#include "engine/platform/Application.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{

FramePacing& Application::Pacing()
{
    return Runtime::CurrentExtension<FramePacing>();
}

void Application::Quit()
{
    if (Runtime* runtime = Runtime::Current())
    {
        runtime->RequestQuit();
    }
}

} // namespace Engine
