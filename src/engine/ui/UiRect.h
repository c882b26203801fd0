#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A UI rectangle placed relative to its parent rectangle: the anchors are fractions of the parent
// (min corner and max corner), the anchored position is the offset of the pivot from the anchor
// point, the size delta is the size beyond the distance between the anchors, and the pivot is the
// fraction of the own rectangle that the anchored position places.
class UiRect : public Component {
public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 i_Anchor);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 i_Anchor);
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 i_Position);
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 i_Size);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 i_Pivot);
    // The edges as offsets from the anchors: the lower-left corner from the min anchor point and
    // the upper-right corner from the max anchor point. Setting one keeps the other edge in place.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 i_Offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 i_Offset);

private:
    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_Pivot{0.5f, 0.5f};
};

} // namespace engine
