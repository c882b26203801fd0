#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Bobs its object up by Distance and back down, without end, while enabled.
class UpdownTween : public engine::Component {
public:
    float Distance = 10.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Seconds per half cycle.
    float m_Speed = 0.5f;
    engine::Vec3 m_InitialPos;
};
