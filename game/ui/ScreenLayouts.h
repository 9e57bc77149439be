#pragma once
// The game's screens as content: the theme (content/ui/theme.json) and the screens' animator controllers
// (content/ui/animations/*.json), read and checked at start, and every layout file (content/ui/*.json),
// read and checked when its screen is first asked for (start-up reads only the screens it shows), then
// built under a screen's object when the screen is made. The game's push button joins the
// toolkit's component kinds under "button"; the screens add their own pieces' kinds when they load.
//
//   const ScreenLayouts& screens = content.screens;                   // LoadFromContent at start
//   ScreenLayout layout = screens.Load("MainPanel", &panel->transform());
//   layout.Bind("m_startBtn", panel->m_startBtn);                     // a ContentError when missing
//   layout.Bind("m_badge", panel->m_badge, Binding::Optional);
//   layout.Tune("m_showDelay", panel->m_showDelay, 0.0f, 60.0f);     // from the root's "tuning"
//
// A "button" member: {"style": "primary", "interactable": true, "bounceOnClick": true, "isBouncing",
// "isShining", "adButton", "repeatOnHold", "holdDelay", "holdFrequency", "playPSOnClick", "parts": {
// "animationTransform", "fadeGroup", "blackVeil", "selected", "shineImage", "notificationParent",
// "notificationText": paths of elements below the button}}. The style's
// fill colours the element's image unless the image names its own colour, and the style's text style
// dresses the labels right under the button that name none; the texts right under it become its texts.
//
// A "tuning" member: {"m_showDelay": 0.6, "m_count": 6, "m_speed": [0, 24, 0], "m_onColor": "leaf"}, the
// values a screen's builder sets on its fields (timings, counts, speeds, palette colours), read when the
// screen is built. It puts nothing on the element.

