#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Which colliders a ray cast may hit. By default every solid collider; colliders that contain the
// ray's origin are never hit.
struct RayFilter {
    bool IncludeTriggers = false;
    std::vector<std::string> Tags;          // when not empty, only colliders with one of these tags
    const SceneObject* Ignore = nullptr;    // colliders on this object and its descendants are skipped
};

} // namespace engine
