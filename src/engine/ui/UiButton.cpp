/*
 * Click clears a flag, presses and releases, then reports whether OnReleasedInside set that flag
 * meanwhile.
 */
#include "engine/ui/UiButton.h"

namespace engine {

bool UiButton::Click() {
    m_ClickedNow = false;
    if (!Press()) return false;
    Release(true);
    return m_ClickedNow;
}

void UiButton::OnReleasedInside(const UiPointerEvent&) {
    m_ClickedNow = true;
    Clicked.Raise();
}

} // namespace engine