#include "engine/content/JsonReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/screenfiles/UiLayout.h"
#include "engine/screenfiles/UiLayoutTheme.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvane
{

/// Whether a screen field must find its element.
enum class Binding
{
    Required,
    Optional,
};

class ScreenLayout;

/// Adds component kinds to a layout reader (a screen folder's own pieces, say).
using ComponentKinds = std::function<void(Engine::UiLayoutReader& reader)>;

/// The theme and every screen layout, checked. Copies share what was read.
class ScreenLayouts
{
public:
    /// Reads content/ui/theme.json and content/ui/animations/*.json and lists the content/ui/*.json
    /// layouts, which are read with the game's component kinds and `kinds` on their first Find or Load;
    /// any fault is a ContentError, thrown by the call that reads the faulty file.
    static ScreenLayouts LoadFromContent(const ComponentKinds& kinds);
    /// Reads the given layouts against `theme` and `controllers` (tests give them from strings).
    static ScreenLayouts Read(Engine::UiTheme theme, Engine::AnimatorControllers controllers,
                              const std::vector<Engine::ContentDocument>& layouts,
                              const ComponentKinds& kinds = {});
    /// Adds the game's component kinds (the push button under "button") to `reader`.
    static void RegisterGameReaders(Engine::UiLayoutReader& reader);

    /// The theme every layout was read against.
    const Engine::UiTheme& theme() const { return m_data->theme; }
    /// The layout of `screen` (its file's name without folder and extension), or null; reads its file
    /// on the first call (a ContentError when it is faulty). Safe from any thread.
    const Engine::UiLayout* Find(std::string_view screen) const;
    /// Every screen's name, sorted.
    std::vector<std::string> Names() const;
    /// Builds `screen`'s layout under `parent`; an unknown screen is a ContentError.
    ScreenLayout Load(std::string_view screen, Engine::Transform* parent) const;

private:
    friend class ScreenLayout;

    struct Data
    {
        Engine::UiTheme theme;
        Engine::AnimatorControllers controllers;
        /// Reads the layouts against `theme` and `controllers`, with every component kind registered.
        std::unique_ptr<Engine::UiLayoutReader> reader;
        /// Each screen's content-relative file, for the layouts read on first use.
        std::map<std::string, std::string, std::less<>> files;
        // What was read so far; the screens of one game share them from any thread.
        mutable std::mutex mutex;
        mutable std::map<std::string, Engine::UiLayout, std::less<>> layouts;
        /// The "tuning" members, by file and by their element's JSON pointer.
        mutable std::map<std::pair<std::string, std::string>, nlohmann::json, std::less<>> tunings;
    };
    static std::shared_ptr<Data> MakeData(Engine::UiTheme theme, Engine::AnimatorControllers controllers,
                                          const ComponentKinds& kinds);
    /// The "tuning" member of the element at `elementPath` of `file`, or null.
    const nlohmann::json* Tuning(const std::string& file, const std::string& elementPath) const;

    std::shared_ptr<const Data> m_data = std::make_shared<Data>();
};

/// One screen's layout as built: finds its elements and binds the screen's fields to them.
class ScreenLayout
{
public:
    /// What was built from a layout of `screens`.
    ScreenLayout(Engine::UiLayoutInstance instance, ScreenLayouts screens)
        : m_instance(std::move(instance)), m_screens(std::move(screens))
    {
    }

    /// The layout's root object (null once destroyed).
    Engine::SceneObject* root() const { return m_instance.root.Get(); }
    /// What was built, element by element.
    const Engine::UiLayoutInstance& instance() const { return m_instance; }
    /// The layouts this one came from: the theme, and the layouts of the pieces a screen makes later.
    const ScreenLayouts& screens() const { return m_screens; }

    /// Points `field` at the `T` of the element called `name` (a name, or a path below the root). A
    /// required field whose element is missing, repeated or without a `T` is a ContentError naming the
    /// file, the element and the field; an optional one is left empty and returns false.
    template <class T>
    bool Bind(std::string_view name, Engine::Ref<T>& field, Binding binding = Binding::Required) const
    {
        Engine::SceneObject* element = Element(name, KindName<T>(), binding);
        T* component = nullptr;
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
        {
            component = element;
        }
        else
        {
            component = element ? element->Find<T>() : nullptr;
            if (element && !component && binding == Binding::Required)
            {
                FailWithout(*element, KindName<T>(), name);
            }
        }
        field = component;
        return component != nullptr;
    }

    /// Points `field` at the `T` of each child of the element called `name`, in order (for fields
    /// such as an array of key images). A required list whose element is missing, or any child
    /// without a `T`, is a ContentError; an optional missing list is left empty and returns false.
    template <class T>
    bool BindList(std::string_view name, std::vector<Engine::Ref<T>>& field,
                  Binding binding = Binding::Required) const
    {
        field.clear();
        Engine::SceneObject* element = Element(name, "list", binding);
        if (element == nullptr)
        {
            return false;
        }
        for (int i = 0; i < element->transform().ChildCount(); ++i)
        {
            Engine::SceneObject& child = element->transform().GetChild(i)->sceneObject();
            T* component = child.Find<T>();
            if (component == nullptr)
            {
                FailWithout(child, KindName<T>(), name);
            }
            field.emplace_back(component);
        }
        return true;
    }

    /// Sets `field` from the value called `name` of the root's "tuning" member. A value that is missing
    /// or does not fit the field is a ContentError naming the file and the value; a colour is written
    /// as the name of a palette colour.
    template <class T> void Tune(std::string_view name, T& field) const { TuneAt("", name, field); }
    /// Like Tune, and a value outside [min, max] is a ContentError.
    template <class T> void Tune(std::string_view name, T& field, const T& min, const T& max) const
    {
        T value = field;
        Tune(name, value);
        if (value < min || max < value)
        {
            FailTuning("", name,
                       NumberText(value) + " is out of range [" + NumberText(min) + ", " + NumberText(max) +
                           "]");
        }
        field = value;
    }
    /// Like Tune, from the "tuning" member of the element called `element` ("" for the root).
    template <class T> void TuneAt(std::string_view element, std::string_view name, T& field) const
    {
        Engine::JsonLocation at;
        const nlohmann::json& value = TuningValue(element, name, at);
        if constexpr (std::is_same_v<T, Engine::Color>)
        {
            field = PaletteColor(value, at);
        }
        else
        {
            Engine::ReadJsonValue(value, field, at);
        }
    }

private:
    template <class T> static std::string_view KindName();
    /// The shortest text that reads back as `value`.
    template <class T> static std::string NumberText(T value)
    {
        char text[64];
        return std::string(text, std::to_chars(text, text + sizeof(text), value).ptr);
    }
    /// The JSON pointer of the element called `element` ("" for the root).
    std::string ElementPath(std::string_view element) const;
    const nlohmann::json& TuningValue(std::string_view element, std::string_view name,
                                      Engine::JsonLocation& at) const;
    Engine::Color PaletteColor(const nlohmann::json& value, const Engine::JsonLocation& at) const;
    [[noreturn]] void FailTuning(std::string_view element, std::string_view name,
                                 const std::string& reason) const;
    Engine::SceneObject* Element(std::string_view name, std::string_view kind, Binding binding) const;
    [[noreturn]] void FailWithout(const Engine::SceneObject& element, std::string_view kind,
                                  std::string_view field) const;

    Engine::UiLayoutInstance m_instance;
    ScreenLayouts m_screens;
};

template <class T> std::string_view ScreenLayout::KindName()
{
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
    {
        return "object";
    }
    else if constexpr (std::is_same_v<T, Engine::RectTransform>)
    {
        return "RectTransform";
    }
    else if constexpr (std::is_same_v<T, Engine::Image>)
    {
        return "Image";
    }
    else if constexpr (std::is_same_v<T, Engine::Text>)
    {
        return "Text";
    }
    else if constexpr (std::is_same_v<T, Engine::CanvasGroup>)
    {
        return "CanvasGroup";
    }
    else if constexpr (std::is_base_of_v<Engine::Button, T>)
    {
        return "button";
    }
    else
    {
        return "component of that kind";
    }
}

} // namespace Orvane
