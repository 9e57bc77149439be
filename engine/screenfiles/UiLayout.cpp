/*
 * Turns a JSON screen description into a plan, then turns the plan into live scene objects.
 * UiLayoutReader walks the elements recursively, checks members and values against the theme, the
 * sprite registry and the animator controllers, and has a registered reader turn each component
 * member into a UiApply closure. BuildUiLayout later creates the object tree, runs those closures
 * on it and activates the root last. Because reading creates no scene objects, bad content is
 * reported before anything is built, and one plan can be built more than once. The resulting
 * UiLayoutInstance finds elements by the paths recorded during the build.
 */
#include "engine/screenfiles/UiLayout.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/screenfiles/detail/UiLayoutControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

namespace Engine
{
namespace
{
// Canvas pixels at the 1080x1920 reference; anything beyond is a typo, not a layout.
constexpr float kMaxCanvasPixels = 100000.0f;

// The element's own members; every other member must be a registered component kind.
constexpr std::array<std::string_view, 4> kElementMembers{"name", "rect", "active", "children"};

// Image and text closures on the same element share one style record: whichever runs first adds
// it, and the other finds it. Each writes just its own fields, so neither wipes what the other
// kept.
UiElementStyle& StyleOf(SceneObject& element)
{
    UiElementStyle* style = element.Find<UiElementStyle>();
    return style ? *style : *element.Add<UiElementStyle>();
}

// Formats a value for error messages. %g drops trailing zeros, so 0.5 gives "0.5" and 100000 gives
// "100000".
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Reads an optional two-component member. When it is absent, out keeps its default; when present,
// both axes must be finite and within [min, max], bounds included. The error location names the
// failing axis, 0 for x and 1 for y.
void ReadVector(JsonReader& reader, std::string_view name, Vector2& out, float min, float max)
{
    Vector2 value = out;
    if (!reader.Read(name, value))
    {
        return;
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        const float component = axis == 0 ? value.x : value.y;
        // The isfinite test is needed because NaN compares false with both bounds and would
        // otherwise pass the range check.
        if (!std::isfinite(component) || component < min || max < component)
        {
            reader.Location()
                .Member(name)
                .Element(static_cast<std::size_t>(axis))
                .Fail(Number(component) + " is out of range [" + Number(min) + ", " + Number(max) + "]");
        }
    }
    // Assigned only after both axes have passed, so out never holds a half-checked vector.
    out = value;
}

// Parses into local values and returns a closure that owns copies of them. The closure must not
// capture the reader or the context, since it runs at build time, after both may be gone.
UiApply ReadImage(JsonReader& reader, const UiLayoutContext& context)
{
    static constexpr EnumName<FillShape> kMethods[] = {
        {"horizontal", FillShape::Horizontal},
        {"vertical", FillShape::Vertical},
        {"radial360", FillShape::Radial360},
    };
    // Maps each name to itself: ReadEnum is used here to reject other spellings while the type
    // stays text, which is also the form the style record keeps.
    static constexpr EnumName<std::string_view> kTypes[] = {
        {"simple", "simple"}, {"filled", "filled"}, {"sliced", "sliced"}};
    struct
    {
        Color color = Color::White();
        bool receivesPointer = true;
        std::string sprite;
        Image::Type type = Image::Type::Simple;
        FillShape fillShape = FillShape::Horizontal;
        float fillFraction = 1.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;
    } image;
    // Holds what the element's style record will keep, including whether the file itself named a
    // colour, as opposed to leaving the white default.
    UiStyleFields style;
    context.ReadSprite(reader, "sprite", image.sprite);
    style.imageColorSet = context.ReadColor(reader, "color", image.color);
    std::string_view type = "simple";
    reader.ReadEnum(std::string_view("type"), type, std::span(kTypes));
    style.imageType = std::string(type);
    // "sliced" becomes Simple for now; the closure switches it to Sliced once it can set the
    // border along with it.
    image.type = type == "filled" ? Image::Type::Filled : Image::Type::Simple;
    reader.ReadEnum("fillShape", image.fillShape, std::span(kMethods));
    reader.ReadInRange("fillFraction", image.fillFraction, 0.0f, 1.0f);
    reader.ReadInRange("fillOrigin", image.fillOrigin, 0, 1);
    reader.Read("fillClockwise", image.fillClockwise);
    reader.Read("receivesPointer", image.receivesPointer);
    context.ReadRadius(reader, "cornerRadius", style.cornerRadius);
    if (reader.Has("outline"))
    {
        JsonReader outline = reader.Object("outline");
        context.ReadColor(outline, "color", style.outline.color);
        outline.ReadInRange("width", style.outline.size, 0.0f, kMaxCanvasPixels);
    }
    if (reader.Has("shadow"))
    {
        JsonReader shadow = reader.Object("shadow");
        context.ReadColor(shadow, "color", style.shadow.color);
        shadow.ReadInRange("distance", style.shadow.size, 0.0f, kMaxCanvasPixels);
    }
    // Captures by value and leaves the captures unchanged, so every build from the same plan gives
    // the same image.
    return [image, style](SceneObject& element)
    {
        Image* made = element.Add<Image>();
        made->color = image.color;
        made->receivesPointer = image.receivesPointer;
        made->sprite = image.sprite;
        made->type = image.type;
        made->fillShape = image.fillShape;
        made->fillFraction = image.fillFraction;
        made->fillOrigin = image.fillOrigin;
        made->fillClockwise = image.fillClockwise;
        // The theme's shape: rounded corners kept at any size, an outline and a soft shadow.
        if (style.imageType == "sliced")
        {
            made->type = Image::Type::Sliced;
            // The slice border follows the corner radius when there is one: a radius of 40 gives
            // 40 on all four sides, and a radius of 0 falls back to 24.
            const float border = style.cornerRadius > 0.0f ? style.cornerRadius : 24.0f;
            made->sliceBorder = {border, border, border, border};
        }
        if (style.cornerRadius > 0.0f)
        {
            made->cornerRadius = style.cornerRadius;
        }
        made->outlineWidth = style.outline.size;
        made->outlineColor = style.outline.color;
        // A fully transparent shadow colour counts as no shadow and leaves the Image's own shadow
        // fields alone. Otherwise the distance becomes a vertical offset with the sign turned: 8
        // gives {0, -8}.
        if (style.shadow.color.a > 0.0f)
        {
            made->shadowColor = style.shadow.color;
            made->shadowOffset = {0.0f, -style.shadow.size};
        }
        // The style is kept beside the Image because some of it cannot be read back from there,
        // such as whether the colour came from the file or which radius was asked for.
        UiElementStyle& kept = StyleOf(element);
        kept.imageType = style.imageType;
        kept.cornerRadius = style.cornerRadius;
        kept.outline = style.outline;
        kept.shadow = style.shadow;
        kept.imageColorSet = style.imageColorSet;
    };
}

// Same pattern as ReadImage, but the texture name is not checked against any registry, and no
// style record is kept.
UiApply ReadTextureImage(JsonReader& reader, const UiLayoutContext& context)
{
    struct
    {
        std::string texture;
        Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
        Color color = Color::White();
        bool receivesPointer = true;
    } raw;
    reader.Read("texture", raw.texture);
    context.ReadColor(reader, "color", raw.color);
    reader.Read("receivesPointer", raw.receivesPointer);
    std::vector<float> uv;
    if (reader.Read("uvRect", uv))
    {
        // Exactly four numbers are required because the next step indexes 0 to 3; it relies on
        // Fail not returning. The values themselves have no range limit. Without the member, the
        // rectangle stays {0, 0, 1, 1}.
        if (uv.size() != 4)
        {
            reader.Fail("uvRect", "expected [x, y, width, height]");
        }
        raw.uvRect = Rect{uv[0], uv[1], uv[2], uv[3]};
    }
    return [raw](SceneObject& element)
    {
        TextureImage* made = element.Add<TextureImage>();
        made->texture = raw.texture;
        made->uvRect = raw.uvRect;
        made->color = raw.color;
        made->receivesPointer = raw.receivesPointer;
    };
}

// Builds a text in layers: built-in defaults first, then the named theme style, then the element's
// own members. Each layer overwrites the one before, so the order of the reads decides which value
// wins.
UiApply ReadText(JsonReader& reader, const UiLayoutContext& context)
{
    static constexpr EnumName<TextAlignment> kAlignments[] = {
        {"left", TextAlignment::Left},
        {"center", TextAlignment::Center},
        {"right", TextAlignment::Right},
    };
    struct
    {
        std::string text;
        float fontSize = 36.0f;
        TextAlignment alignment = TextAlignment::Center;
        Color color = Color::White();
        bool receivesPointer = false;
        Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
        float shadowDistance = 3.0f;
    } text;
    UiStyleFields style;
    // Must come before the "font", "size" and "color" reads below, or the theme style would
    // overwrite the element's own choices. Shadow and outline have no member of their own here, so
    // a theme style is their only source.
    if (reader.Read("style", style.textStyle))
    {
        const auto found = context.theme.textStyles.find(style.textStyle);
        if (found == context.theme.textStyles.end())
        {
            reader.Fail("style", "unknown theme text style \"" + style.textStyle + "\"");
        }
        const UiTextStyle& themed = found->second;
        text.fontSize = themed.size;
        text.color = themed.color;
        text.shadowColor = themed.shadow.color;
        text.shadowDistance = themed.shadow.size;
        style.font = themed.font;
        style.fontRole = themed.fontRole;
        style.textOutline = themed.outline;
    }
    reader.Read("text", text.text);
    // Replaces the role and the font from the theme style together, so the two kept values stay in
    // step.
    if (reader.Read("font", style.fontRole))
    {
        const auto found = context.theme.fonts.find(style.fontRole);
        if (found == context.theme.fonts.end())
        {
            reader.Fail("font", "unknown theme font role \"" + style.fontRole + "\"");
        }
        style.font = found->second;
    }
    style.textSizeSet = reader.ReadInRange("size", text.fontSize, 1.0f, 2000.0f);
    // ReadColor returns true only when the member is present, so a colour taken from the theme
    // style leaves this flag false.
    style.textColorSet = context.ReadColor(reader, "color", text.color);
    reader.ReadEnum("alignment", text.alignment, std::span(kAlignments));
    reader.Read("wrap", style.wrap);
    reader.Read("bestFit", style.bestFit);
    reader.Read("receivesPointer", text.receivesPointer);
    return [text, style](SceneObject& element)
    {
        Text* made = element.Add<Text>();
        made->text = text.text;
        made->fontSize = text.fontSize;
        made->alignment = text.alignment;
        made->color = text.color;
        made->receivesPointer = text.receivesPointer;
        made->shadowColor = text.shadowColor;
        made->shadowDistance = text.shadowDistance;
        // With neither a style font nor a "font" role there is nothing to set, and the Text keeps
        // the font it was created with.
        if (!style.font.empty())
        {
            made->font = style.font;
        }
        made->outlineWidth = style.textOutline.size;
        made->outlineColor = style.textOutline.color;
        made->wrap = style.wrap;
        made->bestFit = style.bestFit;
        // Best fit treats the requested size as the upper limit and half of it as the lower one: a
        // size of 36 may shrink to 18 but does not grow.
        if (style.bestFit)
        {
            made->maxSize = text.fontSize;
            made->minSize = text.fontSize * 0.5f;
        }
        UiElementStyle& kept = StyleOf(element);
        kept.textStyle = style.textStyle;
        kept.font = style.font;
        kept.fontRole = style.fontRole;
        kept.textOutline = style.textOutline;
        kept.wrap = style.wrap;
        kept.bestFit = style.bestFit;
        kept.textSizeSet = style.textSizeSet;
        kept.textColorSet = style.textColorSet;
    };
}

UiApply ReadCanvasGroup(JsonReader& reader, const UiLayoutContext&)
{
    struct
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksPointer = true;
        bool ignoreParentGroups = false;
    } group;
    reader.ReadInRange("alpha", group.alpha, 0.0f, 1.0f);
    reader.Read("interactable", group.interactable);
    reader.Read("blocksPointer", group.blocksPointer);
    reader.Read("ignoreParentGroups", group.ignoreParentGroups);
    return [group](SceneObject& element)
    {
        CanvasGroup* made = element.Add<CanvasGroup>();
        made->alpha = group.alpha;
        made->interactable = group.interactable;
        made->blocksPointer = group.blocksPointer;
        made->ignoreParentGroups = group.ignoreParentGroups;
    };
}

UiApply ReadButton(JsonReader& reader, const UiLayoutContext&)
{
    bool interactable = true;
    reader.Read("interactable", interactable);
    return [interactable](SceneObject& element) { element.Add<Button>()->SetInteractable(interactable); };
}

// Resolves the controller by name while reading, so an unknown name is reported with its place in
// the file and not during a build.
UiApply ReadAnimator(JsonReader& reader, const UiLayoutContext& context)
{
    std::string name;
    reader.RequireText("controller", name);
    const auto found = context.controllers.find(name);
    if (found == context.controllers.end())
    {
        reader.Fail("controller", "unknown animator controller \"" + name + "\"");
    }
    // The shared pointer is copied into the closure, so the controller stays alive as long as the
    // plan does, and elements built from it share the same controller.
    std::shared_ptr<const AnimatorController> controller = found->second;
    return [controller](SceneObject& element) { element.Add<Animator>()->SetController(controller); };
}

// Creates one element and everything below it, depth first. The order is: object, instance entry,
// RectTransform, children, components. Components therefore find their descendants in place when
// they are applied. An empty parentPath marks the root, whose active state is left to
// BuildUiLayout.
void BuildElement(const UiLayoutElement& plan, Transform* parent, const std::string& parentPath,
                  UiLayoutInstance& instance)
{
    // Made inactive: components go on after the children exist, and creation hooks wait for the root.
    SceneObject* object = SceneObject::Create(plan.name, parent, false);
    const std::string namePath = parentPath.empty() ? plan.name : parentPath + "/" + plan.name;
    // Recorded before the recursion, so a parent precedes its children and the root is the first
    // entry. BuildUiLayout and Fits both rely on elements.front() being the root.
    instance.elements.push_back({object, namePath, plan.path});
    auto* rect = object->Add<RectTransform>();
    rect->anchorLow = plan.anchorLow;
    rect->anchorHigh = plan.anchorHigh;
    rect->hinge = plan.hinge;
    rect->anchorOffset = plan.position;
    rect->size = plan.size;
    // The transform is touched only when the plan departs from scale 1 and rotation 0. Rotation is
    // about the z axis, in degrees.
    if (plan.scale != Vector2{1.0f, 1.0f} || plan.rotation != 0.0f)
    {
        object->transform().SetLocalScale({plan.scale.x, plan.scale.y, 1.0f});
        object->transform().SetLocalAnglesDegrees({0.0f, 0.0f, plan.rotation});
    }
    for (const UiLayoutElement& child : plan.children)
    {
        BuildElement(child, &object->transform(), namePath, instance);
    }
    // Applied in the order the readers were registered, which is the order ReadElement stored them
    // in.
    for (const UiApply& apply : plan.components)
    {
        apply(*object);
    }
    // The root stays inactive until the whole tree is built, so this wakes nothing yet.
    if (parentPath.empty() == false)
    {
        object->SetActive(plan.active);
    }
}
} // namespace

