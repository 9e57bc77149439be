#pragma once
// Screens as content: a layout file is a tree of named canvas elements, each with a rectangle and the
// components it carries. Reading checks the whole file (sprites, theme names, animator controllers,
// every value's type and range) and keeps it as a plan; building makes the SceneObjects later, as often
// as needed, without reading JSON again.
//
//   Engine::UiLayoutReader reader(theme, controllers);        // theme: UiLayoutTheme.h
//   reader.Register("mask", ReadMask);                        // a component kind added elsewhere
//   Engine::UiLayout layout = reader.Load("ui/MainPanel.json");   // throws ContentError
//   Engine::UiLayoutInstance screen = Engine::BuildUiLayout(layout, &canvas->transform());
//   Engine::SceneObject* start = screen.Find("m_startBtn");
//
// The file:
//   {"name": "MainPanel", "rect": {"anchorLow": [0, 0], "anchorHigh": [1, 1], "size": [0, 0]},
//    "children": [
//      {"name": "m_title", "rect": {"anchorLow": [0.5, 1], "anchorHigh": [0.5, 1], "hinge": [0.5, 1],
//                                   "position": [0, -200], "size": [900, 200]},
//       "text": {"text": "CRATES", "style": "title", "alignment": "center"}},
//      {"name": "Coin", "image": {"sprite": "circle", "color": "sun"}, "active": false}]}
// Element members: "name" (required, unique among its siblings), "rect" (anchorLow, anchorHigh, hinge,
// position, size, scale, rotation; the RectTransform's defaults when left out), "active", "children", and one
// member per component kind: "image", "textureImage", "text", "canvasGroup", "button", "animator", the layout
// and control kinds ("row", "column" {padding, spacing, childAlignment, sizeChildrenWidth/Height,
// stretchChildrenWidth/Height}, "grid" {cellSize, spacing, constraint, count, startCorner},
// "sizeHints" {min, preferred, flexible}, "fitToContent" {width, height}, "clipRect" {padding},
// "joystick" {mode, handleRange, deadZone, background, handle}, "textField" {text, placeholder, caret,
// maxLength, upperCase}: paths below the element for its label, hint and caret), plus the kinds registered.
// Any other member is an error, so a typo never passes silently. Colours are names of the theme's palette.
// Texts do not take pointer events unless they say so, so a label never swallows its button's press.

#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/screenfiles/UiLayoutTheme.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

class SceneObject;
class Transform;

/// Animator controllers by name, as layouts name them.
using AnimatorControllers = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

/// The theme values an element was given, kept on it. The image's shape (slicing, corner radius,
/// outline, shadow, a button's lower edge) is also applied to its Image; font, wrapping and best fit
/// wait for the text engine.
struct UiStyleFields
{
    /// The theme's button style name, or "".
    std::string buttonStyle;
    /// The theme's text style name, or "".
    std::string textStyle;
    /// "simple", "filled" or "sliced" as the file said.
    std::string imageType = "simple";
    float cornerRadius = 0.0f;
    UiThemeEdge outline;
    UiThemeEdge shadow;
    /// The button's lower edge.
    Color edgeColor{0.0f, 0.0f, 0.0f, 0.0f};
    float edgeHeight = 0.0f;
    /// The text's font name (resolved from the theme's font roles) and its role.
    std::string font;
    std::string fontRole;
    UiThemeEdge textOutline;
    bool wrap = true;
    bool bestFit = false;
    /// True when the image's colour came from the file rather than from a style.
    bool imageColorSet = false;
    /// True when the text's size or colour came from the file rather than from a style.
    bool textSizeSet = false;
    bool textColorSet = false;
};

/// The UiStyleFields of one element, kept on it so drawing can apply them when it learns how.
class UiElementStyle : public Component, public UiStyleFields
{
};

/// What readers may consult while they check a file: the theme, the known animator controllers and
/// the sprites.
struct UiLayoutContext
{
    const UiTheme& theme;
    const AnimatorControllers& controllers;
    /// The JSON of the element whose component is being read (null outside an element).
    const nlohmann::json* element = nullptr;

