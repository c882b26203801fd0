#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a pointer did, as widgets receive it: where it is on the screen (pixels from the bottom-left
// corner, y up), how far it moved since the last report, and which finger or mouse it is.
struct UiPointerEvent {
    Vec2 Position;
    Vec2 Delta;
    int PointerId = 0;
};

} // namespace engine
