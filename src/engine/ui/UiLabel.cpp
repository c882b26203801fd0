#include "engine/ui/UiLabel.h"

namespace engine {

void UiLabel::SetText(std::string i_Text) { m_Text = std::move(i_Text); }

void UiLabel::SetColor(engine::Color i_Color) { m_Color = i_Color; }

void UiLabel::SetFontSize(int i_Size) { m_FontSize = i_Size; }

} // namespace engine
