#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Game and real time of the frame loop. Game time follows the time scale; real time is the sum of
// the unscaled frame lengths, so a run stepped with a fixed length is repeatable and can go faster
// than the wall clock. Real time may be read from any thread.
class Clock {
public:
    double GameTime() const { return m_GameTime; }
    // Scaled length of this frame; inside a physics step it is the physics step length.
    float FrameDelta() const { return m_InPhysicsStep ? m_PhysicsStep : m_FrameDelta; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float i_Scale) { m_TimeScale = i_Scale < 0 ? 0 : i_Scale; }

    float PhysicsStep() const { return m_PhysicsStep; }
    void SetPhysicsStep(float i_Seconds);
    bool InPhysicsStep() const { return m_InPhysicsStep; }

    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int i_Fps) { m_TargetFrameRate = i_Fps; }

    double RealTime() const { return m_RealTime.load(); }
    float RealFrameDelta() const { return m_RealFrameDelta; }
    uint64_t FrameCount() const { return m_FrameCount; }

    // Longest frame the clock accepts; longer pauses (a dragged window) count as this much.
    static constexpr float k_MaxFrameDelta = 1.0f / 3.0f;

    // Called by the frame loop.
    void BeginFrame(float i_RealDelta);
    // Returns how many physics steps the game time of this frame needs.
    int TakePhysicsSteps();
    void SetInPhysicsStep(bool i_In) { m_InPhysicsStep = i_In; }

private:
    double m_GameTime = 0;
    float m_FrameDelta = 0;
    float m_TimeScale = 1;
    float m_PhysicsStep = 0.02f;
    double m_PhysicsAccumulator = 0;
    bool m_InPhysicsStep = false;
    int m_TargetFrameRate = -1;
    std::atomic<double> m_RealTime{0};
    float m_RealFrameDelta = 0;
    uint64_t m_FrameCount = 0;
};

} // namespace engine
