/*
 * Runs the layout pass each time the runtime raises onLayout. Controllers register when enabled;
 * Run reduces them to the root elements of separate layout trees and compares a flat list of each
 * tree's inputs with the list kept from its last layout, skipping trees that match. A changed tree
 * is laid out horizontally and then vertically. Within an axis, sizes are gathered upwards by
 * SizesOf and ChildrenOf calling each other, while Place hands out room downwards. The size cache
 * is shared through a global pointer that is set only while LayOutAxis runs, so passes must not
 * overlap.
 */
#include "engine/ui/LayoutSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SizeHints.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace Engine
{
namespace
{
/// The sizes worked out so far in the axis being laid out: each element's are asked for by its parent
/// and by every ancestor above, so without it a deep tree is measured over and over. Only set during
/// one axis of one pass, in which no element's sizes change.
std::unordered_map<const SceneObject*, LayoutSizes>* g_passSizes = nullptr;

template <typename T> T* LiveOn(const SceneObject& object)
{
    // A component that is present but not live counts as missing, so callers need just one null
    // test.
    T* found = object.Find<T>();
    return found && found->IsLive() ? found : nullptr;
}

float Along(const Vector2& v, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? v.x : v.y;
}

float& Along(Vector2& v, LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? v.x : v.y;
}

float CurrentSize(const RectTransform& rect, LayoutAxis axis)
{
    // Rectangles are measured in screen pixels and layout works in canvas pixels: 300 on screen at
    // a scale of 2 is 150 here.
    return Along(rect.ScreenRect().size(), axis) / CanvasScale::factor();
}

int Depth(const SceneObject& object)
{
    int depth = 0;
    for (const Transform* node = object.transform().parent(); node; node = node->parent())
    {
        ++depth;
    }
    return depth;
}

/// A child takes part in its parent's layout when it is active, has a rectangle and does not opt out.
RectTransform* LayoutRectOf(const SceneObject& child)
{
    if (!child.IsActive())
    {
        return nullptr;
    }
    RectTransform* rect = LiveOn<RectTransform>(child);
    const SizeHints* element = LiveOn<SizeHints>(child);
    // Hints that are not live cannot opt the child out.
    return rect && !(element && element->outsideLayout) ? rect : nullptr;
}

std::vector<LayoutChild> ChildrenOf(const SceneObject& object, const LayoutGroup& group, LayoutAxis axis)
{
    // Measuring a rectangle walks its ancestors: only done where the group keeps the children's sizes.
    const bool measure = !group.ControlsChildSize(axis);
    std::vector<LayoutChild> children;
    const Transform& node = object.transform();
    for (int i = 0; i < node.ChildCount(); ++i)
    {
        const SceneObject& child = node.GetChild(i)->sceneObject();
        if (RectTransform* rect = LayoutRectOf(child))
        {
            // SizesOf may come back here for a nested group, so one call measures the whole
            // subtree. The children keep their transform order, which is the order the groups
            // place them in.
            children.push_back(
                {rect, LayoutSystem::SizesOf(child, axis), measure ? CurrentSize(*rect, axis) : 0.0f});
        }
    }
    return children;
}

/// Counts the code points of `text` between tags, per line, and returns the longest line's count.
int LongestLineCodePoints(std::string_view text, bool richText, int& lines)
{
    int longest = 0;
    int current = 0;
    lines = 1;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only these two tag forms are skipped; any other '<' counts as ordinary text.
        // "<color=#ff0000>Hi</color>" counts as 2.
        if (richText && (text.substr(i).starts_with("<color=#") || text.substr(i).starts_with("</color>")))
        {
            inTag = true;
        }
        if (inTag)
        {
            // The closing '>' ends the tag but is not counted itself. A tag that is never closed
            // swallows the rest of the text, line breaks included.
            inTag = byte != '>';
            continue;
        }
        if (byte == '\n')
        {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        }
        else if ((byte & 0xC0u) != 0x80u) // a continuation byte is part of the code point before it
        {
            ++current;
        }
    }
    // The last line has no line break to record it, so it is compared here.
    return std::max(longest, current);
}
} // namespace

// An estimate from the number of code points, whatever the glyphs: a longest line of 10 at font
// size 20 gives 10 * 20 * 0.55 = 110.
float EstimatedTextWidth(const Text& text)
{
    int lines = 1;
    return static_cast<float>(LongestLineCodePoints(text.text, text.richText, lines)) * text.fontSize * 0.55f;
}

