#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/UiTouchArea.h"

namespace engine {

class UiRect;

// A viewport over content larger than itself, scrolled by dragging it. The scroll offset is how far
// the view has moved from the content's top-left corner (x to the right, y down), kept between 0
// and the content size minus the viewport size on each axis that may scroll. A content rectangle,
// when set, follows the offset from the anchored position it had when it was set.
class UiScrollView : public UiTouchArea {
public:
    void SetViewportSize(Vec2 i_Size);
    void SetContentSize(Vec2 i_Size);
    Vec2 ViewportSize() const { return m_Viewport; }
    Vec2 ContentSize() const { return m_Content; }

    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool i_Scrolls);
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool i_Scrolls);

    void SetContent(UiRect* i_Content);

    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 i_Offset);
    // Moves the view by i_Delta (same axes as the offset).
    void ScrollBy(Vec2 i_Delta);
    // The offset as a fraction of its range on each axis (0 where there is nothing to scroll).
    Vec2 NormalizedOffset() const;

    // Raised with the new offset whenever it changes.
    Event<Vec2> Scrolled;

protected:
    // The content follows the finger: dragging up moves the view down the content.
    void OnDragged(const UiPointerEvent& i_Pointer) override;

private:
    Vec2 Range() const;
    void Place(Vec2 i_Offset);

    Vec2 m_Viewport;
    Vec2 m_Content;
    Vec2 m_Offset;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    Ref<UiRect> m_ContentRect;
    Vec2 m_ContentOrigin;
};

} // namespace engine
