#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

// Gives the built screens their motion, as an editor would place the motion components: the
// duel prompts pulse, the result titles and the start screen's main buttons slide in, the
// power-up buttons slide in from their edges, the chest's exclamation mark bobs, rays turn behind
// the win screens' titles, and the spent-money amount pops out of the balance. It finds the
// widgets by name under the canvas that ScreensBuilder built.
class ScreenMotion {
public:
    // Returns the paths (from the canvas, "Screen/Widget") that were not found; each is also
    // logged, and the rest is decorated all the same.
    static std::vector<std::string> Decorate(engine::SceneObject& i_Canvas);

    // The sprite name of the rays picture behind the win screens' titles.
    static constexpr std::string_view k_RaysSprite = "Rays";
};
