#pragma once
// The scene's touch manager: resolves the "Background" layer's mask at its first frame, for touches
// that need to tell the backdrop from the level's objects.

#include "game/app/Singleton.h"

#include <cstdint>

namespace Orvane::InputControllers
{

/// One per scene (see Singleton).
class TouchManager : public Singleton<TouchManager>
{
public:
    /// Mask of the "Background" layer; 0 before the first frame or when no layer has that name.
    std::uint32_t backgroundLayerMask() const { return m_backgroundLayerMask; }

protected:
    void OnStart() override;

private:
    std::uint32_t m_backgroundLayerMask = 0;
};

} // namespace Orvane::InputControllers
