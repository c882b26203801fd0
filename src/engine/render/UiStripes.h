#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture of equal stripes of plain colour, as an image can show in place of a sprite:
// horizontal stripes stacked from the top, vertical ones side by side from the left.
struct UiStripes {
    bool Vertical = false;
    std::vector<Color> Colors; // in drawing order
};

} // namespace engine
