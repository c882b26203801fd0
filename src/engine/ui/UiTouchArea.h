#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

// An area that takes presses, releases and drags (the duel's hold-to-fill bar is one). A pointer
// router or a scripted player calls Press, Drag and Release; the widget raises its events in that
// order, a release raising Released before DragEnded. It only takes a press while interactable,
// enabled and on an active object; a press in progress ends without events when it is disabled.
class UiTouchArea : public Component {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable) { m_Interactable = i_Interactable; }
    bool CanInteract() const { return m_Interactable && IsActiveAndEnabled(); }

    bool IsPressed() const { return m_Pressed; }
    bool IsDragging() const { return m_Dragging; }

    // False (and nothing raised) when it cannot interact or is already pressed.
    bool Press(const UiPointerEvent& i_Pointer = {});
    // Ends the press; i_Inside tells whether the pointer is still over the widget. False when not
    // pressed.
    bool Release(bool i_Inside = true, const UiPointerEvent& i_Pointer = {});
    // Moves the pressing pointer by i_Delta (written into the event); the first move raises
    // DragBegan before Dragged. False when not pressed or for no movement.
    bool Drag(Vec2 i_Delta, UiPointerEvent i_Pointer = {});

    Event<const UiPointerEvent&> Pressed;
    Event<const UiPointerEvent&> Released;
    Event<const UiPointerEvent&> DragBegan;
    Event<const UiPointerEvent&> Dragged;
    Event<const UiPointerEvent&> DragEnded;

protected:
    void OnDisable() override;
    // After Pressed.
    virtual void OnPressed(const UiPointerEvent&) {}
    // After Released, before the inside release.
    virtual void OnReleased(const UiPointerEvent&) {}
    // After Released, when the pointer came up inside and the widget can still interact.
    virtual void OnReleasedInside(const UiPointerEvent&) {}
    // After DragBegan, Dragged and DragEnded.
    virtual void OnDragBegan(const UiPointerEvent&) {}
    virtual void OnDragged(const UiPointerEvent&) {}
    virtual void OnDragEnded(const UiPointerEvent&) {}

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_Dragging = false;
};

} // namespace engine
