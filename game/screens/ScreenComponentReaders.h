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
//   "multiplierGauge": {"cursor": "Needle", "veil": "Veil", "labels": [one per zone], "thresholds": [0.15,
//   ...],
//                       "multipliers": [2, ...], "startRotation": 24, "xPositions": [-300, 300],
//                       "yPositions": [0, 30], "yEase": "inOutSine"}
//       the multiplier zones and the sweeping needle; one multiplier more than there are thresholds
//   "unlockGauge": {"fill": "Track/Fill", "highlight": "Track/Fill/Shine", "percent": "Percent",
//                   "preview": "Preview/Icon", "notComplete": [...], "completed": [...], "fillSeconds": 1}
//       the fill is 100 units wide at 100 % (scale its track to taste)
//   "burst": {"count": 24, "color": "gold", "endColor": "clear", "lifetime": 1.2, "minSpeed": 300,
//             "maxSpeed": 900, "startSize": 30, "endSize": 8, "gravity": [0, -1200], "sprite": "star"}
//       a burst of canvas particles, thrown from the element's hinge when the screen plays it
//   "chest": {"coinsText": "Reward/Coins/Amount", "coinsHolder": "Reward/Coins", "skinImage":
//             "Reward/Skin/Icon", "skinHolder": "Reward/Skin", "burst": "Burst"}
//       a chest of the chest room, on an element that also carries its "button" and "animator"
//   "introKey": {"key": "Key", "back": "Back", "sparkles": "Sparkles"}   a key of the chest room's intro
//   "itemIcon": {}                                 an item's icon (ItemIconView, ItemIcons.h)
//   "safeArea": {}                                 the element covers the screen's safe area (SafeArea.h)
//   "scaleToFit": {"min": 0.8, "max": 1.3, "margin": [40, 20]}
//       the element scales evenly to fill its parent within those scales (ScaleToFit.h)
//   "wide": {"maxAspect": 1.6, "anchorLow": [0, 0.5], "position": [80, 0], "size": [600, 400], "scale": 1.2}
//       the element's placement on a tablet-like screen; members left out keep the authored ones
//       (WideLayout.h)
//   "feverGauge": {"fill": "Ring/Fill", "track": "Ring", "iconBack": "IconBack", "iconFlash": "Flash",
//                  "swirl": "Swirl", "feverFill": "Glow", "feverIcon": "FeverIcon", "burst": "Burst",
//                  "title": "Title", "bonus": "Bonus", "iconBackColor": "sea", "gradient": ["sun", "coral"],
//                  "swirlColor": "gold", "badColor": "coral", "burstColor": "gold", "bonusColor": "gold",
//                  "steps": 5, "fillSeconds": 0.5, "fillEase": "outBack", "feverSeconds": 6,
//                  "drain": false, "drainPerSecond": 0, "colorize": true}
//       the fever gauge (CircularFeverGauge); "fill" is a filled image, the other paths are optional
// and the decorative animators of game/fx/EffectReaders.h ("autoScaleLoop", "rawImgScroll", ...).
// Paths name elements below the element that carries the member.

#include "engine/screenfiles/UiLayout.h"

namespace Orvane
{

/// Adds the members above to `reader`.
void RegisterScreenComponentReaders(Engine::UiLayoutReader& reader);

} // namespace Orvane
