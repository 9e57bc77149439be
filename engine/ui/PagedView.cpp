/*
 * Turns a row of child pages by moving one horizontal offset, m_offset, which drags, snaps and
 * jumps write and Arrange copies to the content every late frame. A release picks a target page
 * and hands it to GoTo, which clamps it, starts the snap and raises the event. Arrange places the
 * pages again only when the width or the page count differs from its last pass.
 */
#include "engine/ui/PagedView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine
{

int PagedView::PageCount() const
{
    const RectTransform* holder = content.Get();
    return holder ? holder->transform().ChildCount() : 0;
}

// ScreenRect is in screen pixels; dividing by the canvas scale gives canvas pixels, so 800 at
// scale 2 is 400. Zero without a RectTransform.
float PagedView::PageWidth() const
{
    const RectTransform* rect = Find<RectTransform>();
    return rect ? rect->ScreenRect().width / CanvasScale::factor() : 0.0f;
}

void PagedView::OnStart()
{
    if (!content)
    {
        const Transform& own = transform();
        for (int i = 0; i < own.ChildCount(); ++i)
        {
            SceneObject& child = own.GetChild(i)->sceneObject();
            if (child.Name() == "Content")
            {
                content = child.Find<RectTransform>();
                break;
            }
        }
    }
    Arrange();
}

void PagedView::OnLateFrame()
{
    Arrange();
}

void PagedView::OnDisable()
{
    m_dragging = false;
    m_snap.Cancel(true);
}

void PagedView::Arrange()
{
    RectTransform* holder = content.Get();
    if (!holder)
    {
        return;
    }
    const float width = PageWidth();
    const int count = PageCount();
    // Pages may have gone since the last frame: on page 2 with two left, the current page becomes
    // 1. With none left, m_page is kept.
    if (count > 0 && m_page >= count)
    {
        m_page = count - 1;
    }
    if (width != m_arrangedWidth || count != m_arrangedCount)
    {
        m_arrangedWidth = width;
        m_arrangedCount = count;
        PlacePages(width, count);
        // A drag keeps its offset through a resize. Otherwise the view jumps to the current page's
        // new home, and the snap is cancelled first because its target may come from the old
        // width.
        if (!m_dragging)
        {
            m_snap.Cancel();
            m_offset = -static_cast<float>(m_page) * width;
        }
    }
    holder->anchorOffset.x = m_offset;
    ShowPagesInView(width, count);
    if (m_page != m_dottedPage || count != m_dottedCount)
    {
        RefreshDots(count);
    }
}

void PagedView::PlacePages(float width, int count)
{
    RectTransform& holder = *content.Get();
    holder.anchorLow = Vector2::Zero();
    holder.anchorHigh = {0.0f, 1.0f};
    holder.hinge = {0.0f, 0.5f};
    holder.size = {width * static_cast<float>(count), 0.0f};
    holder.anchorOffset.y = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        RectTransform* page = holder.transform().GetChild(i)->sceneObject().Find<RectTransform>();
        if (!page)
        {
            continue;
        }
        page->anchorLow = Vector2::Zero();
        page->anchorHigh = {0.0f, 1.0f};
        page->hinge = {0.0f, 0.5f};
        page->size = {width, 0.0f};
        page->anchorOffset = {width * static_cast<float>(i), 0.0f};
    }
}

void PagedView::ShowPagesInView(float width, int count)
{
    // Half a pixel of slack, so a page resting exactly beside the view is not switched on.
    constexpr float kSlack = 0.5f;
    const Transform& pages = content->transform();
    for (int i = 0; i < count; ++i)
    {
        SceneObject& page = pages.GetChild(i)->sceneObject();
        const float left = width * static_cast<float>(i) + m_offset;
        // At width 400 and offset -400, page 1 starts at 0 and shows; page 0 ends at 0 and page 2
        // starts at 400, so both are off.
        const bool inView = left < width - kSlack && left + width > kSlack;
        if (page.IsActive() != inView)
        {
            page.SetActive(inView);
        }
    }
}