    /// True when the element being read has a descendant at `path` ("Veil", "Badge/Count").
    bool HasDescendant(std::string_view path) const;
    /// Reads member `name` as the path of a descendant of the element being read; a path that leads
    /// nowhere is a ContentError.
    bool ReadDescendant(JsonReader& reader, std::string_view name, std::string& out) const;
    /// Reads member `name` as a palette colour name into `out`; an unknown name is a ContentError.
    bool ReadColor(JsonReader& reader, std::string_view name, Color& out) const;
    /// Reads member `name` as a sprite name known to SpriteRegistry ("" is the panel).
    bool ReadSprite(JsonReader& reader, std::string_view name, std::string& out) const;
    /// Reads member `name` as a corner radius: a theme radius name or canvas pixels.
    bool ReadRadius(JsonReader& reader, std::string_view name, float& out) const;
};

/// Puts a checked component on an element being built. Runs after the element's children exist, while
/// the element is still inactive (so creation hooks see every field set).
using UiApply = std::function<void(SceneObject& element)>;
/// Checks one component's JSON (the value of its member) and returns how to put it on an element.
/// Throws ContentError for any fault.
using UiComponentReader = std::function<UiApply(JsonReader& value, const UiLayoutContext& context)>;

/// One element of a checked layout.
struct UiLayoutElement
{
    /// Unique among its siblings.
    std::string name;
    /// Its JSON pointer in the file ("/children/2").
    std::string path;
    /// The element's own active flag once built.
    bool active = true;
    /// The RectTransform's fields (see Graphic.h), canvas pixels at the reference resolution.
    Vector2 anchorLow{0.5f, 0.5f};
    Vector2 anchorHigh{0.5f, 0.5f};
    Vector2 hinge{0.5f, 0.5f};
    Vector2 position = Vector2::Zero();
    Vector2 size{100.0f, 100.0f};
    /// The element's scale and its turn in degrees (counter-clockwise) about its hinge.
    Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    /// In the order the component kinds were registered.
    std::vector<UiApply> components;
    std::vector<UiLayoutElement> children;
};

/// A checked layout file.
struct UiLayout
{
    /// The file as errors name it, e.g. "content/ui/MainPanel.json".
    std::string file;
    /// The file's top element.
    UiLayoutElement root;
};

/// One built copy of a layout: its root object and where each element came from.
struct UiLayoutInstance
{
    /// One built element.
    struct Entry
    {
        /// Empty once destroyed.
        Ref<SceneObject> object;
        /// Names from the root down, "/"-separated ("MainPanel/Body/m_title").
        std::string namePath;
        /// The element's JSON pointer in the file.
        std::string jsonPath;
    };
    /// The layout file's name, for errors found after building.
    std::string file;
    /// Null once destroyed.
    Ref<SceneObject> root;
    /// Every element, root first, parents before children.
    std::vector<Entry> elements;

    /// The element called `name` (a name, or a path of names below the root such as "Body/m_title");
    /// null when there is none or when the name alone fits several elements.
    SceneObject* Find(std::string_view name) const;
    /// How many elements `name` fits (0, 1, or more for a repeated plain name).
    std::size_t Count(std::string_view name) const;
    /// The entry of a built element, or null for an object of another tree.
    const Entry* EntryOf(const SceneObject* object) const;

private:
    bool Fits(const Entry& entry, std::string_view name) const;
};

/// Reads and checks layout files, with a reader for each component kind.
class UiLayoutReader
{
public:
    /// A reader with the engine's component kinds. `theme` and `controllers` must outlive it.
    UiLayoutReader(const UiTheme& theme, const AnimatorControllers& controllers);

    /// Makes member `key` of an element a component read by `reader`; replaces the reader of a kind
    /// already known (keeping its place in the order components are put on).
    void Register(std::string key, UiComponentReader reader);
    /// True when `key` has a reader.
    bool Knows(std::string_view key) const;

    /// Reads `relativePath` in the content folder; any fault is a ContentError.
    UiLayout Load(const std::string& relativePath) const;
    /// Reads a parsed document; any fault is a ContentError.
    UiLayout Read(const ContentDocument& document) const;

private:
    UiLayoutElement ReadElement(JsonReader& reader) const;

    UiLayoutContext m_context;
    std::vector<std::pair<std::string, UiComponentReader>> m_readers;
};

/// Makes the SceneObjects of `layout` under `parent` (a scene root when null). The root ends active
/// when the file says so, and only then are the components' creation hooks run.
UiLayoutInstance BuildUiLayout(const UiLayout& layout, Transform* parent);

} // namespace Engine
