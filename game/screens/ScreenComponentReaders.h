#pragma once
// Layout members for the game's own screen pieces, so a layout file can carry them like the toolkit's:
//   "moveAndFade": {"hideOffset": [0, -400], "duration": 0.5, "ease": "outQuad"}
//       the element slides by hideOffset and fades (with its canvas group, added when missing) when hidden
//   "currencyCounter": {"texts": ["Amount"], "icon": "Icon", "hiddenOffset": [0, 300], "useFade": true,
//                       "useEndLoopBurst": true, "moveDuration": 0.5}
//   "hudKey": {"key": "Key"}                       the key picture scaled in and out below the slot
//   "levelGauge": {"texts": ["From", "To"], "gauge": "Bar/Fill"}
//   "levelProgression": {"slots": "Slots", "previews": ["This", "Next"], "fillColors": [4 palette names],
//                        "worldSprites": [...], "strokeSprites": ["panel", "circle"],
//                        "levelCountPerWorld": 4, "bonusLevelIndex": 1}
//       each child of "slots" has a "Stroke" image, a "Fill" image and a "Bonus" element
//   "burst": {"count": 16, "lifetime": 0.8, "speed": [200, 500], "gravity": [0, -900], "size": [28, 4],
//             "color": "gold", "endColor": "clear", "sprite": "star"}      a canvas particle burst
//   "chest": {"coinsText": "Reward/Coins/Amount", "coinsHolder": "Reward/Coins", "skinImage":
//             "Reward/Skin/Icon", "skinHolder": "Reward/Skin", "burst": "Burst"}
//       a chest of the chest room, on an element that also carries its "button" and "animator"
//   "introKey": {"key": "Key", "back": "Back", "sparkles": "Sparkles"}   a key of the chest room's intro
// Paths name elements below the element that carries the member.

#include "engine/uilayout/UiLayout.h"

namespace Orvane
{

/// Adds the members above to `reader`.
void RegisterScreenComponentReaders(Engine::UiLayoutReader& reader);

} // namespace Orvane
