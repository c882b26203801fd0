/*
 * Looks up the world's OrthographicCamera and combines its object's position and rotation with its
 * size, or returns nothing when there is none.
 */
#include "app/SceneCamera.h"

#include "duel/OrthographicCamera.h"
#include "engine/core/World.h"

std::optional<engine::SceneView> SceneCamera::ViewOf(const engine::World& i_World) {
    const OrthographicCamera* camera = i_World.FindComponent<OrthographicCamera>();
    if (!camera) return std::nullopt;
    const engine::SceneObject& lens = camera->Object();
    return engine::SceneView{lens.Position(), lens.Rotation(), camera->OrthographicSize()};
}
