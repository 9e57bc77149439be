#pragma once
// A horizontally paged view (the shop's pages, say): the children of its content object are pages as
// wide and high as the view, side by side; a swipe turns the page and a short tween snaps it home, and a
// row of dots shows which page is shown.
//
//   auto* view = shop->Add<Engine::PagedView>();        // needs a RectTransform and a child "Content"
//   view->indicator = dotsRect;                          // optional: one dot per page is made there
//   view->onPageChanged.AddOwned(this, [this](int page) { ShowPrices(page); });
//   view->GoTo(2);
//
// The view keeps its content's and pages' anchors and positions itself: set nothing on them by hand.
// Until the canvas clips to a rectangle, a page wholly outside the view is switched off, and one partly
// inside is drawn whole; the view is the place to put a rectangle mask once there is one.

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Pointer.h"

#include <string>

namespace Engine
{

/// A view turning through pages by swipes, buttons or code.
class PagedView : public Component, public PointerHandler
{
public:
    /// The object whose children are the pages; when unset, the child named "Content" (at start).
    Ref<RectTransform> content;
    /// Where the page dots go (one Image child per page, made by the view); none when unset.
    Ref<RectTransform> indicator;
    /// Length of the snap to a page, in real seconds (the menus run while the game is paused).
    float snapSeconds = 0.25f;
    /// Share of the page width a swipe must cover to turn the page; shorter ones snap back.
    float turnShare = 0.2f;
    /// The dots' sprite, size and gap (canvas pixels) and colours.
    std::string dotSprite = "circle";
    float dotSize = 24.0f;
    float dotSpacing = 16.0f;
    Color dotColor{1.0f, 1.0f, 1.0f, 0.4f};
    Color currentDotColor = Color::White();

    /// Raised with the new page whenever the current page changes (a swipe, Next, Previous, GoTo).
    Event<int> onPageChanged;

    /// Number of pages: the content's children, active or not.
    int PageCount() const;
    /// The page shown, or the one being snapped to.
    int CurrentPage() const { return m_page; }
    /// Turns to the next page; nothing on the last one.
    void Next() { GoTo(m_page + 1); }
    /// Turns to the previous page; nothing on the first one.
    void Previous() { GoTo(m_page - 1); }
    /// Turns to `page` (clamped to the pages there are), with the snap unless `animate` is false.
    void GoTo(int page, bool animate = true);
    /// The content's offset from the first page, in canvas pixels (0 on page 0, minus a width on page 1).
    float ContentOffset() const { return m_offset; }

    void OnPress(const PointerEvent& pointer) override;
    void OnSlide(const PointerEvent& pointer) override;
    void OnRelease(const PointerEvent& pointer) override;
    /// A swipe that starts on a control of a page is the view's.
    bool TakesSlides() const override { return true; }

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    float PageWidth() const;
    /// Puts the pages, the content and the dots where they belong; cheap when nothing changed.
    void Arrange();
    void PlacePages(float width, int count);
    void ShowPagesInView(float width, int count);
    void RefreshDots(int count);
    void SnapTo(float offset, bool animate);

    int m_page = 0;
    float m_offset = 0.0f;
    bool m_dragging = false;
    int m_dragPointer = 0;
    float m_arrangedWidth = -1.0f;
    int m_arrangedCount = -1;
    int m_dottedPage = -1;
    int m_dottedCount = -1;
    TweenHandle m_snap;
};

} // namespace Engine
