#include "duel/TemplateSpawner.h"

#include "engine/core/World.h"

engine::SceneObject& TemplateSpawner::Spawn(engine::World& i_World, const engine::Template& i_Template,
                                            engine::Vec3 i_Position, std::optional<engine::Quat> i_Rotation) {
    // Inside a batch the hooks wait until the batch ends, after the object has been placed.
    i_World.BeginBatch();
    engine::SceneObject& spawned = i_World.Instantiate(i_Template);
    spawned.SetPosition(i_Position);
    if (i_Rotation) spawned.SetRotation(*i_Rotation);
    i_World.EndBatch();
    return spawned;
}
