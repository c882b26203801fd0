/*
 * Stores the screen size, raising negative dimensions to zero, and restores the reference size and
 * DPI.
 */
#include "engine/ui/UiScreenSize.h"

#include <algorithm>

namespace engine {

void UiScreenSize::Set(int i_Width, int i_Height) {
    s_Width = std::max(0, i_Width);
    s_Height = std::max(0, i_Height);
}

void UiScreenSize::Reset() {
    Set(k_ReferenceWidth, k_ReferenceHeight);
    s_Dpi = k_PhoneDpi;
}

} // namespace engine
