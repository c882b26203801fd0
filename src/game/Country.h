#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Direction in which a flag's stripes run: horizontal stripes are stacked top to bottom,
// vertical ones side by side from the hoist.
enum class eFlagOrientation { Horizontal = 0, Vertical = 1 };

// The names data files use, indexed by value.
inline constexpr std::array<std::string_view, 2> k_FlagOrientationNames = {"horizontal", "vertical"};

// A flag drawn as equal stripes of plain colour; it takes the place of a flag picture, so the
// flags need no image files.
struct StripeFlag {
    eFlagOrientation Orientation = eFlagOrientation::Horizontal;
    std::vector<engine::Color> Stripes; // in drawing order
};

// A selectable country: its name, its flag, and the continent the world map files it under.
struct Country {
    std::string Name;
    StripeFlag Flag;
    std::string Continent;
};
