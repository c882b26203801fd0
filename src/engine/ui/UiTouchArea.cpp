/*
 * Turns pointer calls into press, drag and release events, guarded by the pressed and dragging
 * flags. The flags change before anything is raised, so handlers see the new state, and a public
 * event goes out before its matching virtual hook.
 */
#include "engine/ui/UiTouchArea.h"

#include <utility>

namespace engine {

bool UiTouchArea::Press(const UiPointerEvent& i_Pointer) {
    if (m_Pressed || !CanInteract()) return false;
    m_Pressed = true;
    Pressed.Raise(i_Pointer);
    OnPressed(i_Pointer);
    return true;
}

bool UiTouchArea::Release(bool i_Inside, const UiPointerEvent& i_Pointer) {
    if (!m_Pressed) return false;
    m_Pressed = false;
    // Kept aside because both flags are cleared before the handlers run; a drag still ends with
    // DragEnded when a Released handler disables the widget.
    const bool wasDragging = std::exchange(m_Dragging, false);
    Released.Raise(i_Pointer);
    OnReleased(i_Pointer);
    // A Released handler may have switched the widget off; then nothing counts as inside.
    if (i_Inside && CanInteract()) OnReleasedInside(i_Pointer);
    if (wasDragging) {
        DragEnded.Raise(i_Pointer);
        OnDragEnded(i_Pointer);
    }
    return true;
}

bool UiTouchArea::Drag(Vec2 i_Delta, UiPointerEvent i_Pointer) {
    if (!m_Pressed || i_Delta == Vec2{}) return false;
    i_Pointer.Delta = i_Delta;
    if (!m_Dragging) {
        m_Dragging = true;
        DragBegan.Raise(i_Pointer);
        OnDragBegan(i_Pointer);
    }
    Dragged.Raise(i_Pointer);
    OnDragged(i_Pointer);
    return true;
}

void UiTouchArea::OnDisable() {
    m_Pressed = false;
    m_Dragging = false;
}

} // namespace engine
