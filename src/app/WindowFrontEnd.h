#pragma once

#include <functional>
#include <iosfwd>

struct RecordedEvent;

namespace engine {
class World;
}

// The game in a resizable portrait window: the mouse (or a touch) is the player's finger, typed
// text goes to the name field, R and Shift+R are the debug resets. The world moves in the fixed
// steps a headless run takes, as many as the real time passed asks for, so a window and a headless
// run of the same input agree. Each frame is drawn by the software path and shown letterboxed;
// the loop keeps 60 frames a second. Closing the window quits the game, which saves the store.
class WindowFrontEnd {
public:
    static constexpr int k_Width = 540;
    static constexpr int k_Height = 960;
    // Most steps one pass of the loop catches up; a longer stall (a dragged window) is dropped.
    static constexpr int k_MaxCatchUpSteps = 10;

    struct Hooks {
        // Every input event that reaches the game, before it is handed on; its frame is the
        // number of world steps taken before it.
        std::function<void(const RecordedEvent&)> OnInput;
        // After each world step, with the number of steps taken; false from it closes the window.
        std::function<bool(long)> AfterStep;
    };

    // Runs until the window closes, or for i_Frames world steps when that is above 0. False (with
    // the reason on o_Err) when no window can be opened.
    static bool Run(engine::World& i_World, std::ostream& o_Err, int i_Frames = 0, const Hooks& i_Hooks = {});
};
