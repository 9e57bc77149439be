#pragma once
// The decorative animators and effects as content: a layout element (content/ui/) or a level
// template's object (content/levels/) carries them as members named after the component, e.g.
//   "autoScaleLoop": {"scales": [[1, 1, 1], [1.06, 1.06, 1]], "speed": 0.8, "curve": "pulse"}
//   "rawImgScroll": {"speedX": 0.03, "speedY": 0.015}            on an element with a "textureImage"
//   "autoAnimateColor": {"colors": ["gold", "goldLight"], "speed": 0.6}   (palette names in layouts)
//   "autoAnimateRawImgColor", "autoAnimateTextColor" {colors, curve, speed, target},
//   "autoAnimateTextAlpha" {alphas, curve, speed, target}
//   "autoMoveObject": {"poses": [[0, 0, 0], [40, 0, 0]], "duration": 2, "delay": 0, "pause": 1,
//                      "ease": "inOutSine", "target": "Child"}
//   "shakeRectTfm": {"force": 24, "speed": 3, "curve": {...}, "target": "Child"}
//   "autoDestroy": {"timer": 2}
//   "animationEvent": {"events": [{"call": "shake", "target": "Child"}, {"call": "stopLoop"}]}
//       actions: shake, startLoop, stopLoop, destroy, show, hide, shiftHue, play, setColor (with "index")
//   "animateMaterialUVs": {"rate": [0.2, 0.05], "texture": "_MainTex", "materialIndex": 0}
//   "fxColorChanger": {"color": "FF8800", "mode": "shiftHue" | "changeColor"} on an object with particles
// A curve is "pulse" (0 to 1 and back every two units, the default), "linear", "easeInOut", or
// {"keys": [[time, value], [time, value, inSlope, outSlope], ...], "wrap": "clamp" | "loop" | "pingPong"}.
// "target" names a part below the element (layouts only); the element itself by default.

#include "engine/content/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/screenfiles/UiLayout.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane
{

/// How the readers read what differs between layouts and level templates.
struct EffectFieldContext
{
    /// Reads member `name` as a list of colours; false when absent.
    std::function<bool(Engine::JsonReader&, std::string_view, std::vector<Engine::Color>&)> readColors;
    /// Reads member `name` as the path of a part below the object; null where objects have no named parts.
    std::function<bool(Engine::JsonReader&, std::string_view, std::string&)> readPath;
};

/// Puts a checked component on an object (still inactive).
using EffectApply = std::function<void(Engine::SceneObject&)>;
/// Checks one component's JSON; any fault is a ContentError naming the file and the field.
using EffectReader = EffectApply (*)(Engine::JsonReader&, const EffectFieldContext&);

/// The readers of this folder's components by member name, in the order they are put on.
const std::vector<std::pair<std::string, EffectReader>>& EffectReaders();

/// Reads member `name` as a curve (see above); false when absent.
bool ReadEffectCurve(Engine::JsonReader& reader, std::string_view name, Engine::Curve& out);

/// Adds the readers to a layout reader; colours are the theme's palette names there.
void RegisterEffectLayoutReaders(Engine::UiLayoutReader& reader);

/// Colours of level templates: hex text or [r, g, b(, a)] arrays.
EffectFieldContext TemplateEffectContext();

} // namespace Orvane
