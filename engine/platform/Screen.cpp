/*
 * Looks up the current runtime's size record for the header's accessors.
 */
#include "engine/platform/Screen.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{

ScreenSize& Screen::Current()
{
    return Runtime::CurrentExtension<ScreenSize>();
}

} // namespace Engine
