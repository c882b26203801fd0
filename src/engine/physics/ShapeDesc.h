#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };
enum class ShapeAxis { X, Y, Z };

// The geometry of a collider in its object's local space, before the object's scale is applied.
struct ShapeDesc {
    ShapeKind Kind = ShapeKind::Box;
    Vec3 Size = Vec3::One();      // box: full edge lengths
    float Radius = 0.5f;          // sphere and capsule
    float Height = 2.0f;          // capsule: end to end, both caps included
    ShapeAxis Axis = ShapeAxis::Y; // capsule: the axis it lies along

    static ShapeDesc Box(Vec3 i_Size) {
        ShapeDesc d;
        d.Kind = ShapeKind::Box;
        d.Size = i_Size;
        return d;
    }
    static ShapeDesc Sphere(float i_Radius) {
        ShapeDesc d;
        d.Kind = ShapeKind::Sphere;
        d.Radius = i_Radius;
        return d;
    }
    static ShapeDesc Capsule(float i_Radius, float i_Height, ShapeAxis i_Axis = ShapeAxis::Y) {
        ShapeDesc d;
        d.Kind = ShapeKind::Capsule;
        d.Radius = i_Radius;
        d.Height = i_Height;
        d.Axis = i_Axis;
        return d;
    }
};

} // namespace engine
