#pragma once

#include <climits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// A picture of equal stripes of plain colour, as an image can show in place of a sprite:
// horizontal stripes stacked from the top, vertical ones side by side from the left.
struct UiStripes {
    bool Vertical = false;
    std::vector<Color> Colors; // in drawing order

    // Fills the area with the stripes, each tinted, left of column i_FilledX1 only.
    void Draw(PixelBuffer& io_Frame, Color i_Tint, PixelBuffer::Area i_Area, int i_FilledX1 = INT_MAX) const;
};

} // namespace engine
