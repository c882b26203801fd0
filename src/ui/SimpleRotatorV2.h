#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object steadily about its own axes every frame: RotationVector degrees per second at
// Speed 1.
class SimpleRotatorV2 : public engine::Component {
public:
    float Speed = 0.0f;
    engine::Vec3 RotationVector;

protected:
    void OnFrame() override;
};
