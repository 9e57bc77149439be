/*
 * Builds screens from JSON layouts and gives their code checked access to elements, tuning values
 * and palette colours. MakeData prepares a reader, which turns a button's JSON into a function
 * that runs when the screen is built. Read parses its documents at once, whereas LoadFromContent
 * only lists the screen files and leaves Find to parse each on request. Load then builds the
 * elements and wraps them in a ScreenLayout. Theme, reader, parsed layouts and tuning values sit
 * in one shared Data object, whose mutex guards the lookups once it is handed out.
 */
#include "game/ui/ScreenLayouts.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Transform.h"
#include "game/ui/PushButton.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace Orvane
{
namespace
{
// What the JSON of one button said, with the defaults for members it left out. The build function
// holds a copy, so one reading serves several builds. Parts are kept as paths because they have to
// be found anew below each built element.
struct PushButtonPlan
{
    std::string style;
    /// The theme style whose face and edge colours the button takes while it cannot be pressed.
    std::string disabledStyle;
    bool interactable = true;
    bool bounceOnClick = false;
    bool isBouncing = false;
    bool isShining = false;
    bool adButton = false;
    bool repeatOnHold = false;
    float holdDelay = 0.0f;
    float holdFrequency = 0.0f;
    bool playPSOnClick = true;
    bool tapWaitsForScreen = false;
    // Paths of the parts below the button.
    std::string animationTransform;
    std::string fadeGroup;
    std::string blackVeil;
    std::string selected;
    std::string shineImage;
    std::string notificationParent;
    std::string notificationText;
};

// The part at `path` below `element` (the reading checked that it exists), or null for no path.
Engine::SceneObject* PartAt(Engine::SceneObject& element, const std::string& path)
{
    Engine::Transform* part = path.empty() ? nullptr : element.transform().FindChild(path);
    return part ? &part->sceneObject() : nullptr;
}

// Gives null for an empty path and also for a part that has no T, so the button's field is null in
// both cases.
template <class T> T* PartOf(Engine::SceneObject& element, const std::string& path)
{
    Engine::SceneObject* part = PartAt(element, path);
    return part ? part->Find<T>() : nullptr;
}

// Gives a label the text look of the button's style without overriding what the label set for
// itself. Size, colour and font are each checked on their own, while shadow and outline are taken
// over without a check.
void DressLabel(Engine::SceneObject& label, const Engine::UiTextStyle& style)
{
    Engine::Text* text = label.Find<Engine::Text>();
    Engine::UiElementStyle* kept = label.Find<Engine::UiElementStyle>();
    // A label that names its own style keeps all of it.
    if (text == nullptr || (kept != nullptr && !kept->textStyle.empty()))
    {
        return;
    }
    if (kept == nullptr)
    {
        kept = label.Add<Engine::UiElementStyle>();
    }
    // What the label says of itself wins over the button's style.
    if (!kept->textSizeSet)
    {
        text->fontSize = style.size;
        if (text->bestFit)
        {
            // Best fit shrinks from the style's size, never grows past it.
            text->maxSize = style.size;
            // A style size of 40 lets best fit choose between 20 and 40.
            text->minSize = style.size * 0.5f;
        }
    }
    if (!kept->textColorSet)
    {
        text->color = style.color;
    }
    text->shadowColor = style.shadow.color;
    text->shadowDistance = style.shadow.size;
    // A label that names its own font (an icon glyph, say) keeps it.
    if (kept->fontRole.empty())
    {
        kept->font = style.font;
        kept->fontRole = style.fontRole;
        // A style without a font name leaves the text's current font in place, although the font
        // role is still recorded.
        if (!style.font.empty())
        {
            text->font = style.font;
        }
    }
    kept->textOutline = style.outline;
    text->outlineWidth = style.outline.size;
    text->outlineColor = style.outline.color;
}

// Works in two stages: the JSON is read and checked now, and the returned function adds the button
// to an element later. An unknown button style is therefore reported when the layout is read, not
// when a screen is built.
Engine::UiApply ReadPushButton(Engine::JsonReader& reader, const Engine::UiLayoutContext& context)
{
    PushButtonPlan plan;
    const Engine::UiButtonStyle* style = nullptr;
    const Engine::UiTextStyle* labelStyle = nullptr;
    if (reader.Read("style", plan.style))
    {
        const auto found = context.theme.buttonStyles.find(plan.style);
        if (found == context.theme.buttonStyles.end())
        {
            reader.Fail("style", "unknown theme button style \"" + plan.style + "\"");
        }
        // The dereference relies on Fail not returning when the name is unknown.
        style = &found->second;
        const auto text = context.theme.textStyles.find(style->textStyle);
        // A text style that the theme lacks is no error here: labelStyle stays null and the labels
        // keep their own look.
        labelStyle = text == context.theme.textStyles.end() ? nullptr : &text->second;
    }
    std::optional<PushButton::DisabledLook> disabledLook;
    if (reader.Read("disabledStyle", plan.disabledStyle))
    {
        const auto found = context.theme.buttonStyles.find(plan.disabledStyle);
        if (found == context.theme.buttonStyles.end())
        {
            reader.Fail("disabledStyle", "unknown theme button style \"" + plan.disabledStyle + "\"");
        }
        disabledLook = PushButton::DisabledLook{found->second.fill, found->second.edge};
    }
    reader.Read("interactable", plan.interactable);
    reader.Read("bounceOnClick", plan.bounceOnClick);
    reader.Read("isBouncing", plan.isBouncing);
    reader.Read("isShining", plan.isShining);
    reader.Read("adButton", plan.adButton);
    reader.Read("repeatOnHold", plan.repeatOnHold);
    reader.ReadInRange("holdDelay", plan.holdDelay, 0.0f, 60.0f);
    reader.ReadInRange("holdFrequency", plan.holdFrequency, 0.0f, 60.0f);
    reader.Read("playPSOnClick", plan.playPSOnClick);
    reader.Read("tapWaitsForScreen", plan.tapWaitsForScreen);
    if (reader.Has("parts"))
    {
        Engine::JsonReader parts = reader.Object("parts");
        context.ReadDescendant(parts, "animationTransform", plan.animationTransform);
        context.ReadDescendant(parts, "fadeGroup", plan.fadeGroup);
        context.ReadDescendant(parts, "blackVeil", plan.blackVeil);
        context.ReadDescendant(parts, "selected", plan.selected);
        context.ReadDescendant(parts, "shineImage", plan.shineImage);
        context.ReadDescendant(parts, "notificationParent", plan.notificationParent);
        context.ReadDescendant(parts, "notificationText", plan.notificationText);
    }
    // The theme outlives the reading but not necessarily the built screens: copy what is applied.
    const Engine::UiButtonStyle buttonStyle = style ? *style : Engine::UiButtonStyle{};
    const Engine::UiTextStyle textStyle = labelStyle ? *labelStyle : Engine::UiTextStyle{};
    // The default-constructed copies cannot tell whether a style was found, so these flags carry
    // that into the build function.
    const bool styled = style != nullptr;
    const bool labelled = labelStyle != nullptr;
    return [plan, buttonStyle, textStyle, styled, labelled, disabledLook](Engine::SceneObject& element)
    {
        auto* button = element.Add<PushButton>();
        button->m_disabledLook = disabledLook;
        button->m_isInteractable = plan.interactable;
        button->SetInteractable(plan.interactable);
        button->m_bounceOnClick = plan.bounceOnClick;
        button->m_isBouncing = plan.isBouncing;
        button->m_isShining = plan.isShining;
        button->m_adButton = plan.adButton;
        button->m_repeatOnHold = plan.repeatOnHold;
        button->m_holdDelay = plan.holdDelay;
        button->m_holdFrequency = plan.holdFrequency;
        button->m_playPSOnClick = plan.playPSOnClick;
        button->m_tapWaitsForScreen = plan.tapWaitsForScreen;
        button->m_animationTransform = PartOf<Engine::RectTransform>(element, plan.animationTransform);
        button->m_fadeGroup = PartOf<Engine::CanvasGroup>(element, plan.fadeGroup);
        button->m_blackVeilObject = PartAt(element, plan.blackVeil);
        button->m_selectedObject = PartAt(element, plan.selected);
        button->m_shineImage = PartOf<Engine::RectTransform>(element, plan.shineImage);
        button->m_notificationParent = PartAt(element, plan.notificationParent);
        button->m_notificationText = PartOf<Engine::Text>(element, plan.notificationText);
        // Only the element itself and its direct children are searched. A text further down is
        // neither added to m_texts nor dressed. Texts are collected even when there is no text
        // style to dress them with.
        std::vector<Engine::SceneObject*> labels{&element};
        for (int i = 0; i < element.transform().ChildCount(); ++i)
        {
            labels.push_back(&element.transform().GetChild(i)->sceneObject());
        }
        for (Engine::SceneObject* label : labels)
        {
            if (Engine::Text* text = label->Find<Engine::Text>())
            {
                button->m_texts.emplace_back(text);
                if (labelled)
                {
                    DressLabel(*label, textStyle);
                }
            }
        }
        if (!styled)
        {
            return;
        }
        // The element counts among its own labels, so DressLabel may already have added this
        // component; it is looked up again before one is added.
        Engine::UiElementStyle* kept = element.Find<Engine::UiElementStyle>();
        if (kept == nullptr)
        {
            kept = element.Add<Engine::UiElementStyle>();
        }
        kept->buttonStyle = plan.style;
        kept->edgeColor = buttonStyle.edge;
        kept->edgeHeight = buttonStyle.edgeHeight;
        kept->cornerRadius = buttonStyle.cornerRadius;
        kept->shadow = buttonStyle.shadow;
        if (Engine::Image* image = element.Find<Engine::Image>(); image != nullptr)
        {
            // A colour that the layout set on the image wins over the style's fill.
            if (!kept->imageColorSet)
            {
                image->color = buttonStyle.fill;
            }
            // A radius of zero in the style leaves the image's own rounding as it is.
            if (buttonStyle.cornerRadius > 0.0f)
            {
                image->cornerRadius = buttonStyle.cornerRadius;
            }
            // A chunky button stands on its darker lower edge; without one, on its soft shadow.
            if (buttonStyle.edgeHeight > 0.0f)
            {
                // The edge is drawn as a hard shadow: a height of 8 gives an offset of (0, -8)
                // with no softness. It wins when the style has both an edge and a shadow; with
                // neither, the image's shadow stays untouched.
                image->shadowColor = buttonStyle.edge;
                image->shadowOffset = {0.0f, -buttonStyle.edgeHeight};
                image->shadowSoftness = 0.0f;
            }
            else if (buttonStyle.shadow.color.a > 0.0f)
            {
                // Unlike the edge, this branch keeps the image's own softness.
                image->shadowColor = buttonStyle.shadow.color;
                image->shadowOffset = {0.0f, -buttonStyle.shadow.size};
            }
        }
    };
}

// The .json files right in `folder` of the content folder, as content-relative paths, sorted.
std::vector<std::string> JsonFilesIn(const std::string& folder)
{
    return Engine::ListContentFiles(folder, ".json");
}

// Drops the folder and the extension, so "ui/MainPanel.json" gives "MainPanel", the key under
// which the layouts and files are stored.
std::string ScreenName(const std::string& fileName)
{
    return std::filesystem::path(fileName).stem().string();
}

// The element's JSON pointer from that of one of its members.
std::string ElementPathOf(const std::string& memberPath)
{
    // "/root/children/0/tuning" gives "/root/children/0". A path without a slash comes back whole,
    // because substr then gets npos as its length.
    return memberPath.substr(0, memberPath.rfind('/'));
}
} // namespace

// Looks an element up by name or path. A name shared by several elements throws even for an
// optional binding, because there is no telling which one was meant. A missing element throws only
// when it is required and gives null otherwise.
Engine::SceneObject* ScreenLayout::Element(std::string_view name, std::string_view kind,
                                           Binding binding) const
{
    const std::size_t count = m_instance.Count(name);
    if (count > 1)
    {
        throw Engine::ContentError(m_instance.file, "",
                                   "\"" + std::string(name) + "\" names " + std::to_string(count) +
                                       " elements; give the path below the root");
    }
    Engine::SceneObject* element = m_instance.Find(name);
    if (element == nullptr && binding == Binding::Required)
    {
        const std::string rootName = m_instance.elements.empty() ? "" : m_instance.elements.front().namePath;
        throw Engine::ContentError(m_instance.file, "",
                                   "missing required element \"" + std::string(name) + "\" (a " +
                                       std::string(kind) + ") under " + rootName);
    }
    return element;
}

// Throws on every call; the caller has already found that the component is missing. An element
// with no entry in the instance is reported by its own name and without a JSON path.
void ScreenLayout::FailWithout(const Engine::SceneObject& element, std::string_view kind,
                               std::string_view field) const
{
    const Engine::UiLayoutInstance::Entry* entry = m_instance.EntryOf(&element);
    throw Engine::ContentError(m_instance.file, entry ? entry->jsonPath : "",
                               "element \"" + (entry ? entry->namePath : element.Name()) + "\" has no " +
                                   std::string(kind) + " for the field " + std::string(field));
}

// An empty name stands for the root. Any other name has to match exactly one element, or Element
// throws. An object without an entry gives an empty path.
std::string ScreenLayout::ElementPath(std::string_view element) const
{
    const Engine::SceneObject* object =
        element.empty() ? root() : Element(element, "tuning", Binding::Required);
    const Engine::UiLayoutInstance::Entry* entry = m_instance.EntryOf(object);
    return entry ? entry->jsonPath : "";
}

// Uses the key under which the tuning reader stored the values: the file and the element's JSON
// path. `at` is set only on success, so that the caller can report a bad value at its place in the
// file. The result refers to the shared data and is not a copy.
const nlohmann::json& ScreenLayout::TuningValue(std::string_view element, std::string_view name,
                                                Engine::JsonLocation& at) const
{
    const std::string path = ElementPath(element);
    const Engine::JsonLocation tuning{m_instance.file, path + "/tuning"};
    const nlohmann::json* values = m_screens.Tuning(m_instance.file, path);
    const auto found = values ? values->find(std::string(name)) : nlohmann::json::const_iterator{};
    // The null test has to come first: without values there is no end() to compare with. The code
    // below relies on Fail not returning.
    if (values == nullptr || found == values->end())
    {
        tuning.Fail("missing tuning value \"" + std::string(name) + "\"");
    }
    at = tuning.Member(name);
    return *found;
}

// The JSON holds the name of a colour, not its components, so a change to the theme's palette
// reaches each value that names it. `at` is used for both errors, a value that cannot be read as a
// name and a name the palette lacks.
Engine::Color ScreenLayout::PaletteColor(const nlohmann::json& value, const Engine::JsonLocation& at) const
{
    std::string name;
    Engine::ReadJsonValue(value, name, at);
    const auto& palette = m_screens.theme().palette;
    const auto found = palette.find(name);
    if (found == palette.end())
    {
        at.Fail("unknown palette colour \"" + name + "\"");
    }
    return found->second;
}

// Lets a caller reject a value that was found but does not suit it. For the value "speed" of an
// element at "/root", the error is placed at the member "speed" of "/root/tuning".
void ScreenLayout::FailTuning(std::string_view element, std::string_view name,
                              const std::string& reason) const
{
    Engine::JsonLocation{m_instance.file, ElementPath(element) + "/tuning"}.Member(name).Fail(reason);
}

void ScreenLayouts::RegisterGameReaders(Engine::UiLayoutReader& reader)
{
    reader.Register("button", ReadPushButton);
}

std::shared_ptr<ScreenLayouts::Data> ScreenLayouts::MakeData(Engine::UiTheme theme,
                                                             Engine::AnimatorControllers controllers,
                                                             const ComponentKinds& kinds)
{
    // The data must stay at one address from here on, because the tuning reader below captures a
    // plain pointer to its tunings. A shared pointer there would make a cycle, since the data owns
    // the reader.
    auto data = std::make_shared<Data>();
    data->theme = std::move(theme);
    data->controllers = std::move(controllers);
    // The reader is constructed from the members, not the parameters, which have been moved from
    // by now; both moves have to come first.
    data->reader = std::make_unique<Engine::UiLayoutReader>(data->theme, data->controllers);
    Engine::UiLayoutReader& reader = *data->reader;
    RegisterGameReaders(reader);
    if (kinds)
    {
        kinds(reader);
    }
    // The builders read the values when they build; here they are only kept, whatever their names. The
    // reading runs under the data's lock (see Find).
    reader.Register("tuning",
                    [tunings = &data->tunings](Engine::JsonReader& values, const Engine::UiLayoutContext&)
                    {
                        for (const auto& [name, value] : values.Value().items())
                        {
                            values.Ignore(name);
                        }
                        // The location is that of the "tuning" member, so its last step is cut off
                        // to key the values by the element that carries them. Assigning replaces
                        // what an earlier reading of the same element left.
                        const Engine::JsonLocation& at = values.Location();
                        (*tunings)[{at.file, ElementPathOf(at.path)}] = values.Value();
                        // Building does nothing for this kind; screen code fetches the values
                        // through TuningValue.
                        return Engine::UiApply([](Engine::SceneObject&) {});
                    });
    return data;
}

// Parses all documents up front, so a faulty one throws here. No files are recorded, which means
// Find can serve only these layouts.
ScreenLayouts ScreenLayouts::Read(Engine::UiTheme theme, Engine::AnimatorControllers controllers,
                                  const std::vector<Engine::ContentDocument>& layouts,
                                  const ComponentKinds& kinds)
{
    std::shared_ptr<Data> data = MakeData(std::move(theme), std::move(controllers), kinds);
    for (const Engine::ContentDocument& document : layouts)
    {
        // No lock is needed yet, as the data has not been handed out. Of two documents with the
        // same screen name, the later replaces the earlier.
        data->layouts[ScreenName(document.fileName)] = data->reader->Read(document);
    }
    ScreenLayouts screens;
    screens.m_data = std::move(data);
    return screens;
}

// Loads the theme and the animations now but only notes which screen files exist. A fault in a
// screen file therefore shows when Find first asks for that screen.
ScreenLayouts ScreenLayouts::LoadFromContent(const ComponentKinds& kinds)
{
    Engine::UiTheme theme = Engine::LoadUiTheme("ui/theme.json");
    Engine::AnimatorControllers controllers;
    for (const std::string& file : JsonFilesIn("ui/animations"))
    {
        for (auto& [name, controller] : Engine::LoadAnimationLibrary(file).controllers)
        {
            // On a clash emplace keeps the first controller and reports false, so a repeated name
            // throws instead of depending on the order of the files.
            if (!controllers.emplace(name, controller).second)
            {
                throw Engine::ContentError(Engine::ContentFolder::DisplayName(file), "/controllers/" + name,
                                           "another animation file already has a controller called \"" +
                                               name + "\"");
            }
        }
    }
    std::shared_ptr<Data> data = MakeData(std::move(theme), std::move(controllers), kinds);
    for (const std::string& file : JsonFilesIn("ui"))
    {
        // The theme lies in the same folder as the screens but is not one of them.
        if (file != "ui/theme.json")
        {
            data->files.emplace(ScreenName(file), file);
        }
    }
    ScreenLayouts screens;
    screens.m_data = std::move(data);
    return screens;
}

// Returns the parsed layout, reading its file on the first request, or null when the name is
// neither parsed nor listed. The lock covers the reading too, since that writes to the tunings as
// well as the layouts; other callers wait meanwhile.
const Engine::UiLayout* ScreenLayouts::Find(std::string_view screen) const
{
    const std::lock_guard lock(m_data->mutex);
    if (const auto found = m_data->layouts.find(screen); found != m_data->layouts.end())
    {
        return &found->second;
    }
    const auto file = m_data->files.find(screen);
    if (file == m_data->files.end())
    {
        return nullptr;
    }
    // A faulty file is not kept: each call that asks for it reads it again and throws its error.
    Engine::UiLayout layout = m_data->reader->Read(Engine::LoadJsonFile(file->second));
    // Callers use this pointer after the lock is released, so an entry has to keep its address
    // while other screens are added.
    return &m_data->layouts.emplace(file->first, std::move(layout)).first->second;
}

// Tuning values appear only as a by-product of reading a layout, so the result is null until the
// file has been read through Find or Load, and also for an element without tuning.
const nlohmann::json* ScreenLayouts::Tuning(const std::string& file, const std::string& elementPath) const
{
    const std::lock_guard lock(m_data->mutex);
    const auto found = m_data->tunings.find(std::pair{file, elementPath});
    return found == m_data->tunings.end() ? nullptr : &found->second;
}

// A listed file that has been read is in both maps, so a layout's name is added only when no file
// has it, and each name comes out once. A name in the list does not mean that its file has been
// parsed.
std::vector<std::string> ScreenLayouts::Names() const
{
    const std::lock_guard lock(m_data->mutex);
    std::vector<std::string> names;
    for (const auto& [name, file] : m_data->files)
    {
        names.push_back(name);
    }
    for (const auto& [name, layout] : m_data->layouts)
    {
        if (!m_data->files.contains(name))
        {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Find releases the lock before the building starts, so other threads can look up layouts and
// tuning meanwhile. Each call builds new elements from the same parsed layout. Where Find gives
// null for an unknown screen, this throws.
ScreenLayout ScreenLayouts::Load(std::string_view screen, Engine::Transform* parent) const
{
    const Engine::UiLayout* layout = Find(screen);
    if (layout == nullptr)
    {
        throw Engine::ContentError(Engine::ContentFolder::DisplayName("ui/" + std::string(screen) + ".json"),
                                   "", "no layout for the screen " + std::string(screen));
    }
    return ScreenLayout(Engine::BuildUiLayout(*layout, parent), *this);
}

} // namespace Orvane