float EstimatedTextHeight(const Text& text)
{
    int lines = 1;
    LongestLineCodePoints(text.text, text.richText, lines);
    // Two lines at font size 20 give 48. Empty text has to be tested separately because the line
    // count starts at 1.
    return text.text.empty() ? 0.0f : static_cast<float>(lines) * text.fontSize * 1.2f;
}

LayoutSystem::LayoutSystem(Runtime& runtime)
{
    // The handler captures this, so the system must stay at the same address for as long as the
    // runtime can raise the event.
    runtime.onLayout.AddOwned(nullptr, [this] { Run(); });
}

LayoutSystem& LayoutSystem::Of(Runtime& runtime)
{
    return runtime.Extension<LayoutSystem>();
}

void LayoutSystem::Register(LayoutController& controller)
{
    const Ref<LayoutController> ref(&controller);
    // Registering the same controller twice leaves a single entry.
    if (std::find(m_controllers.begin(), m_controllers.end(), ref) == m_controllers.end())
    {
        m_controllers.push_back(ref);
    }
}

void LayoutSystem::Unregister(LayoutController& controller)
{
    const Ref<LayoutController> ref(&controller);
    std::erase(m_controllers, ref);
    // Forgets the last layout, so a controller that is enabled again does not match an old record
    // and get skipped.
    controller.m_laidOutInputs.clear();
}

// An empty record forces a layout, because the list collected in Run holds at least the root's
// width, height and the canvas scale. The work itself waits for the next Run.
void LayoutSystem::MarkAllDirty()
{
    for (const Ref<LayoutController>& controller : m_controllers)
    {
        if (LayoutController* live = controller.Get())
        {
            live->m_laidOutInputs.clear();
        }
    }
}

void LayoutSystem::Run()
{
    // Drops controllers that no longer exist; those that exist but are not live stay registered
    // and are passed over below.
    std::erase_if(m_controllers, [](const Ref<LayoutController>& controller) { return !controller; });
    m_roots.clear();
    for (const Ref<LayoutController>& controller : m_controllers)
    {
        LayoutController* live = controller.Get();
        if (!live || !live->IsLive())
        {
            continue;
        }
        SceneObject& object = live->sceneObject();
        const Transform* parent = object.transform().parent();
        // A child its parent's group lays out belongs to the parent's tree; one that opts out roots its own.
        const bool underGroup = parent && LiveOn<LayoutGroup>(parent->sceneObject()) && LayoutRectOf(object);
        // One element can carry both a group and a fitter, each registered on its own, but it must
        // be laid out only once.
        if (!underGroup && std::find(m_roots.begin(), m_roots.end(), &object) == m_roots.end())
        {
            m_roots.push_back(&object);
        }
    }
    // Outer trees first: laying one out may resize the element a tree further in is rooted under.
    std::stable_sort(m_roots.begin(), m_roots.end(),
                     [](const SceneObject* a, const SceneObject* b) { return Depth(*a) < Depth(*b); });
    // Inputs are collected inside this loop and not beforehand, so an inner tree sees the size
    // that an outer one has just given it.
    for (SceneObject* root : m_roots)
    {
        // The record of the last layout is kept on this one controller on behalf of the whole
        // tree.
        LayoutController* keeper = LiveOn<LayoutController>(*root);
        const RectTransform* rect = LiveOn<RectTransform>(*root);
        if (!keeper || !rect)
        {
            continue;
        }
        auto collect = [&]
        {
            m_scratch.clear();
            // The measured size is included because a root with stretched anchors can change size
            // with its parent while its own fields stay the same.
            const Rect screen = rect->ScreenRect();
            m_scratch.push_back(screen.width);
            m_scratch.push_back(screen.height);
            m_scratch.push_back(CanvasScale::factor());
            AppendTreeInputs(*root, m_scratch);
        };
        collect();
        // Exact comparison of floats works here because an unchanged tree yields the very same
        // values again.
        if (m_scratch == keeper->m_laidOutInputs)
        {
            continue;
        }
        // Width comes first because heights can depend on it, as with a flexible grid that counts
        // its columns from its current width.
        LayOutAxis(*root, LayoutAxis::Horizontal);
        LayOutAxis(*root, LayoutAxis::Vertical);
        ++m_layoutCount;
        // Kept as they are after the layout, which itself changed the children's rectangles.
        collect();
        keeper->m_laidOutInputs = m_scratch;
    }
}

