/*
 * Turns one pointer's screen points into a press, drags and a release on a single widget. Down
 * hit-tests and stores the widget, Move feeds it drags, and Up clears it before releasing. They
 * share the held widget, the last point and the pointer id.
 */
#include "engine/ui/UiPointerInput.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

UiPointerEvent UiPointerInput::EventAt(Vec2 i_ScreenPoint) const {
    UiPointerEvent event;
    event.Position = m_Layout->ToReference(i_ScreenPoint);
    event.PointerId = m_PointerId;
    return event;
}

bool UiPointerInput::Down(Vec2 i_ScreenPoint, int i_PointerId) {
    // A press whose widget was switched off has already ended without events.
    if (UiTouchArea* held = m_Pressed.Get(); held && held->IsPressed()) return false;
    m_Pressed.Reset();
    UiTouchArea* widget = m_Layout->HitTest(m_World, i_ScreenPoint);
    // Set before Press, because EventAt copies the id into the event that Press receives.
    m_PointerId = i_PointerId;
    if (!widget || !widget->Press(EventAt(i_ScreenPoint))) return false;
    m_Pressed.Reset(widget);
    m_Last = i_ScreenPoint;
    return true;
}

bool UiPointerInput::Move(Vec2 i_ScreenPoint) {
    UiTouchArea* widget = m_Pressed.Get();
    if (!widget) return false;
    const Vec2 delta = m_Layout->ToReference(i_ScreenPoint) - m_Layout->ToReference(m_Last);
    m_Last = i_ScreenPoint;
    return widget->Drag(delta, EventAt(i_ScreenPoint));
}

bool UiPointerInput::Up(Vec2 i_ScreenPoint) {
    UiTouchArea* widget = m_Pressed.Get();
    // Cleared before the release, so PressedWidget is already null while Release runs.
    m_Pressed.Reset();
    if (!widget) return false;
    // Inside when the press would land on the same widget again.
    const bool inside = m_Layout->HitTest(m_World, i_ScreenPoint) == widget;
    return widget->Release(inside, EventAt(i_ScreenPoint));
}

} // namespace engine
