#pragma once

#include <optional>

#include "engine/render/SceneDrawer.h"

namespace engine {
class World;
}

// The view of the duel table for the software renderer, taken from the game's camera.
class SceneCamera {
public:
    static std::optional<engine::SceneView> ViewOf(const engine::World& i_World);
};
