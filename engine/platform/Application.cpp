#include "engine/platform/Application.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{

void Application::Quit()
{
    if (Runtime* runtime = Runtime::Current())
    {
        runtime->RequestQuit();
    }
}

} // namespace Engine
