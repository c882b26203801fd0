/*
 * Stores what the image shows and decides whether it takes touches: zero alpha or zero fill lets
 * them through even while blocking is on.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace engine {

void UiImage::SetSprite(std::string i_Sprite) { m_Sprite = std::move(i_Sprite); }

void UiImage::SetColor(engine::Color i_Color) { m_Color = i_Color; }

void UiImage::SetFillAmount(float i_Fill) { m_FillAmount = std::clamp(i_Fill, 0.0f, 1.0f); }

bool UiImage::CatchesPointer() const {
    return m_BlocksPointer && IsActiveAndEnabled() && m_Color.a > 0.0f && m_FillAmount > 0.0f;
}

} // namespace engine
