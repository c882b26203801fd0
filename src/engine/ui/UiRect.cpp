#include "engine/ui/UiRect.h"

namespace engine {

void UiRect::SetAnchorMin(Vec2 i_Anchor) { m_AnchorMin = i_Anchor; }
void UiRect::SetAnchorMax(Vec2 i_Anchor) { m_AnchorMax = i_Anchor; }
void UiRect::SetAnchoredPosition(Vec2 i_Position) { m_AnchoredPosition = i_Position; }
void UiRect::SetSizeDelta(Vec2 i_Size) { m_SizeDelta = i_Size; }
void UiRect::SetPivot(Vec2 i_Pivot) { m_Pivot = i_Pivot; }

Vec2 UiRect::OffsetMin() const {
    return {m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x, m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y};
}

Vec2 UiRect::OffsetMax() const {
    return {m_AnchoredPosition.x + m_SizeDelta.x * (1.0f - m_Pivot.x),
            m_AnchoredPosition.y + m_SizeDelta.y * (1.0f - m_Pivot.y)};
}

void UiRect::SetOffsetMin(Vec2 i_Offset) {
    const Vec2 max = OffsetMax();
    m_SizeDelta = max - i_Offset;
    m_AnchoredPosition = {i_Offset.x + m_SizeDelta.x * m_Pivot.x, i_Offset.y + m_SizeDelta.y * m_Pivot.y};
}

void UiRect::SetOffsetMax(Vec2 i_Offset) {
    const Vec2 min = OffsetMin();
    m_SizeDelta = i_Offset - min;
    m_AnchoredPosition = {min.x + m_SizeDelta.x * m_Pivot.x, min.y + m_SizeDelta.y * m_Pivot.y};
}

} // namespace engine
