#include "engine/ui/UiRect.h"

namespace engine {

void UiRect::SetAnchorMin(Vec2 i_Anchor) { m_AnchorMin = i_Anchor; }
void UiRect::SetAnchorMax(Vec2 i_Anchor) { m_AnchorMax = i_Anchor; }
void UiRect::SetAnchoredPosition(Vec2 i_Position) { m_AnchoredPosition = i_Position; }
void UiRect::SetSizeDelta(Vec2 i_Size) { m_SizeDelta = i_Size; }
void UiRect::SetPivot(Vec2 i_Pivot) { m_Pivot = i_Pivot; }

} // namespace engine
