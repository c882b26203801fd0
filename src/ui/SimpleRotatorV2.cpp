/*
 * Adds a turn scaled by the frame's length each frame, so the speed does not depend on the frame
 * rate.
 */
#include "ui/SimpleRotatorV2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void SimpleRotatorV2::OnFrame() {
    const float seconds = GetWorld().Time().FrameDelta();
    Object().SetLocalRotation(Object().LocalRotation() * engine::Quat::Euler(RotationVector * (Speed * seconds)));
}
