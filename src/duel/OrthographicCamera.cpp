/*
 * Gives the unit direction from the camera's position to a world point.
 */
#include "duel/OrthographicCamera.h"

#include "engine/core/SceneObject.h"

engine::Vec3 OrthographicCamera::RayDirectionThrough(engine::Vec3 i_WorldPoint) const {
    return (i_WorldPoint - Object().Position()).Normalized();
}
