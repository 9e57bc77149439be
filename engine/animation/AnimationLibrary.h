#pragma once
// Clips and state machines authored in content (the screens keep theirs under content/ui/animations/),
// checked as they load: a fault is a ContentError naming the file, the JSON path and the reason.
//
//   Engine::AnimationLibrary library = Engine::LoadAnimationLibrary("ui/animations/common.json");
//   animator->SetController(library.Controller("popup"));
//
// The file:
//   {
//     "clips": {
//       "Show": {
//         "length": 0.3,                               // optional: the last key's or event's time
//         "loop": false,
//         "tracks": [
//           {"path": "Panel", "property": "scale", "ease": "OutBack",
//            "keys": [[0, 0.6], {"time": 0.3, "value": 1, "interpolation": "linear"}]}
//         ],
//         "events": [{"time": 0.3, "handler": "OnShown", "string": "popup", "float": 1}]
//       }
//     },
//     "controllers": {
//       "popup": {
//         "default": "idle",
//         "states": [{"name": "idle"}, {"name": "shown", "clip": "Show", "speed": 1, "loop": false}],
//         "transitions": [{"from": "idle", "to": "shown", "conditions": [{"trigger": "Show"}],
//                          "exitTime": 0.5, "blend": 0.1}]
//       }
//     }
//   }
// Properties: anchorOffset [x, y], scale [x, y, z] or one number for all three, rotation z degrees
// or [x, y, z], alpha, color ("RRGGBBAA" or [r, g, b, a]), fillFraction, active (true / false or 0 / 1).
// A track's or key's curve: "interpolation" "linear" | "stepped" | "eased", "ease" a curve name of
// Easing.h (it implies "eased"), with "amplitude" and "period". A key's curve runs to the next key.
// Conditions: {"trigger": T}, {"bool": B, "equals": true}, {"float": F, "greater": x} or
// {"float": F, "less": x}. "from": "*" is any state.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

/// Named clips and controllers read from one file. Both are shared: an animator keeps its controller
/// (and the controller its clips) alive however long the library lives.
struct AnimationLibrary
{
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;

    /// The clip called `name`, or null.
    std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
    /// The controller called `name`, or null.
    std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
};

/// Reads `relativePath` in the content folder; any fault is a ContentError.
AnimationLibrary LoadAnimationLibrary(const std::string& relativePath);
/// Reads a parsed document (tests give one made from a string); any fault is a ContentError.
AnimationLibrary ReadAnimationLibrary(const ContentDocument& document);

} // namespace Engine