void LayoutSystem::LayOutAxis(SceneObject& root, LayoutAxis axis)
{
    // A fresh map per axis, since its keys name only the element and not the axis. The global
    // pointer is cleared before the map goes out of scope.
    std::unordered_map<const SceneObject*, LayoutSizes> sizes;
    g_passSizes = &sizes;
    Place(root, axis, true);
    g_passSizes = nullptr;
}

// Settles the node's own size first, then places its children inside it, then descends. Each level
// therefore works from a size its parent has already decided.
void LayoutSystem::Place(SceneObject& node, LayoutAxis axis, bool isRoot)
{
    RectTransform* rect = LiveOn<RectTransform>(node);
    if (!rect)
    {
        return;
    }
    const FitToContent* fitter = LiveOn<FitToContent>(node);
    if (fitter && fitter->FitFor(axis) != FitMode::Unconstrained)
    {
        const Transform* parent = node.transform().parent();
        const LayoutGroup* parentGroup =
            parent && !isRoot ? LiveOn<LayoutGroup>(parent->sceneObject()) : nullptr;
        // A parent group that controls this size has the last word, so the fitter gives way to it.
        // A root skips the lookup, because a parent's group does not lay it out.
        if (!parentGroup || !parentGroup->ControlsChildSize(axis))
        {
            const LayoutSizes sizes = SizesOf(node, axis);
            const float wanted = fitter->FitFor(axis) == FitMode::MinSize ? sizes.min : sizes.preferred;
            // The size field is what the rectangle adds to its anchors' span.
            const float span = CurrentSize(*rect, axis) - Along(rect->size, axis);
            // With anchors spanning 300 and a size field of -20 the rectangle measures 280, so the
            // span is 300; wanting 120 then stores -180. When the anchors coincide the span is 0
            // and the field is the size itself.
            Along(rect->size, axis) = wanted - span;
        }
    }
    const LayoutGroup* group = LiveOn<LayoutGroup>(node);
    if (!group)
    {
        return;
    }
    const std::vector<LayoutChild> children = ChildrenOf(node, *group, axis);
    // Measured again here because the fitter may just have changed it.
    group->PlaceChildren(axis, children, CurrentSize(*rect, axis));
    for (const LayoutChild& child : children)
    {
        Place(child.rect->sceneObject(), axis, false);
    }
}

// Picks one source in a fixed order: a live group, then ILayoutSized, then live text. SizeHints
// then override single values. AppendNodeInputs follows the same order for ILayoutSized and text,
// so a new source has to be added in both places.
LayoutSizes LayoutSystem::SizesOf(const SceneObject& object, LayoutAxis axis)
{
    if (g_passSizes)
    {
        // Results are reused only during a pass; a call from outside one measures afresh.
        if (const auto found = g_passSizes->find(&object); found != g_passSizes->end())
        {
            return found->second;
        }
    }
    LayoutSizes sizes;
    if (const LayoutGroup* group = LiveOn<LayoutGroup>(object))
    {
        sizes = group->ComputeSizes(axis, ChildrenOf(object, *group, axis));
    }
    else if (const ILayoutSized* measured = object.Find<ILayoutSized>())
    {
        sizes.preferred =
            axis == LayoutAxis::Horizontal ? measured->PreferredWidth() : measured->PreferredHeight();
    }
    else if (const Text* text = LiveOn<Text>(object))
    {
        sizes.preferred =
            axis == LayoutAxis::Horizontal ? EstimatedTextWidth(*text) : EstimatedTextHeight(*text);
    }
    if (const SizeHints* element = LiveOn<SizeHints>(object))
    {
        const bool x = axis == LayoutAxis::Horizontal;
        const float min = x ? element->minWidth : element->minHeight;
        const float preferred = x ? element->preferredWidth : element->preferredHeight;
        const float flexible = x ? element->flexibleWidth : element->flexibleHeight;
        // A negative hint means not set and keeps the measured value, while 0 is a real setting
        // that overrides it.
        sizes.min = min >= 0.0f ? min : sizes.min;
        sizes.preferred = preferred >= 0.0f ? preferred : sizes.preferred;
        sizes.flexible = flexible >= 0.0f ? flexible : sizes.flexible;
    }
    // A minimum hint of 80 with a preferred size of 50 gives 80 for both. The groups shrink
    // children from preferred towards minimum and count on this order.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    if (g_passSizes)
    {
        // Stored only when complete, after the recursion above has added the descendants' entries.
        g_passSizes->emplace(&object, sizes);
    }
    return sizes;
}

