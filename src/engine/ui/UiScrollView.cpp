/*
 * Keeps a clamped scroll offset and moves the content rectangle to match it. The setters for
 * sizes, axes and offset all end in Place, which clamps against Range, so shrinking the content or
 * locking an axis pulls the view back by itself. Drags arrive through OnDragged.
 */
#include "engine/ui/UiScrollView.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace engine {

Vec2 UiScrollView::Range() const {
    return {m_Horizontal ? std::max(0.0f, m_Content.x - m_Viewport.x) : 0.0f,
            m_Vertical ? std::max(0.0f, m_Content.y - m_Viewport.y) : 0.0f};
}

void UiScrollView::Place(Vec2 i_Offset) {
    const Vec2 range = Range();
    const Vec2 offset{std::clamp(i_Offset.x, 0.0f, range.x), std::clamp(i_Offset.y, 0.0f, range.y)};
    if (offset == m_Offset) return;
    m_Offset = offset;
    // Only x is negated: an offset of (30, 50) puts the content at its origin plus (-30, 50).
    if (UiRect* content = m_ContentRect.Get())
        content->SetAnchoredPosition(m_ContentOrigin + Vec2{-m_Offset.x, m_Offset.y});
    Scrolled.Raise(m_Offset);
}

void UiScrollView::SetViewportSize(Vec2 i_Size) {
    m_Viewport = i_Size;
    Place(m_Offset);
}

void UiScrollView::SetContentSize(Vec2 i_Size) {
    m_Content = i_Size;
    Place(m_Offset);
}

void UiScrollView::SetHorizontal(bool i_Scrolls) {
    m_Horizontal = i_Scrolls;
    Place(m_Offset);
}

void UiScrollView::SetVertical(bool i_Scrolls) {
    m_Vertical = i_Scrolls;
    Place(m_Offset);
}

void UiScrollView::SetContent(UiRect* i_Content) {
    m_ContentRect.Reset(i_Content);
    // Taking the current offset back out keeps the content where it stands: at y 50 with offset
    // 50, the origin becomes 0.
    if (i_Content) m_ContentOrigin = i_Content->AnchoredPosition() - Vec2{-m_Offset.x, m_Offset.y};
}

void UiScrollView::SetOffset(Vec2 i_Offset) { Place(i_Offset); }

void UiScrollView::ScrollBy(Vec2 i_Delta) { Place(m_Offset + i_Delta); }

Vec2 UiScrollView::NormalizedOffset() const {
    const Vec2 range = Range();
    return {range.x > 0 ? m_Offset.x / range.x : 0.0f, range.y > 0 ? m_Offset.y / range.y : 0.0f};
}

void UiScrollView::OnDragged(const UiPointerEvent& i_Pointer) { ScrollBy({-i_Pointer.Delta.x, i_Pointer.Delta.y}); }

} // namespace engine
