#pragma once
// Builds the on-screen indicators' manager with its pool of indicator elements, as the main scene's
// canvas holds them:
//
//   GameIndicators* indicators = BuildIndicators(&canvas->transform());   // 8 free elements
//
// Each element is inactive until taken: a RectTransform, an Image (the icon) and a child label.

#include "engine/core/Transform.h"
#include "game/gameplay/GameIndicators.h"

namespace Orvane
{

/// Sprite the pool's images start with (an attached icon replaces it).
inline constexpr const char* kIndicatorSprite = "indicator_icon";

/// Creates an active "GameIndicators" object under `canvas` (nullptr: a scene root) holding `poolSize`
/// inactive indicator elements (negative counts as 0), all in its pool. The manager is owned by the
/// canvas; returns its component.
GameIndicators* BuildIndicators(Engine::Transform* canvas, int poolSize = 8);

} // namespace Orvane
