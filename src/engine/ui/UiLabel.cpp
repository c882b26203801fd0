/*
 * Stores the label's text and style; empty text, zero alpha or a font size of zero or less lets
 * touches through.
 */
#include "engine/ui/UiLabel.h"

namespace engine {

void UiLabel::SetText(std::string i_Text) { m_Text = std::move(i_Text); }

void UiLabel::SetColor(engine::Color i_Color) { m_Color = i_Color; }

void UiLabel::SetFontSize(int i_Size) { m_FontSize = i_Size; }

bool UiLabel::CatchesPointer() const {
    return m_BlocksPointer && IsActiveAndEnabled() && !m_Text.empty() && m_Color.a > 0.0f && m_FontSize > 0;
}

} // namespace engine
