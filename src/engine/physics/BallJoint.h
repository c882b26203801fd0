#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// Joins the body on its object to another body at one point, around which both may turn freely
// (a ball-and-socket joint). The joined bodies do not collide with each other. The joint acts while
// it is enabled and both bodies are in the simulation; the point is fixed in both bodies where the
// anchor lies when the joint takes effect.
class BallJoint : public Component {
public:
    BallJoint() = default;
    BallJoint(PhysicsBody* i_Connected, Vec3 i_Anchor);
    ~BallJoint() override;

    PhysicsBody* ConnectedBody() const { return m_Connected.Get(); }
    void SetConnectedBody(PhysicsBody* i_Body);
    // In the local space of the joint's object.
    Vec3 Anchor() const { return m_Anchor; }
    void SetAnchor(Vec3 i_Anchor);
    bool IsActing() const { return m_Constraint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Ref<PhysicsBody> m_Connected;
    Vec3 m_Anchor;

    std::shared_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    PhysicsBody* m_JoinedA = nullptr; // the bodies m_Constraint joins
    PhysicsBody* m_JoinedB = nullptr;
};

} // namespace engine
