#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class ColliderShape;
class PhysicsBody;

// The nearest collider a ray cast met.
struct RayHit {
    SceneObject* Object = nullptr;     // the collider's object
    ColliderShape* Collider = nullptr;
    PhysicsBody* Body = nullptr;       // the body the collider moves with, or null for a static one
    Vec3 Point;
    Vec3 Normal;                       // unit surface normal at the point
    float Distance = 0;                // from the ray's origin to the point
};

} // namespace engine
