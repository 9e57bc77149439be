#pragma once
// Frames without a window: each a fixed --dt, so runs repeat exactly; script times are game-loop
// seconds. GL is opened offscreen only when a picture is asked for.

#include "engine/host/HostBackEnd.h"

namespace Engine
{

/// The headless back end.
class HeadlessBackEnd final : public HostBackEnd
{
public:
    bool Run(HostLoop& loop, std::string& error) override;
};

} // namespace Engine
