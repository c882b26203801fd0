#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/eUpdateType.h"

// Turns its object steadily about its own axes: RotationVector degrees per second at Speed 1,
// every frame, every physics step or after every frame as UpdateType says.
class SimpleRotator : public engine::Component {
public:
    ZorvikSDKSlim::eUpdateType UpdateType = ZorvikSDKSlim::eUpdateType::EveryFrame;
    float Speed = 0.0f;
    engine::Vec3 RotationVector;

protected:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;

private:
    void Turn(float i_Seconds);
};
