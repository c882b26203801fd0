/*
 * Adds to a vector value, read once when the tween starts, a sine swing whose height shrinks
 * linearly with eased progress.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PunchTween::PunchTween(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, Vec3 i_Punch, float i_Duration,
                       int i_Vibrato, float i_Elasticity)
    : Tween(i_Duration), m_Get(std::move(i_Get)), m_Set(std::move(i_Set)), m_Punch(i_Punch),
      m_Vibrato(std::max(i_Vibrato, 1)), m_Elasticity(std::clamp(i_Elasticity, 0.0f, 1.0f)) {}

void PunchTween::Begin() { m_Start = m_Get(); }

void PunchTween::Render(double, double i_To, bool) {
    const float t = Progress(i_To);
    if (t >= 1.0f) {
        m_Set(m_Start);
        return;
    }
    const float wave = std::sin(2.0f * k_Pi * static_cast<float>(m_Vibrato) * t);
    // With vibrato 1 and elasticity 0.5, t = 0.25 gives 0.75 of the punch, and t = 0.75 gives -1 *
    // 0.5 * 0.25 = -0.125 of it.
    const float swing = (1.0f - t) * (wave < 0 ? wave * m_Elasticity : wave);
    m_Set(m_Start + m_Punch * swing);
}

} // namespace engine
