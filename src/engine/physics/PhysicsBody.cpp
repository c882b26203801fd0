/*
 * Passes a body's settings, velocities and pushes on to its Bullet rigid body. Mass, mode, gravity
 * and damping are stored in fields, so they can be set at any time. Velocities and pushes live
 * only in m_Rigid: without one, or while the body is kinematic, such calls do nothing. The pushes
 * wake the body first, because Bullet does not move a sleeping one.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bullet treats a mass of 0 as an immovable body, so masses are kept above it.
constexpr float k_MinMass = 1e-4f;

bool IsZero(Vec3 i_V) { return i_V.x == 0 && i_V.y == 0 && i_V.z == 0; }
} // namespace

PhysicsBody::PhysicsBody(float i_Mass) : m_Mass(std::max(i_Mass, k_MinMass)) {}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::OnEnable() {
    m_Physics = PhysicsWorld::Share(GetWorld());
    m_Physics->AddBody(*this);
}

void PhysicsBody::OnDisable() {
    if (!m_Physics) return;
    m_Physics->RemoveBody(*this);
    m_Physics.reset();
}

void PhysicsBody::SetMass(float i_Mass) {
    m_Mass = std::max(i_Mass, k_MinMass);
    if (m_Physics) m_Physics->ApplyMode(*this);
}

void PhysicsBody::SetKinematic(bool i_Kinematic) {
    if (m_Kinematic == i_Kinematic) return;
    m_Kinematic = i_Kinematic;
    if (m_Physics) m_Physics->SwitchMode(*this);
}

void PhysicsBody::SetUseGravity(bool i_Use) {
    m_UseGravity = i_Use;
    if (m_Physics) m_Physics->ApplyMode(*this);
}

void PhysicsBody::SetDamping(float i_Linear, float i_Angular) {
    // Damping is a fraction, so 1.5 is stored as 1 and a negative value as 0.
    m_LinearDamping = std::clamp(i_Linear, 0.0f, 1.0f);
    m_AngularDamping = std::clamp(i_Angular, 0.0f, 1.0f);
    if (m_Rigid) m_Rigid->setDamping(m_LinearDamping, m_AngularDamping);
}

Vec3 PhysicsBody::Velocity() const { return m_Rigid ? FromBullet(m_Rigid->getLinearVelocity()) : Vec3{}; }

void PhysicsBody::SetVelocity(Vec3 i_Velocity) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->setLinearVelocity(ToBullet(i_Velocity));
    // Setting a velocity does not wake a body in Bullet. A zero velocity leaves a sleeping body
    // asleep.
    if (!IsZero(i_Velocity)) m_Rigid->activate(true);
}

Vec3 PhysicsBody::Spin() const { return m_Rigid ? FromBullet(m_Rigid->getAngularVelocity()) : Vec3{}; }

void PhysicsBody::SetSpin(Vec3 i_Spin) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->setAngularVelocity(ToBullet(i_Spin));
    if (!IsZero(i_Spin)) m_Rigid->activate(true);
}

Vec3 PhysicsBody::CentreOfMass() const {
    // Bullet places a rigid body's origin at its centre of mass. Without one, the point is worked
    // out from the object's pose and the stored offset.
    if (m_Rigid) return FromBullet(m_Rigid->getWorldTransform().getOrigin());
    return Object().Position() + Object().Rotation() * m_CentreOffset;
}

void PhysicsBody::AddForce(Vec3 i_Force) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->activate(true);
    m_Rigid->applyCentralForce(ToBullet(i_Force));
}

void PhysicsBody::AddTorque(Vec3 i_Torque) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->activate(true);
    m_Rigid->applyTorque(ToBullet(i_Torque));
}

void PhysicsBody::AddImpulse(Vec3 i_Impulse) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->activate(true);
    m_Rigid->applyCentralImpulse(ToBullet(i_Impulse));
}

void PhysicsBody::AddImpulseAtPoint(Vec3 i_Impulse, Vec3 i_Point) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->activate(true);
    // Bullet expects the point relative to the centre of mass, in world axes: centre (0, 1, 0) and
    // point (0, 3, 0) give (0, 2, 0). The further the push passes from the centre, the more it
    // spins the body.
    m_Rigid->applyImpulse(ToBullet(i_Impulse), ToBullet(i_Point - CentreOfMass()));
}

void PhysicsBody::AddTorqueImpulse(Vec3 i_Impulse) {
    if (!m_Rigid || m_Kinematic) return;
    m_Rigid->activate(true);
    m_Rigid->applyTorqueImpulse(ToBullet(i_Impulse));
}

void PhysicsBody::AddExplosionImpulse(float i_Force, Vec3 i_Centre, float i_Radius, float i_UpwardModifier) {
    if (!m_Rigid || m_Kinematic) return;
    const Vec3 centre = CentreOfMass();
    const float distance = Vec3::Distance(centre, i_Centre);
    if (i_Radius > 0 && distance > i_Radius) return;
    // The strength falls evenly to 0 at the edge: force 10 with radius 5 at distance 2 gives 6. A
    // radius of 0 or less means full strength at any distance.
    const float strength = i_Radius > 0 ? i_Force * (1.0f - distance / i_Radius) : i_Force;
    // The blast is treated as lying i_UpwardModifier lower, which tilts the push upwards; the
    // strength above still uses the distance to the real centre.
    Vec3 direction = (centre - (i_Centre - Vec3::Up() * i_UpwardModifier)).Normalized();
    // Without a direction the impulse would vanish, so the body is pushed straight up.
    if (IsZero(direction)) direction = Vec3::Up();
    AddImpulse(direction * strength);
}

bool PhysicsBody::IsAsleep() const { return m_Rigid && m_Rigid->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::PutToSleep() {
    if (!m_Rigid || m_Kinematic) return;
    // The velocities are cleared first, so the body does not resume its old motion when it is
    // woken.
    m_Rigid->setLinearVelocity(btVector3(0, 0, 0));
    m_Rigid->setAngularVelocity(btVector3(0, 0, 0));
    m_Rigid->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::Wake() {
    if (m_Rigid && !m_Kinematic) m_Rigid->activate(true);
}

} // namespace engine
