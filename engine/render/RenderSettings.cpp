/*
 * Looks up the current runtime's look settings, kept as a runtime extension.
 */
#include "engine/render/RenderSettings.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{

RenderSettings& RenderSettings::Current()
{
    return Runtime::CurrentExtension<RenderSettings>();
}

} // namespace Engine
