#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class ColliderShape;
class PhysicsBody;

// What a contact receiver learns about one touch. The pointers and the tag are valid during the
// call only. For an ended contact whose other side was destroyed meanwhile, Other, OtherCollider
// and OtherBody are null; the tag is the one it last had.
struct ContactInfo {
    SceneObject* Other = nullptr;            // the object of the other collider
    ColliderShape* OtherCollider = nullptr;
    PhysicsBody* OtherBody = nullptr;        // the body the other collider moves with, if any
    std::string_view OtherTag;
    ColliderShape* OwnCollider = nullptr;    // which of the receiver's colliders is touched
    Vec3 Point;                              // world point of the deepest touch (last known when ended)
    Vec3 Normal;                             // unit normal pointing from the other side towards the receiver
};

} // namespace engine
