#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle on the screen in pixels: X and Y are its bottom-left corner measured
// from the screen's bottom-left corner, y up (the convention pointer positions use).
struct UiBox {
    float X = 0, Y = 0, Width = 0, Height = 0;

    constexpr float Right() const { return X + Width; }
    constexpr float Top() const { return Y + Height; }
    // Edges count as inside on the left and bottom only, so boxes that share an edge never both hold a point.
    constexpr bool Contains(Vec2 i_Point) const {
        return i_Point.x >= X && i_Point.x < Right() && i_Point.y >= Y && i_Point.y < Top();
    }
    constexpr bool operator==(const UiBox&) const = default;
};

} // namespace engine
