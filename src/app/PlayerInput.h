#pragma once

#include <memory>

#include "app/InputRecording.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"

namespace engine {
class World;
}

// Hands the player's input to the game: presses, drags and releases through the pointer input and
// hit testing of a screen of the given size, typed text to the name field while it is shown, and
// the keys the game takes (Backspace in the name field, R and Shift+R for the debug resets, F for
// the frame-rate read-out). The window and a replay both go through here, so a recorded event
// does the same thing in both.
class PlayerInput {
public:
    PlayerInput(engine::World& i_World, int i_Width, int i_Height);

    void Apply(const RecordedEvent& i_Event);

    // A window's pointer position (pixels, y up) in reference pixels, as a recording keeps it.
    engine::Vec2 ToReference(engine::Vec2 i_ScreenPoint) const { return m_Layout->ToReference(i_ScreenPoint); }
    const engine::UiLayout& Layout() const { return *m_Layout; }

private:
    // Back from reference pixels to the whole screen pixel a pointer reports.
    engine::Vec2 ToScreen(engine::Vec2 i_Reference) const;
    void Resize(int i_Width, int i_Height);

    engine::World& m_World;
    std::unique_ptr<engine::UiLayout> m_Layout;
    std::unique_ptr<engine::UiPointerInput> m_Pointer;
};
