#pragma once

#include <string>

#include "engine/core/Math.h"

namespace sdk::ads {

// A banner at the bottom centre of the screen, as a front-end draws it.
struct BannerState {
    std::string Unit;
    std::string Placement;
    engine::Color BackgroundColor = engine::Color::Clear();
    bool Loaded = false;  // an advert fills it
    bool Visible = false; // shown and not hidden
};

} // namespace sdk::ads