// Colours are given as palette names, not as raw values. Returns false and leaves out untouched
// when the member is absent; an unknown name fails. The lookup result is used right after the
// check, so Fail must not return.
bool UiLayoutContext::ReadColor(JsonReader& reader, std::string_view name, Color& out) const
{
    std::string colorName;
    if (!reader.Read(name, colorName))
    {
        return false;
    }
    const auto found = theme.palette.find(colorName);
    if (found == theme.palette.end())
    {
        reader.Fail(name, "unknown theme colour \"" + colorName + "\"");
    }
    out = found->second;
    return true;
}

// Tells whether a path of child names, such as "Body/m_title", leads from the current element to
// one below it. It walks the raw JSON because component members are read before the children
// become plan elements.
bool UiLayoutContext::HasDescendant(std::string_view path) const
{
    const nlohmann::json* at = element;
    while (at != nullptr && !path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Cuts off the first name and keeps the rest: "Body/m_title" looks for "Body" now and
        // leaves "m_title" for the next round.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const nlohmann::json* next = nullptr;
        if (at->is_object() && at->contains("children") && at->at("children").is_array())
        {
            for (const nlohmann::json& child : at->at("children"))
            {
                if (child.is_object() && child.contains("name") && child.at("name") == name)
                {
                    next = &child;
                    break;
                }
            }
        }
        at = next;
    }
    // An empty path never leaves the starting element and so does not count as a descendant; a
    // missing step leaves at null.
    return at != nullptr && at != element;
}

