#pragma once

#include <functional>

#include <iosfwd>

namespace engine {
class World;
}

// The game in a resizable portrait window: the mouse (or a touch) is the player's finger, typed
// text goes to the name field, R and Shift+R are the debug resets. Each frame is drawn by the
// software path and shown letterboxed; the loop keeps 60 frames a second. Closing the window
// quits the game, which saves the store.
class WindowFrontEnd {
public:
    static constexpr int k_Width = 540;
    static constexpr int k_Height = 960;

    // Runs until the window closes, or for i_Frames frames when that is above 0. False (with the
    // reason on o_Err) when no window can be opened.
    // i_AfterStep runs after each frame's step; false from it closes the window.
    static bool Run(engine::World& i_World, std::ostream& o_Err, int i_Frames = 0,
                    const std::function<bool()>& i_AfterStep = {});
};
