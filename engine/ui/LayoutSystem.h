#pragma once
// The layout pass: once a frame, after OnLateFrame and before the picture is drawn (Runtime::onLayout),
// it lays out the trees of layout controllers whose inputs changed since their last layout. A tree is
// rooted at a controller whose parent holds no layout group; its inputs are every property, rectangle,
// layout element and measured size the result depends on, plus the root's size on screen. Each axis is
// laid out in two steps as usual: sizes bottom-up (children first), then placement top-down; widths
// before heights, so that heights may depend on widths.
//
//   Engine::LayoutSystem::Of(runtime).Run();   // lay out now (a test, or before measuring a rect)

#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

namespace Engine
{

class LayoutController;
class SizeHints;
class RectTransform;
class Runtime;
class SceneObject;
class Text;
struct LayoutSizes;
enum class LayoutAxis;

/// The runtime's layout pass (a runtime extension, made when the first controller is enabled).
class LayoutSystem
{
public:
    explicit LayoutSystem(Runtime& runtime);
    /// The runtime's layout pass, made on first use.
    static LayoutSystem& Of(Runtime& runtime);

    /// Lays out every tree whose inputs changed since its last layout.
    void Run();
    /// Forgets the last inputs of every tree, so the next Run lays them all out.
    void MarkAllDirty();
    /// Number of trees laid out so far (for tests and benches: an unchanged frame adds nothing).
    std::size_t LayoutCount() const { return m_layoutCount; }

    /// Called by controllers as they are enabled and disabled.
    void Register(LayoutController& controller);
    void Unregister(LayoutController& controller);

    /// The sizes `object` asks for along `axis`: its layout group's, else its measured content's
    /// (ILayoutSized, or a label's estimate), overridden by its SizeHints.
    static LayoutSizes SizesOf(const SceneObject& object, LayoutAxis axis);

private:
    void LayOutAxis(SceneObject& root, LayoutAxis axis);
    void Place(SceneObject& node, LayoutAxis axis, bool isRoot);
    static void AppendTreeInputs(const SceneObject& node, std::vector<float>& inputs);
    static void AppendNodeInputs(const SceneObject& node, const RectTransform* rect, const SizeHints* element,
                                 std::vector<float>& inputs);

    std::vector<Ref<LayoutController>> m_controllers;
    std::vector<SceneObject*> m_roots;
    std::vector<float> m_scratch;
    std::size_t m_layoutCount = 0;
};

/// A label's preferred size until labels measure themselves: glyphs of about 0.55 of the font size wide
/// (the longest line's code points, colour tags left out) and lines 1.2 font sizes high.
float EstimatedTextWidth(const Text& text);
float EstimatedTextHeight(const Text& text);

} // namespace Engine