// Reads a reference to a descendant and checks it at once, so a component reader can store the
// path knowing that the file has such an element. It needs a context whose element is set, as
// ReadElement provides.
bool UiLayoutContext::ReadDescendant(JsonReader& reader, std::string_view name, std::string& out) const
{
    std::string path;
    if (!reader.Read(name, path))
    {
        return false;
    }
    if (!HasDescendant(path))
    {
        reader.Fail(name, "no element \"" + path + "\" below this one");
    }
    out = std::move(path);
    return true;
}

bool UiLayoutContext::ReadSprite(JsonReader& reader, std::string_view name, std::string& out) const
{
    std::string sprite;
    if (!reader.Read(name, sprite))
    {
        return false;
    }
    const auto& all = SpriteRegistry::All();
    // An empty name is accepted without a lookup; any other must match a registry key exactly.
    const bool known =
        sprite.empty() ||
        std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry.first == sprite; });
    if (!known)
    {
        reader.Fail(name, "unknown sprite \"" + sprite + "\"");
    }
    out = std::move(sprite);
    return true;
}

// Accepts either a number from 0 to kMaxCanvasPixels or the name of a theme radius, so the JSON
// type has to be looked at before choosing how to read it.
bool UiLayoutContext::ReadRadius(JsonReader& reader, std::string_view name, float& out) const
{
    if (!reader.Has(name))
    {
        return false;
    }
    if (!reader.Value().at(std::string(name)).is_string())
    {
        return reader.ReadInRange(name, out, 0.0f, kMaxCanvasPixels);
    }
    std::string radius;
    reader.Read(name, radius);
    const auto found = theme.radii.find(radius);
    if (found == theme.radii.end())
    {
        reader.Fail(name, "unknown theme radius \"" + radius + "\"");
    }
    out = found->second;
    return true;
}

