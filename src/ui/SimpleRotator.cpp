/*
 * Three engine callbacks each compare UpdateType with their own kind, so only the matching one
 * turns the object and a step is not counted twice.
 */
#include "ui/SimpleRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using ZorvikSDKSlim::eUpdateType;

void SimpleRotator::Turn(float i_Seconds) {
    // Multiplying on the right turns about the object's own axes. RotationVector (0, 0, 90) at
    // Speed 2 over 0.02 seconds adds 3.6 degrees.
    Object().SetLocalRotation(Object().LocalRotation() * engine::Quat::Euler(RotationVector * (Speed * i_Seconds)));
}

void SimpleRotator::OnFrame() {
    if (UpdateType == eUpdateType::EveryFrame) Turn(GetWorld().Time().FrameDelta());
}

void SimpleRotator::OnPhysicsStep() {
    // Inside a physics step the frame length reads as the step's length.
    if (UpdateType == eUpdateType::EveryFixedStep) Turn(GetWorld().Time().FrameDelta());
}

void SimpleRotator::OnAfterFrame() {
    if (UpdateType == eUpdateType::AfterFrame) Turn(GetWorld().Time().FrameDelta());
}