void PagedView::RefreshDots(int count)
{
    m_dottedPage = m_page;
    m_dottedCount = count;
    RectTransform* row = indicator.Get();
    if (!row)
    {
        return;
    }
    Transform& dots = row->transform();
    // Dots are added but not destroyed: when pages go, the loop below switches the surplus off,
    // ready for reuse.
    while (dots.ChildCount() < count)
    {
        auto* dot = SceneObject::Create("Dot" + std::to_string(dots.ChildCount()), &dots);
        dot->Add<RectTransform>();
        dot->Add<Image>()->receivesPointer = false;
    }
    const float pitch = dotSize + dotSpacing;
    for (int i = 0; i < dots.ChildCount(); ++i)
    {
        SceneObject& dot = dots.GetChild(i)->sceneObject();
        dot.SetActive(i < count);
        RectTransform* rect = dot.Find<RectTransform>();
        Image* image = dot.Find<Image>();
        if (i >= count || !rect || !image)
        {
            continue;
        }
        rect->anchorLow = rect->anchorHigh = {0.5f, 0.5f};
        rect->size = {dotSize, dotSize};
        // Centres the row: three dots with a pitch of 40 sit at -40, 0 and 40.
        rect->anchorOffset = {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * pitch, 0.0f};
        image->sprite = dotSprite;
        image->color = i == m_page ? currentDotColor : dotColor;
    }
}

void PagedView::GoTo(int page, bool animate)
{
    const int count = PageCount();
    if (count == 0)
    {
        return;
    }
    page = std::clamp(page, 0, count - 1);
    const bool changed = page != m_page;
    m_page = page;
    SnapTo(-static_cast<float>(page) * PageWidth(), animate);
    // Raised last, so a listener already sees the new CurrentPage; a swipe that snaps back to the
    // same page raises nothing.
    if (changed)
    {
        onPageChanged.Raise(page);
    }
}

void PagedView::SnapTo(float offset, bool animate)
{
    m_snap.Cancel();
    if (!animate || snapSeconds <= 0.0f || !IsLive())
    {
        m_offset = offset;
        return;
    }
    // The tween only writes m_offset; the content itself moves in the next Arrange.
    m_snap = Tween::Value(m_offset, offset, snapSeconds, [this](float value) { m_offset = value; })
                 .BindTo(*this)
                 .InRealTime(true)
                 .Ease(Easing::OutQuad);
}

void PagedView::OnPress(const PointerEvent& pointer)
{
    if (m_dragging)
    {
        return; // one finger turns the pages; a second is ignored
    }
    m_dragging = true;
    m_dragPointer = pointer.pointerId;
    // A snap still running would overwrite the offset the finger sets.
    m_snap.Cancel();
}

void PagedView::OnSlide(const PointerEvent& pointer)
{
    if (!m_dragging || pointer.pointerId != m_dragPointer)
    {
        return;
    }
    const float width = PageWidth();
    // The first and last pages give a quarter of a page before they stop following the finger.
    const float lowest = -static_cast<float>(std::max(PageCount() - 1, 0)) * width - width * 0.25f;
    // The delta is in screen pixels, the offset in canvas pixels. With three pages 400 wide, the
    // offset stays between -900 and 100.
    m_offset = std::clamp(m_offset + pointer.delta.x / CanvasScale::factor(), lowest, width * 0.25f);
}

void PagedView::OnRelease(const PointerEvent& pointer)
{
    if (!m_dragging || pointer.pointerId != m_dragPointer)
    {
        return;
    }
    m_dragging = false;
    const float width = PageWidth();
    // Distance from the current page's home: on page 1 at width 400, an offset of -490 gives -90,
    // which is past -80 (turnShare 0.2), so page 2 is the target.
    const float moved = m_offset + static_cast<float>(m_page) * width;
    int target = m_page;
    if (moved <= -turnShare * width)
    {
        target = m_page + 1;
    }
    else if (moved >= turnShare * width)
    {
        target = m_page - 1;
    }
    GoTo(target);
}

} // namespace Engine