// Returns an object only when exactly one element fits. No match and several matches both give
// nullptr, so an ambiguous name is not settled by picking the first; Count tells the two cases
// apart.
SceneObject* UiLayoutInstance::Find(std::string_view name) const
{
    SceneObject* match = nullptr;
    std::size_t count = 0;
    for (const Entry& entry : elements)
    {
        if (Fits(entry, name))
        {
            match = entry.object.Get();
            ++count;
        }
    }
    return count == 1 ? match : nullptr;
}

std::size_t UiLayoutInstance::Count(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(elements.begin(), elements.end(),
                                                  [&](const Entry& entry) { return Fits(entry, name); }));
}

// The null test keeps a null argument from matching an entry whose reference yields null.
const UiLayoutInstance::Entry* UiLayoutInstance::EntryOf(const SceneObject* object) const
{
    for (const Entry& entry : elements)
    {
        if (object != nullptr && entry.object.Get() == object)
        {
            return &entry;
        }
    }
    return nullptr;
}

// Compares against paths recorded at build time, so renaming or moving an object later does not
// change the result. A name with '/' must spell the whole path below the root: "Body/m_title" does
// not fit "Menu/Pane/Body/m_title", and "Menu/Body" does not fit the path "Menu/Body" itself.
// Needs at least one entry, which holds because it is called while going through elements.
bool UiLayoutInstance::Fits(const Entry& entry, std::string_view name) const
{
    const std::string_view path = entry.namePath;
    const std::string_view rootName = elements.front().namePath;
    // A path below the root: "Body/m_title" fits "Menu/Body/m_title".
    if (path.size() == rootName.size() + 1 + name.size() && path.starts_with(rootName) &&
        path[rootName.size()] == '/' && path.ends_with(name))
    {
        return true;
    }
    // A plain name fits the last part of any path, the root's own name included.
    if (name.find('/') != std::string_view::npos)
    {
        return false;
    }
    // The '/' just before the match keeps a name from fitting the tail of a longer one: "title"
    // does not fit "Menu/m_title".
    return path == name ||
           (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// Registers the built-in component kinds, then the control readers. A later Register call with one
// of these keys replaces the built-in reader.
UiLayoutReader::UiLayoutReader(const UiTheme& theme, const AnimatorControllers& controllers)
    : m_context{theme, controllers}
{
    Register("image", ReadImage);
    Register("textureImage", ReadTextureImage);
    Register("text", ReadText);
    Register("canvasGroup", ReadCanvasGroup);
    Register("button", ReadButton);
    Register("animator", ReadAnimator);
    RegisterControlReaders(*this);
}

// A known key gets its new reader in the old position, so replacing one does not change the order
// in which components are applied; a new key goes last.
void UiLayoutReader::Register(std::string key, UiComponentReader reader)
{
    for (auto& [known, existing] : m_readers)
    {
        if (known == key)
        {
            existing = std::move(reader);
            return;
        }
    }
    m_readers.emplace_back(std::move(key), std::move(reader));
}

bool UiLayoutReader::Knows(std::string_view key) const
{
    return std::any_of(m_readers.begin(), m_readers.end(),
                       [&](const auto& entry) { return entry.first == key; });
}

// Reads one element and, by recursion, its subtree. Components are read before children, in
// registration order and not in file order: an "image" is added before a "button" however the file
// lists them.
UiLayoutElement UiLayoutReader::ReadElement(JsonReader& reader) const
{
    UiLayoutElement element;
    element.path = reader.Location().path;
    // Checked first, so that a misspelt member is reported and not silently ignored.
    for (const auto& [member, value] : reader.Value().items())
    {
        const bool own =
            std::find(kElementMembers.begin(), kElementMembers.end(), member) != kElementMembers.end();
        if (!own && !Knows(member))
        {
            reader.Fail(member, "unknown member \"" + member + "\" (no such element field or component)");
        }
    }
    reader.RequireText("name", element.name);
    // '/' separates names in paths, so a name holding one would make those paths ambiguous.
    if (element.name.find('/') != std::string::npos)
    {
        reader.Fail("name", "an element's name cannot hold '/'");
    }
    reader.Read("active", element.active);
    if (reader.Has("rect"))
    {
        JsonReader rect = reader.Object("rect");
        ReadVector(rect, "anchorLow", element.anchorLow, 0.0f, 1.0f);
        ReadVector(rect, "anchorHigh", element.anchorHigh, 0.0f, 1.0f);
        ReadVector(rect, "hinge", element.hinge, 0.0f, 1.0f);
        ReadVector(rect, "position", element.position, -kMaxCanvasPixels, kMaxCanvasPixels);
        ReadVector(rect, "size", element.size, -kMaxCanvasPixels, kMaxCanvasPixels);
        ReadVector(rect, "scale", element.scale, -100.0f, 100.0f);
        rect.ReadInRange("rotation", element.rotation, -360.0f, 360.0f);
        // Checked after both reads because either anchor may come from the file while the other
        // keeps its default. Equal anchors are allowed; a low x of 0.6 with a high x of 0.4 fails.
        if (element.anchorHigh.x < element.anchorLow.x || element.anchorHigh.y < element.anchorLow.y)
        {
            rect.Fail("anchorHigh", "lies below or left of anchorLow");
        }
    }
    for (const auto& [key, read] : m_readers)
    {
        if (reader.Has(key))
        {
            JsonReader component = reader.Object(key);
            // Each component gets a context pointing at this element's JSON, which is what
            // descendant paths are resolved against. The pointer is meant for the duration of the
            // read call only.
            const UiLayoutContext context{m_context.theme, m_context.controllers, &reader.Value()};
            element.components.push_back(read(component, context));
        }
    }
    // Only siblings must differ in name; elements under different parents may share one. Together
    // with the ban on '/', this makes every full name path in a layout unique.
    std::set<std::string, std::less<>> names;
    reader.ForEach("children",
                   [&](JsonReader& child, std::size_t)
                   {
                       UiLayoutElement made = ReadElement(child);
                       if (!names.insert(made.name).second)
                       {
                           child.Fail("name", "another child of \"" + element.name + "\" is called \"" +
                                                  made.name + "\"");
                       }
                       element.children.push_back(std::move(made));
                   });
    return element;
}

UiLayout UiLayoutReader::Read(const ContentDocument& document) const
{
    JsonReader root(document);
    UiLayout layout;
    layout.file = document.fileName;
    layout.root = ReadElement(root);
    return layout;
}

UiLayout UiLayoutReader::Load(const std::string& relativePath) const
{
    return Read(LoadJsonFile(relativePath));
}

// The returned instance lists the root first, then its descendants. With a null or given parent
// alike, the whole tree is built under an inactive root.
UiLayoutInstance BuildUiLayout(const UiLayout& layout, Transform* parent)
{
    UiLayoutInstance instance;
    instance.file = layout.file;
    BuildElement(layout.root, parent, "", instance);
    instance.root = instance.elements.front().object;
    // Done last so that activation meets a finished tree, with all components and references in
    // place. A root planned as inactive stays asleep until someone activates it.
    instance.elements.front().object.Get()->SetActive(layout.root.active);
    return instance;
}

} // namespace Engine
