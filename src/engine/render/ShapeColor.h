#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SceneDrawer.h"

namespace engine {

// The colour the scene drawer gives the collider shapes of its object.
class ShapeColor : public Component {
public:
    engine::Color Color = SceneDrawer::k_DefaultColor;
};

} // namespace engine
