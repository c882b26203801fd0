/*
 * Turns the button's pointer callbacks into events that other code can subscribe to. A press and a
 * release are each raised twice, first with the pointer data and then without, while drags are
 * raised only with it.
 */
#include "ui/ExtendedButton.h"

namespace ZorvikSDKSlim {

ExtendedButton::ExtendedButton() {
    const auto nothing = [] {};
    const auto nothingWith = [](const engine::UiPointerEvent&) {};
    onDown.Subscribe(nothing);
    onUp.Subscribe(nothing);
    OnDownEvent.Subscribe(nothingWith);
    OnUpEvent.Subscribe(nothingWith);
    OnBeginDragEvent.Subscribe(nothingWith);
    OnDragEvent.Subscribe(nothingWith);
    OnEndDragEvent.Subscribe(nothingWith);
}

void ExtendedButton::OnPressed(const engine::UiPointerEvent& i_Pointer) {
    // Handlers that take the pointer run before the plain ones, and the release keeps the same
    // order.
    OnDownEvent.Raise(i_Pointer);
    onDown.Raise();
}

void ExtendedButton::OnReleased(const engine::UiPointerEvent& i_Pointer) {
    OnUpEvent.Raise(i_Pointer);
    onUp.Raise();
}

void ExtendedButton::OnDragBegan(const engine::UiPointerEvent& i_Pointer) { OnBeginDragEvent.Raise(i_Pointer); }

void ExtendedButton::OnDragged(const engine::UiPointerEvent& i_Pointer) { OnDragEvent.Raise(i_Pointer); }

void ExtendedButton::OnDragEnded(const engine::UiPointerEvent& i_Pointer) { OnEndDragEvent.Raise(i_Pointer); }

} // namespace ZorvikSDKSlim
