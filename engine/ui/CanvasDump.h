#pragma once
// Canvas elements by name, for scripts and state dumps: an element's path is the path of names below
// its outermost canvas ("MainPanel/m_startBtn"), and the dump lists what a player could see or touch.
//
//   const Engine::SceneObject* start = Engine::FindCanvasElement(runtime, "MainPanel/m_startBtn");
//   dump["elements"] = Engine::DumpCanvasElements(runtime);

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine
{

class Runtime;
class SceneObject;

/// The path of names from below the outermost canvas above `object` down to it ("MainPanel/Label");
/// the canvas object's own name for the canvas itself, and the full path from its root for an object
/// on no canvas.
std::string CanvasPath(const SceneObject& object);

/// The object at `path` below a canvas of the active scene or of the objects kept across scene loads
/// (a canvas inside another one counts too), shown or not; of several matches, the first shown one,
/// else the first. When no element sits at exactly that path, the names in between may be left out:
/// "MainPanel/m_startBtn" finds "MainPanel/Buttons/m_startBtn". Null when no canvas holds the path. Valid
/// until the object is destroyed.
SceneObject* FindCanvasElement(Runtime& runtime, std::string_view path);

/// Every shown canvas element that takes pointer events or shows text, in drawing order, as
/// {"path", "text" (labels only), "interactable" (selectables only), "rect": [x, y, w, h]} with the
/// rectangle in screen pixels from the bottom left.
nlohmann::json DumpCanvasElements(const Runtime& runtime);

} // namespace Engine
