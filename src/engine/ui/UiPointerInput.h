#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTouchArea.h"

namespace engine {

class UiLayout;
class World;

// Turns one pointer's raw down, move and up at screen points (pixels, y up) into presses, drags
// and releases of the widget under it (UiLayout::HitTest: what is drawn on top takes the touch). The
// widget pressed on down gets every move as a drag and the release, inside when the pointer comes
// up where a press would reach that widget again. The events it raises carry
// positions and deltas in reference pixels, the units widgets are positioned in.
class UiPointerInput {
public:
    UiPointerInput(World& i_World, const UiLayout& i_Layout) : m_World(i_World), m_Layout(&i_Layout) {}

    // For a resized screen; the layout must outlive this input.
    void SetLayout(const UiLayout& i_Layout) { m_Layout = &i_Layout; }

    // Presses the topmost widget under the point; false when none takes it or a press is held.
    bool Down(Vec2 i_ScreenPoint, int i_PointerId = 0);
    // Drags the pressed widget by the movement since the last point; false without a press or movement.
    bool Move(Vec2 i_ScreenPoint);
    // Releases the pressed widget; false without a press.
    bool Up(Vec2 i_ScreenPoint);

    UiTouchArea* PressedWidget() const { return m_Pressed.Get(); }

private:
    UiPointerEvent EventAt(Vec2 i_ScreenPoint) const;

    World& m_World;
    const UiLayout* m_Layout;
    Ref<UiTouchArea> m_Pressed;
    Vec2 m_Last;
    int m_PointerId = 0;
};

} // namespace engine
