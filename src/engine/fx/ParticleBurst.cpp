/*
 * Emits a burst of particles in one go, then moves and fades them step by step until the last one
 * expires. Play fills the list and Advance works it down, driven by OnFrame or by the owner;
 * Advance does nothing until Play has set m_Playing. Stop empties the list without running the
 * done action, which is reached only through Advance.
 */
#include "engine/fx/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"

namespace engine {

void ParticleBurst::Play() {
    m_Particles.clear();
    const Vec3 origin = Object().Position();
    Vec3 axis = (Object().Rotation() * Direction).Normalized();
    if (axis == Vec3::Zero()) axis = Vec3::Up();
    for (int i = 0; i < Count; ++i) {
        const float lifetime = Random::Range(MinLifetime, MaxLifetime);
        const float speed = Random::Range(MinSpeed, MaxSpeed);
        m_Particles.push_back({origin, DrawDirection(axis) * speed, 0.0f, lifetime, StartColor, StartSize});
    }
    m_Playing = true;
}

Vec3 ParticleBurst::DrawDirection(Vec3 i_Axis) const {
    // Uniform over the spherical cap: the cosine of the angle from the axis is uniform.
    const float edge = std::clamp(ConeAngle, 0.0f, 180.0f) * k_DegToRad;
    // With a 60 degree cone the cosine falls between 0.5 and 1; 180 degrees widens the range to
    // -1, the whole sphere.
    const float cosTheta = Random::Range(std::cos(edge), 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * k_Pi);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    // Up is nearly parallel to a steep axis and their cross product would shrink towards zero, so
    // Right replaces it there.
    const Vec3 helper = std::fabs(i_Axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    const Vec3 u = Vec3::Cross(helper, i_Axis).Normalized();
    const Vec3 v = Vec3::Cross(i_Axis, u);
    return i_Axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleBurst::Stop() {
    m_Particles.clear();
    m_Playing = false;
}

void ParticleBurst::Advance(float i_Seconds) {
    if (!m_Playing) return;
    const float dt = std::max(0.0f, i_Seconds);
    const Vec3 gravity = Vec3{0, -k_Gravity, 0} * GravityFactor;
    for (Particle& p : m_Particles) {
        p.Age += dt;
        // Skipping expired particles also keeps a zero lifetime out of the division below.
        if (p.Age >= p.Lifetime) continue;
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
        const float t = p.Age / p.Lifetime;
        p.Color = engine::Color::Lerp(StartColor, EndColor, t);
        p.Size = StartSize + (EndSize - StartSize) * t;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    // A Count of zero gets past this on the first Advance, so the done action still runs.
    if (!m_Particles.empty()) return;
    m_Playing = false;
    if (WhenDone == DoneAction::Deactivate) Object().SetActive(false);
    else if (WhenDone == DoneAction::Destroy) GetWorld().Destroy(Object());
}

void ParticleBurst::OnEnable() {
    if (PlayOnEnable) Play();
}

void ParticleBurst::OnFrame() {
    if (AdvanceWithFrames) Advance(GetWorld().Time().FrameDelta());
}

} // namespace engine