void LayoutSystem::AppendTreeInputs(const SceneObject& node, std::vector<float>& inputs)
{
    AppendNodeInputs(node, LiveOn<RectTransform>(node), LiveOn<SizeHints>(node), inputs);
}

void LayoutSystem::AppendNodeInputs(const SceneObject& node, const RectTransform* rect,
                                    const SizeHints* element, std::vector<float>& inputs)
{
    // Run on every tree every frame: each component kind is looked up once, and nothing is allocated.
    if (rect)
    {
        // These include fields that the layout itself writes, so a child moved by other code also
        // triggers a new layout.
        inputs.insert(inputs.end(), {rect->anchorLow.x, rect->anchorLow.y, rect->anchorHigh.x,
                                     rect->anchorHigh.y, rect->anchorOffset.x, rect->anchorOffset.y,
                                     rect->size.x, rect->size.y, rect->hinge.x, rect->hinge.y});
    }
    if (element)
    {
        inputs.insert(inputs.end(), {element->outsideLayout ? 1.0f : 0.0f, element->minWidth,
                                     element->minHeight, element->preferredWidth, element->preferredHeight,
                                     element->flexibleWidth, element->flexibleHeight});
    }
    const LayoutGroup* group = LiveOn<LayoutGroup>(node);
    if (group)
    {
        group->AppendInputs(inputs);
    }
    if (const FitToContent* fitter = LiveOn<FitToContent>(node))
    {
        fitter->AppendInputs(inputs);
    }
    if (const ILayoutSized* measured = node.Find<ILayoutSized>())
    {
        inputs.push_back(measured->PreferredWidth());
        inputs.push_back(measured->PreferredHeight());
    }
    else if (const Text* text = LiveOn<Text>(node))
    {
        int lines = 1;
        // Only the counts that feed the size estimate are recorded. Replacing "abc" with "xyz"
        // leaves the inputs equal and causes no layout.
        inputs.push_back(static_cast<float>(LongestLineCodePoints(text->text, text->richText, lines)));
        inputs.push_back(static_cast<float>(lines));
        inputs.push_back(text->fontSize);
    }
    if (!group)
    {
        // Children matter only to a group that places them, so the walk ends here for any other
        // element.
        return;
    }
    const Transform& transform = node.transform();
    for (int i = 0; i < transform.ChildCount(); ++i)
    {
        const SceneObject& child = transform.GetChild(i)->sceneObject();
        // Each child is announced, so a child switched on or off changes the inputs even if it is empty.
        const RectTransform* childRect = child.IsActive() ? LiveOn<RectTransform>(child) : nullptr;
        const SizeHints* childElement = childRect ? LiveOn<SizeHints>(child) : nullptr;
        const bool laidOut = childRect && !(childElement && childElement->outsideLayout);
        // With three children and the middle one inactive, the markers are 0, -1 and 2, each
        // laid-out child's values following its own marker. The test matches LayoutRectOf, written
        // out here so that the components found can be passed on.
        inputs.push_back(laidOut ? static_cast<float>(i) : -1.0f);
        if (laidOut)
        {
            AppendNodeInputs(child, childRect, childElement, inputs);
        }
    }
}

void LayoutController::OnEnable()
{
    // With no current runtime the controller is not registered, and Run will not consider it as a
    // root.
    if (Runtime* runtime = Runtime::Current())
    {
        LayoutSystem::Of(*runtime).Register(*this);
    }
}

void LayoutController::OnDisable()
{
    // Found, not made: a runtime shutting down should not grow a layout pass.
    const Runtime* runtime = Runtime::Current();
    if (LayoutSystem* layout = runtime ? runtime->FindExtension<LayoutSystem>() : nullptr)
    {
        layout->Unregister(*this);
    }
}

void FitToContent::AppendInputs(std::vector<float>& inputs) const
{
    // Either mode can change the element's size, so switching one has to show up in the
    // comparison.
    inputs.push_back(static_cast<float>(widthFit));
    inputs.push_back(static_cast<float>(heightFit));
}

} // namespace Engine
