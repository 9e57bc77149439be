#pragma once
// What canvas layout knows of an element: the sizes it asks for (from a SizeHints, from a
// component that measures itself through ILayoutSized, or from the layout group on it), and the base of
// the components that lay rectangles out (groups and size fitters), which the layout pass finds.
//
//   auto* row = object->Add<Engine::RowLayout>();   // LayoutGroup.h
//   row->spacing = 24.0f;
//   child->Add<Engine::SizeHints>()->flexibleWidth = 1.0f;  // takes the row's spare width
//
// Sizes are canvas pixels. Nothing here moves a rectangle: LayoutSystem (LayoutSystem.h) does, once a
// frame, and only where an input changed.

#include "engine/core/Component.h"

#include <vector>

namespace Engine
{

/// 0: along x (widths), 1: along y (heights).
enum class LayoutAxis
{
    Horizontal = 0,
    Vertical = 1,
};

/// The three sizes an element asks for along one axis, in canvas pixels.
struct LayoutSizes
{
    /// Never given less than this while the parent can help it.
    float min = 0.0f;
    /// What it would like, given the room.
    float preferred = 0.0f;
    /// Its share of room left over once every sibling has its preferred size (0: none).
    float flexible = 0.0f;
};

/// Implemented by components that know their own preferred size (a label from its string, a picture
/// from its sprite); asked on every layout pass, so answers must be cheap or cached.
class ILayoutSized
{
public:
    virtual ~ILayoutSized() = default;
    /// Width the content needs, in canvas pixels.
    virtual float PreferredWidth() const = 0;
    /// Height the content needs, in canvas pixels.
    virtual float PreferredHeight() const = 0;
};

/// Overrides the sizes an element asks for; a negative value keeps the measured one.
class SizeHints : public Component
{
public:
    /// When true, the parent's layout group leaves this element alone and gives it no room.
    bool outsideLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

/// Base of the components that set rectangles (layout groups, content size fitters). While enabled it is
/// known to the runtime's layout pass; its inputs are compared every pass, so a change of a property, of
/// a child or of a rectangle is picked up on the next pass without being announced.
class LayoutController : public Component
{
public:
    /// Appends every property of this controller that its results depend on.
    virtual void AppendInputs(std::vector<float>& inputs) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutSystem;
    /// What the inputs of the layout tree rooted here were after its last layout (roots only).
    std::vector<float> m_laidOutInputs;
};

/// What a FitToContent gives its element along one axis.
enum class FitMode
{
    /// Leaves the size alone.
    Unconstrained,
    /// The element's min size.
    MinSize,
    /// The element's preferred size.
    PreferredSize,
};

/// Sizes its own element to what the element asks for (the sizes of its layout group, or of its
/// ILayoutSized content), per axis. Under a layout group that sizes its children, the group wins.
class FitToContent : public LayoutController
{
public:
    FitMode widthFit = FitMode::Unconstrained;
    FitMode heightFit = FitMode::Unconstrained;

    /// The mode for an axis.
    FitMode FitFor(LayoutAxis axis) const { return axis == LayoutAxis::Horizontal ? widthFit : heightFit; }
    void AppendInputs(std::vector<float>& inputs) const override;
};

} // namespace Engine
