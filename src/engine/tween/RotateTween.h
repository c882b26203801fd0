#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a rotation tween turns towards its Euler angles (degrees).
enum class RotateMode {
    // The shortest way from the start rotation to the end rotation.
    Shortest,
    // Each Euler angle runs from the start angle to the end angle as given, so turns beyond 360
    // degrees are made in full: from 0 to -1140 about z is three clockwise turns plus 60 degrees.
    FullAngle,
    // The angles are added to the start rotation about its own (local) axes, in full.
    AddLocal,
};

// Tweens a rotation read and written as a quaternion.
class RotateTween final : public Tween {
public:
    RotateTween(std::function<Quat()> i_Get, std::function<void(Quat)> i_Set, Vec3 i_Degrees, float i_Duration,
                RotateMode i_Mode);

private:
    void Begin() override;
    void Render(double i_From, double i_To, bool i_Callbacks) override;
    void Shift(int64_t i_Loops) override;
    // The shortest turn from m_Start to m_End, as an angle about an axis.
    void MeasureTurn();

    std::function<Quat()> m_Get;
    std::function<void(Quat)> m_Set;
    Vec3 m_Degrees;
    RotateMode m_Mode;
    Quat m_Start;
    Quat m_End;
    Vec3 m_StartEuler;
    Vec3 m_EndEuler;
    Vec3 m_TurnAxis{0, 0, 1};
    float m_TurnDegrees = 0;
};

} // namespace engine
