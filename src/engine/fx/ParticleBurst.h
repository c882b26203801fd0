#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A particle effect that throws out all its particles at once: Play() emits Count particles from
// the object's world position into a cone around Direction (in the object's local space), each
// with a random lifetime and speed from the ranges; they fall with GravityFactor times standard
// gravity and fade from the start to the end colour and size over their life. The particles are
// plain data in world space for a renderer to draw. Draws come from engine::Random in a fixed
// order, so a seed replays the same burst.
class ParticleBurst : public Component {
public:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Age;
        float Lifetime;
        engine::Color Color;
        float Size;
    };

    // What happens to the object once the last particle has died.
    enum class DoneAction { Nothing, Deactivate, Destroy };

    static constexpr float k_Gravity = 9.81f;

    int Count = 20;
    float MinLifetime = 1.0f;
    float MaxLifetime = 1.0f;
    float MinSpeed = 1.0f;
    float MaxSpeed = 1.0f;
    Vec3 Direction = Vec3::Up();
    // Degrees between Direction and the cone's edge: 0 throws along Direction only, 180 everywhere.
    float ConeAngle = 30.0f;
    float GravityFactor = 0.0f;
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();
    float StartSize = 1.0f;
    float EndSize = 1.0f;
    DoneAction WhenDone = DoneAction::Nothing;
    bool PlayOnEnable = false;
    // When false the owner moves the burst on with Advance (for example once per physics step).
    bool AdvanceWithFrames = true;

    // Starts over: clears the particles and emits a fresh burst.
    void Play();
    // Clears the particles; no done action follows.
    void Stop();
    // Ages, moves and fades the particles by i_Seconds and drops the dead ones; when none is left
    // the burst stops and WhenDone runs.
    void Advance(float i_Seconds);

    bool IsPlaying() const { return m_Playing; }
    const std::vector<Particle>& Particles() const { return m_Particles; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    Vec3 DrawDirection(Vec3 i_Axis) const;

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
};

} // namespace engine
