#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

// A box, sphere or capsule that is only drawn: it takes no part in physics, so props, limbs,
// revolvers and the room around the table can be added without changing how bodies move. It
// follows its object's transform and scale like a collider does. Shapes of a lower layer are drawn
// before (under) all shapes of a higher one, whatever their depth: the floor and the walls lie on
// a layer below the table so the painter's order never lifts them over what stands on them.
class MeshShape : public Component {
public:
    static constexpr int k_BackdropLayer = -1;

    MeshShape() = default;
    explicit MeshShape(ShapeDesc i_Shape, engine::Color i_Color = engine::Color::White(), Vec3 i_Centre = {})
        : Shape(i_Shape), Color(i_Color), Centre(i_Centre) {}

    ShapeDesc Shape = ShapeDesc::Box(Vec3::One());
    engine::Color Color = engine::Color::White();
    // Offset of the shape in the object's local space.
    Vec3 Centre;
    int Layer = 0;
};

} // namespace engine
