#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class ColliderShape;
class PhysicsWorld;

// A rigid body on a scene object, in the simulation while enabled on an active object. Its shape
// is made of the solid colliders on its object and on descendants that have no nearer body; its
// centre of mass is their volume-weighted centre (the object's origin when it has none).
//
// A dynamic body is moved by the simulation, which writes its pose back to the object after every
// step; moving the object in between teleports the body. A kinematic body follows its object and
// pushes dynamic bodies out of its way without being pushed itself. Velocities, forces and
// impulses act on dynamic bodies only, and only while the body is in the simulation; otherwise
// they are ignored. Forces and torques last for the next physics step; impulses act at once.
class PhysicsBody : public Component {
public:
    explicit PhysicsBody(float i_Mass = 1.0f);
    ~PhysicsBody() override;

    float Mass() const { return m_Mass; }
    // Masses below a tiny positive minimum are raised to it.
    void SetMass(float i_Mass);
    bool IsKinematic() const { return m_Kinematic; }
    // Either way the body keeps its object's pose and starts the next step at rest.
    void SetKinematic(bool i_Kinematic);
    bool UsesGravity() const { return m_UseGravity; }
    void SetUseGravity(bool i_Use);
    float LinearDamping() const { return m_LinearDamping; }
    float AngularDamping() const { return m_AngularDamping; }
    // Fractions of velocity (spin) lost per second, each limited to 0 to 1.
    void SetDamping(float i_Linear, float i_Angular);

    // Linear velocity (units per second) and spin (angular velocity, radians per second, world axes).
    Vec3 Velocity() const;
    void SetVelocity(Vec3 i_Velocity);
    Vec3 Spin() const;
    void SetSpin(Vec3 i_Spin);
    // World position of the centre of mass.
    Vec3 CentreOfMass() const;

    void AddForce(Vec3 i_Force);
    void AddTorque(Vec3 i_Torque);
    void AddImpulse(Vec3 i_Impulse);
    // An impulse at a world point also spins the body about its centre of mass.
    void AddImpulseAtPoint(Vec3 i_Impulse, Vec3 i_Point);
    void AddTorqueImpulse(Vec3 i_Impulse);
    // An impulse away from i_Centre. Its size falls linearly from i_Force at the centre to nothing at
    // i_Radius, measured to the body's centre of mass; bodies farther away are untouched (a radius
    // of 0 or less means full force at any distance). The direction is taken from a point
    // i_UpwardModifier below the centre, so a positive modifier also throws bodies upward.
    void AddExplosionImpulse(float i_Force, Vec3 i_Centre, float i_Radius, float i_UpwardModifier = 0);

    // A resting dynamic body falls asleep by itself and wakes on contact, impulses and teleports.
    bool IsAsleep() const;
    void PutToSleep();
    void Wake();

    bool IsSimulated() const { return m_Physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float m_Mass;
    bool m_Kinematic = false;
    bool m_UseGravity = true;
    float m_LinearDamping = 0;
    float m_AngularDamping = 0.05f;

    // Simulation state, managed by the physics world while the body is registered.
    std::shared_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<btRigidBody> m_Rigid;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::vector<ColliderShape*> m_Colliders; // index = child index in m_Compound
    Vec3 m_CentreOffset;                     // centre of mass in the object's frame (unscaled)
    Vec3 m_UnitInertia{0.1f, 0.1f, 0.1f};    // principal inertia per unit mass
    Vec3 m_LastPosition;                     // the object's pose as of the last write-back
    Quat m_LastRotation;
};

} // namespace engine
