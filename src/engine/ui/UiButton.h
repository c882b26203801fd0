#pragma once

#include "engine/event/Event.h"
#include "engine/ui/UiTouchArea.h"

namespace engine {

// A touch area that is clicked when a press comes up inside it: Pressed, Released, then Clicked.
// A click needs the button interactable, enabled and on an active object at release too.
class UiButton : public UiTouchArea {
public:
    // A press and an inside release, as a tap; true when it raised Clicked.
    bool Click();

    Event<> Clicked;

protected:
    void OnReleasedInside(const UiPointerEvent& i_Pointer) override;

private:
    bool m_ClickedNow = false;
};

} // namespace engine
