#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Template;
class World;
} // namespace engine

// Spawns an object template at a place: the object is placed before the creation hooks of what
// the template builds run, so effects and bullets start where they are spawned.
class TemplateSpawner {
public:
    // A root object at i_Position; with i_Rotation it also takes that rotation, otherwise it keeps
    // the rotation its template gives it.
    static engine::SceneObject& Spawn(engine::World& i_World, const engine::Template& i_Template,
                                      engine::Vec3 i_Position,
                                      std::optional<engine::Quat> i_Rotation = std::nullopt);
};
