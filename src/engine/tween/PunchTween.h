#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Swings a vector value out along the punch and back, i_Vibrato times over the duration, the swing
// dying away to nothing so the value ends exactly where it started. Elasticity (0 to 1) is how far
// each back swing goes past the start, relative to the swing out: 0 never passes the start.
class PunchTween final : public Tween {
public:
    PunchTween(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, Vec3 i_Punch, float i_Duration,
               int i_Vibrato, float i_Elasticity);

private:
    void Begin() override;
    void Render(double i_From, double i_To, bool i_Callbacks) override;

    std::function<Vec3()> m_Get;
    std::function<void(Vec3)> m_Set;
    Vec3 m_Punch;
    int m_Vibrato;
    float m_Elasticity;
    Vec3 m_Start;
};

} // namespace engine
