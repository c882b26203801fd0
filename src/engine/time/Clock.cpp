#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

void Clock::SetPhysicsStep(float i_Seconds) {
    if (i_Seconds > 0) m_PhysicsStep = i_Seconds;
}

void Clock::BeginFrame(float i_RealDelta) {
    const float real = std::clamp(i_RealDelta, 0.0f, k_MaxFrameDelta);
    ++m_FrameCount;
    m_RealFrameDelta = real;
    m_RealTime.store(m_RealTime.load() + real);
    m_FrameDelta = real * m_TimeScale;
    m_GameTime += m_FrameDelta;
    m_PhysicsAccumulator += m_FrameDelta;
}

int Clock::TakePhysicsSteps() {
    // A small tolerance keeps 0.02 s frames from drifting into an extra or a missing step.
    const double step = m_PhysicsStep;
    const int steps = static_cast<int>((m_PhysicsAccumulator + 1e-9) / step);
    m_PhysicsAccumulator -= steps * step;
    if (m_PhysicsAccumulator < 0) m_PhysicsAccumulator = 0;
    return steps;
}

} // namespace engine
