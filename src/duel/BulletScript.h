#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/RayHit.h"

namespace engine {
class PhysicsBody;
}

// The slow-motion bullet a shooter fires at a shielded duelist: on creation it slows the game to a
// tenth of normal speed and flies to what it aims at; when it lands (or the shield drone meets it)
// it leaves an impact effect, normal speed returns and the bullet is destroyed.
class BulletScript : public engine::Component {
public:
    static constexpr float k_RayLength = 20.0f;
    static constexpr float k_MissDistance = 1.5f;
    static constexpr float k_SlowTimeScale = 0.1f;
    static constexpr float k_NormalPhysicsStep = 0.02f;

    // Made kinematic: the bullet is moved by its flight, not by physics.
    engine::Ref<engine::PhysicsBody> PhysicsBody;
    // Impact effect.
    engine::Template CollisionFx;
    // Where the bullet flies.
    engine::Vec3 TargetPosition;
    // Seconds of flight.
    float TravelTime = 1.5f;

    void EndFlight();
    bool HasEnded() const { return m_Ended; }

protected:
    void OnCreate() override;

private:
    std::optional<engine::RayHit> m_Hit;
    bool m_Ended = false;
};
