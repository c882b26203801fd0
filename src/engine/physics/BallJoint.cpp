/*
 * Registers a joint with its world's physics while enabled. Outside that time m_Physics is null
 * and the setters only store their value; otherwise they also call RejoinJoint so that the change
 * takes effect.
 */
#include "engine/physics/BallJoint.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

BallJoint::BallJoint(PhysicsBody* i_Connected, Vec3 i_Anchor) : m_Connected(i_Connected), m_Anchor(i_Anchor) {}

// Defined here because deleting m_Constraint needs the complete Bullet type.
BallJoint::~BallJoint() = default;

void BallJoint::OnEnable() {
    m_Physics = PhysicsWorld::Share(GetWorld());
    m_Physics->AddJoint(*this);
}

void BallJoint::OnDisable() {
    if (!m_Physics) return;
    m_Physics->RemoveJoint(*this);
    m_Physics.reset();
}

void BallJoint::SetConnectedBody(PhysicsBody* i_Body) {
    m_Connected.Reset(i_Body);
    if (m_Physics) m_Physics->RejoinJoint(*this);
}

void BallJoint::SetAnchor(Vec3 i_Anchor) {
    m_Anchor = i_Anchor;
    if (m_Physics) m_Physics->RejoinJoint(*this);
}

} // namespace engine
