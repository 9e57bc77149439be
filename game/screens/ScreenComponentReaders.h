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
//   "itemIcon": {}                                 an item's icon (ItemIconView, ItemIcons.h)
// Paths name elements below the element that carries the member.

#include "engine/uilayout/UiLayout.h"

namespace Orvane
{

/// Adds the members above to `reader`.
void RegisterScreenComponentReaders(Engine::UiLayoutReader& reader);

} // namespace Orvane
