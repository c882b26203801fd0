#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RayFilter.h"
#include "engine/physics/RayHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTransform;

namespace engine {

class World;
class PhysicsBody;
class ColliderShape;
class BallJoint;

// The rigid-body simulation of one engine world. It is created on first use and hooked into the
// world's physics step, so it advances by the clock's physics step length (which follows the time
// scale). Each step: object poses are read into the simulation (kinematic bodies, moved objects,
// static colliders), the simulation advances, dynamic bodies write their poses back to their
// objects (parents before children), and the step's contacts are delivered to the contact
// receivers of the objects involved.
//
// Pairs that can touch: anything with a dynamic body; kinematic or static colliders with each
// other only when one of them is a trigger and one moves with a body; never two colliders of the
// same body. Main thread only.
class PhysicsWorld {
public:
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of i_World, created and installed as its physics stepper on first use.
    static PhysicsWorld& Of(World& i_World);
    // The physics of i_World, or null when it has none yet.
    static PhysicsWorld* Find(const World& i_World);

    Vec3 Gravity() const { return m_Gravity; }
    void SetGravity(Vec3 i_Gravity);

    // Advances the simulation by i_Seconds (the world calls this once per physics step).
    void Step(float i_Seconds);
    uint64_t StepCount() const { return m_StepCount; }

    // The nearest collider along the ray within i_MaxDistance, against the objects' current poses.
    // A zero direction or a distance that is not positive hits nothing.
    std::optional<RayHit> RayCast(Vec3 i_Origin, Vec3 i_Direction, float i_MaxDistance,
                                  const RayFilter& i_Filter = {});

private:
    friend class PhysicsBody;
    friend class ColliderShape;
    friend class BallJoint;
    struct PairRule;
    struct NearestRay;

    explicit PhysicsWorld(World& i_World);
    static std::shared_ptr<PhysicsWorld> Share(World& i_World);

    // Registration, called by the components' enable and disable hooks and setters.
    void AddBody(PhysicsBody& i_Body);
    void RemoveBody(PhysicsBody& i_Body);
    void AddCollider(ColliderShape& i_Collider);
    void RemoveCollider(ColliderShape& i_Collider);
    void ReshapeCollider(ColliderShape& i_Collider);
    void AddJoint(BallJoint& i_Joint);
    void RemoveJoint(BallJoint& i_Joint);
    void RejoinJoint(BallJoint& i_Joint);
    // Puts the body back into the simulation with its current mass, mode, gravity and damping.
    void ApplyMode(PhysicsBody& i_Body);
    // Kinematic switch: the body takes its object's pose, comes to rest and gets its new mode.
    void SwitchMode(PhysicsBody& i_Body);

    // Placement of colliders: each goes into the compound shape of its nearest enabled body, or
    // gets a collision object of its own. i_Dirty lists bodies whose shape must be rebuilt.
    void Rehome(std::vector<PhysicsBody*> i_Dirty);
    void TakeOut(ColliderShape& i_Collider, std::vector<PhysicsBody*>& io_Dirty);
    void PlaceStandalone(ColliderShape& i_Collider);
    void RebuildBody(PhysicsBody& i_Body);
    PhysicsBody* NearestBody(const ColliderShape& i_Collider) const;

    void RefreshJoints();
    void DropConstraint(BallJoint& i_Joint);
    void DropConstraintsOf(const PhysicsBody& i_Body);

    void SyncIn();
    void SyncOut();
    void CollectContacts();
    void Deliver(const std::vector<ContactTracker::Event>& i_Events);
    void DeliverTo(ContactTracker::Kind i_What, const ContactTracker::Side& i_Self, const ContactTracker::Side& i_Other,
                   Vec3 i_Point, Vec3 i_Normal) const;
    bool IsCurrent(const ContactTracker::Side& i_Side) const;

    static btTransform BodyTransform(const PhysicsBody& i_Body);
    static btTransform ColliderTransform(const ColliderShape& i_Collider);
    static btTransform ChildTransform(const PhysicsBody& i_Body, const ColliderShape& i_Collider);
    // The same, given the inverse of the body object's pose (worked out once for all its colliders).
    static btTransform ChildTransform(const PhysicsBody& i_Body, const ColliderShape& i_Collider,
                                      const btTransform& i_BodyInverse);
    static btTransform InverseObjectPose(const PhysicsBody& i_Body);
    static ColliderShape* Resolve(const btCollisionObject* i_Object, int i_ChildIndex);
    static bool ShouldPair(const btCollisionObject& i_A, const btCollisionObject& i_B);

    World* m_World;
    std::unique_ptr<PairRule> m_PairRule; // before the simulation, which points to it
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_Dynamics;

    std::vector<PhysicsBody*> m_Bodies;       // registered, in registration order
    std::vector<ColliderShape*> m_Colliders;  // registered, in registration order
    std::vector<BallJoint*> m_Joints;
    ContactTracker m_Contacts;
    // Storage reused from step to step, so a step in which nothing new happens allocates nothing.
    std::vector<ContactTracker::Event> m_Events;
    std::vector<std::pair<int, PhysicsBody*>> m_WriteOrder;
    mutable std::vector<Component*> m_FoundScratch;
    // Whether components of a type take contacts, by type: asking the type system each time
    // costs a cross-cast per component per contact.
    bool ReceivesContacts(const Component& i_Component) const;
    mutable std::vector<std::pair<const std::type_info*, bool>> m_ReceiverTypes;
    mutable std::vector<Ref<Component>> m_ReceiverScratch;
    mutable int m_DeliverDepth = 0;
    Vec3 m_Gravity{0, -9.81f, 0};
    uint64_t m_NextColliderId = 1;
    uint64_t m_StepCount = 0;
};

} // namespace engine
