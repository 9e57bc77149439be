#pragma once
// Builds the on-screen indicators' manager with its pool of indicator elements, as the main scene's
// canvas holds them:
//
//   GameIndicators* indicators = BuildIndicators(&canvas->transform());   // 32 free elements
//
// Each element is inactive until taken: a RectTransform with, drawn in this order, the counter's dark
// "Pill" and its "Text" label, then the icon's "Pointer" tip and the "Icon" disc.

#include "engine/core/Transform.h"
#include "game/gameplay/GameIndicators.h"

namespace Orvane
{

/// Sprite the pool's images start with (an attached icon replaces it).
inline constexpr const char* kIndicatorSprite = "indicator_icon";
/// The survivors' icon: a head over a life vest's shoulders.
inline constexpr const char* kSurvivorIndicatorSprite = "survivor_icon";

/// Creates an active "GameIndicators" object under `canvas` (nullptr: a scene root) holding `poolSize`
/// (enough for two boats' counters, the home boat's icon and the survivors of the busiest level)
/// inactive indicator elements (negative counts as 0), all in its pool. The manager is owned by the
/// canvas; returns its component.
GameIndicators* BuildIndicators(Engine::Transform* canvas, int poolSize = 32);

} // namespace Orvane
