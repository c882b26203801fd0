/*
 * Runs one Bullet simulation per World and keeps it matched to the scene objects. Each step copies
 * scene poses in, simulates, writes dynamic bodies' poses back, then turns contact points into
 * events for the components that listen. Solid colliders under a body become children of its
 * compound shape, while triggers and colliders without a body get static collision objects of
 * their own; Rehome sorts them and RebuildBody derives the mass properties. Components own the
 * Bullet objects and the Bullet world keeps raw pointers, so everything must leave that world
 * before it is destroyed. Rebuilding a body moves its centre of mass, so its joints are dropped
 * first and made again at the end.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
// The user index says which type the untyped user pointer has, so index and pointer must be set
// together; Resolve and ShouldPair cast by it.
constexpr int k_BodyObject = 1;           // user index of a body's collision object
constexpr int k_ColliderObject = 2;       // user index of a collider's own collision object
// Bullet also keeps points across a small gap, with a positive distance; penetrating points are
// negative and pass.
constexpr float k_TouchDistance = 0.005f; // contact points nearer than this count as touching
// Keeps the end point of a ray finite even when the caller asks for an infinite distance.
constexpr float k_MaxRayDistance = 1e5f;
constexpr float k_PoseTolerance = 1e-5f;  // child poses that differ less are left alone
// Floor for a collider's volume, so that a flat or zero-scaled one cannot make the total zero and
// spoil the divisions in RebuildBody.
constexpr float k_MinVolume = 1e-9f;

// The entries are weak, so the registry keeps no simulation alive. An entry may have expired and
// must be locked before use.
std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>>& Registry() {
    static std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>> registry;
    return registry;
}

// Compares each component of origin and basis. Relative poses are recomputed on every sync and
// carry rounding noise: a shift of 0.000005 is ignored, one of 0.00002 counts. The comparison is
// with the pose held in the compound, so slow drift adds up until it is noticed.
bool NearlyEqual(const btTransform& i_A, const btTransform& i_B) {
    const btVector3 d = i_A.getOrigin() - i_B.getOrigin();
    if (std::fabs(d.x()) > k_PoseTolerance || std::fabs(d.y()) > k_PoseTolerance || std::fabs(d.z()) > k_PoseTolerance)
        return false;
    for (int row = 0; row < 3; ++row) {
        const btVector3 r = i_A.getBasis()[row] - i_B.getBasis()[row];
        if (std::fabs(r.x()) > k_PoseTolerance || std::fabs(r.y()) > k_PoseTolerance || std::fabs(r.z()) > k_PoseTolerance)
            return false;
    }
    return true;
}

// Counts ancestors, so a root has depth 0 and a parent always sorts before its children in
// SyncOut.
int Depth(const SceneObject& i_Object) {
    int depth = 0;
    for (const SceneObject* o = i_Object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// End events are delivered even when a collider has already gone, so Deliver has to tell them
// apart.
bool IsEnded(ContactTracker::Kind i_What) {
    return i_What == ContactTracker::Kind::TriggerExited || i_What == ContactTracker::Kind::CollisionExited;
}

// Keeps the list free of duplicates, so a body that gains or loses several colliders is rebuilt
// once.
void AddOnce(std::vector<PhysicsBody*>& io_List, PhysicsBody* i_Body) {
    if (std::find(io_List.begin(), io_List.end(), i_Body) == io_List.end()) io_List.push_back(i_Body);
}
} // namespace

// Decides which pairs of collision objects the broadphase hands on to contact generation.
struct PhysicsWorld::PairRule : btOverlapFilterCallback {
    // Bullet asks when a pair begins to overlap, not on every step. With this callback installed
    // it skips its own group and mask test, so the filter values given when objects are added do
    // not affect pairing.
    bool needBroadphaseCollision(btBroadphaseProxy* i_A, btBroadphaseProxy* i_B) const override {
        return ShouldPair(*static_cast<const btCollisionObject*>(i_A->m_clientObject),
                          *static_cast<const btCollisionObject*>(i_B->m_clientObject));
    }
};

// Keeps the nearest hit that passes the filter.
struct PhysicsWorld::NearestRay : btCollisionWorld::RayResultCallback {
    explicit NearestRay(const RayFilter& i_Filter) : Filter(i_Filter) {}

    // Bullet shortens the rest of the search to the fraction returned. A rejected hit returns the
    // old fraction, so colliders behind it can still be found; of two equally near hits the first
    // one stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& i_Result, bool i_NormalInWorldSpace) override {
        // For a compound shape Bullet reports the child index in m_triangleIndex. A collider's own
        // object needs no index, so -1 does no harm there.
        const int child = i_Result.m_localShapeInfo ? i_Result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderShape* collider = Resolve(i_Result.m_collisionObject, child);
        if (!collider || !Accepts(*collider) || i_Result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = i_Result.m_hitFraction;
        m_collisionObject = i_Result.m_collisionObject;
        Hit = collider;
        Normal = i_NormalInWorldSpace ? i_Result.m_hitNormalLocal
                                      : m_collisionObject->getWorldTransform().getBasis() * i_Result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    // An empty tag list accepts every tag, and ignoring an object also ignores everything below it
    // in the hierarchy.
    bool Accepts(const ColliderShape& i_Collider) const {
        if (i_Collider.IsTrigger() && !Filter.IncludeTriggers) return false;
        if (!Filter.Tags.empty() && std::find(Filter.Tags.begin(), Filter.Tags.end(), i_Collider.Tag()) == Filter.Tags.end())
            return false;
        const SceneObject& object = i_Collider.Object();
        return !Filter.Ignore || (&object != Filter.Ignore && !object.IsDescendantOf(*Filter.Ignore));
    }

    // Held by reference, so the caller's filter must outlive the query.
    const RayFilter& Filter;
    ColliderShape* Hit = nullptr;
    btVector3 Normal{0, 0, 0};
};

// The dynamics world keeps raw pointers to the other parts, so they must be built before it and
// destroyed after it. Member declaration order in the class decides that, not the order written
// here.
PhysicsWorld::PhysicsWorld(World& i_World)
    : m_World(&i_World),
      m_PairRule(std::make_unique<PairRule>()),
      m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_Dynamics(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                           m_Configuration.get())) {
    m_Dynamics->setGravity(ToBullet(m_Gravity));
    m_Dynamics->getPairCache()->setOverlapFilterCallback(m_PairRule.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Every body, collider and joint holds a share, so all of them have left by now.
    auto& registry = Registry();
    // Only an expired entry is erased: a newer simulation may already be registered for the same
    // World address, and its entry must stay.
    if (auto it = registry.find(m_World); it != registry.end() && it->second.expired()) registry.erase(it);
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Share(World& i_World) {
    auto& registry = Registry();
    // An entry whose simulation has gone locks to null and falls through to creation, which
    // overwrites it.
    if (auto it = registry.find(&i_World); it != registry.end())
        if (auto existing = it->second.lock()) return existing;
    std::shared_ptr<PhysicsWorld> created(new PhysicsWorld(i_World));
    registry[&i_World] = created;
    // The world's stepper owns the physics; the components in the simulation share it, so it
    // outlives the last of them while the world is torn down.
    i_World.SetPhysicsStepper([created](float i_Seconds) { created->Step(i_Seconds); });
    return created;
}

// The temporary share ends on return; the reference stays valid because the world's stepper holds
// another.
PhysicsWorld& PhysicsWorld::Of(World& i_World) { return *Share(i_World); }

// Never creates a simulation: returns null if the world has none. The pointer keeps nothing alive.
PhysicsWorld* PhysicsWorld::Find(const World& i_World) {
    auto& registry = Registry();
    auto it = registry.find(&i_World);
    return it == registry.end() ? nullptr : it->second.lock().get();
}

void PhysicsWorld::SetGravity(Vec3 i_Gravity) {
    m_Gravity = i_Gravity;
    m_Dynamics->setGravity(ToBullet(i_Gravity));
    // The simulation skips sleeping bodies when it changes gravity; every body gets it here.
    for (PhysicsBody* body : m_Bodies) {
        if (body->m_Kinematic || !body->m_UseGravity) continue;
        body->m_Rigid->setGravity(ToBullet(i_Gravity));
        // Without waking, a body asleep on the floor would stay there after gravity was turned
        // upward.
        body->m_Rigid->activate(true);
    }
}

// The order matters: poses are written back before events go out, so receivers see objects where
// the step left them, and contacts are all collected before any receiver can change the
// simulation. The negated test also turns away NaN.
void PhysicsWorld::Step(float i_Seconds) {
    if (!(i_Seconds > 0)) return;
    SyncIn();
    // With zero substeps Bullet neither accumulates time nor interpolates, so the poses read
    // afterwards are the simulated ones. It also clears the applied forces at the end.
    m_Dynamics->stepSimulation(i_Seconds, 0); // one step of exactly i_Seconds
    ++m_StepCount;
    SyncOut();
    CollectContacts();
    m_Contacts.EndStep(m_Events);
    Deliver(m_Events);
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec3 i_Origin, Vec3 i_Direction, float i_MaxDistance,
                                            const RayFilter& i_Filter) {
    const Vec3 direction = i_Direction.Normalized();
    // A zero direction or a distance that is not positive hits nothing.
    if (direction == Vec3{} || !(i_MaxDistance > 0)) return std::nullopt;
    const float reach = std::min(i_MaxDistance, k_MaxRayDistance);
    // Takes in objects moved since the last step. This can rebuild rescaled bodies and wake
    // teleported ones, so a ray cast is not free of side effects.
    SyncIn();
    // The ray test first searches the broadphase boxes, which would still lie where the objects
    // were before SyncIn moved them.
    m_Dynamics->updateAabbs();
    const btVector3 from = ToBullet(i_Origin);
    const btVector3 to = ToBullet(i_Origin + direction * reach);
    NearestRay ray(i_Filter);
    m_Dynamics->rayTest(from, to, ray);
    if (!ray.Hit) return std::nullopt;
    RayHit hit;
    hit.Collider = ray.Hit;
    hit.Object = &ray.Hit->Object();
    hit.Body = ray.Hit->m_Body;
    // The fraction runs along the capped ray: 0.2 of a reach of 50 is a distance of 10.
    hit.Distance = ray.m_closestHitFraction * reach;
    hit.Point = i_Origin + direction * hit.Distance;
    hit.Normal = FromBullet(ray.Normal).Normalized();
    return hit;
}

// ---- registration ----

void PhysicsWorld::AddBody(PhysicsBody& i_Body) {
    // Starts with an empty compound and stays outside the Bullet world; the rebuild below supplies
    // the real shape, pose and mass.
    i_Body.m_Compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(i_Body.m_Mass, nullptr, i_Body.m_Compound.get());
    i_Body.m_Rigid = std::make_unique<btRigidBody>(info);
    i_Body.m_Rigid->setUserPointer(&i_Body);
    i_Body.m_Rigid->setUserIndex(k_BodyObject);
    m_Bodies.push_back(&i_Body);
    // Naming the body as dirty forces a rebuild even when no collider moves to it; otherwise a
    // body without colliders would never enter the simulation.
    Rehome({&i_Body});
}

void PhysicsWorld::RemoveBody(PhysicsBody& i_Body) {
    // Constraints refer to the rigid body, so they go first. Leaving m_Bodies next keeps TakeOut
    // from marking this body for a rebuild, and leaving the Bullet world keeps RefreshJoints from
    // joining it again. Rehome relies on the body no longer counting as active and enabled,
    // because m_Rigid is still set.
    DropConstraintsOf(i_Body);
    std::erase(m_Bodies, &i_Body);
    if (i_Body.m_Rigid->isInWorld()) m_Dynamics->removeRigidBody(i_Body.m_Rigid.get());
    Rehome({}); // its colliders move to another body or stand alone
    i_Body.m_Colliders.clear();
    i_Body.m_Rigid.reset();
    i_Body.m_Compound.reset();
    RefreshJoints();
}

void PhysicsWorld::AddCollider(ColliderShape& i_Collider) {
    // Each entry into the simulation gets a new id, so events recorded during an earlier stay do
    // not match the collider any more.
    i_Collider.m_Id = m_NextColliderId++;
    m_Colliders.push_back(&i_Collider);
    Rehome({});
}

void PhysicsWorld::RemoveCollider(ColliderShape& i_Collider) {
    std::erase(m_Colliders, &i_Collider);
    std::vector<PhysicsBody*> dirty;
    // TakeOut finds the compound through m_Body, so the pointer is cleared only afterwards. No
    // Rehome is needed, since removing a collider changes no other collider's owner.
    TakeOut(i_Collider, dirty);
    i_Collider.m_Body = nullptr;
    m_Contacts.Forget(i_Collider.m_Id);
    for (PhysicsBody* body : dirty) RebuildBody(*body);
    i_Collider.m_BuiltShape.reset(); // no compound refers to it any more
}

// A new shape shifts the body's centre of mass and inertia, so a compound is rebuilt whole. A
// collider that is in neither place is left alone and gets its shape when it is placed.
void PhysicsWorld::ReshapeCollider(ColliderShape& i_Collider) {
    if (i_Collider.m_InCompound) {
        RebuildBody(*i_Collider.m_Body);
    } else if (i_Collider.m_Standalone) {
        // The old object points to m_BuiltShape, which PlaceStandalone replaces, so it has to
        // leave first.
        m_Dynamics->removeCollisionObject(i_Collider.m_Standalone.get());
        i_Collider.m_Standalone.reset();
        PlaceStandalone(i_Collider);
    }
}

void PhysicsWorld::AddJoint(BallJoint& i_Joint) {
    m_Joints.push_back(&i_Joint);
    // If either body is not ready yet, the joint waits in the list for a later refresh.
    RefreshJoints();
}

void PhysicsWorld::RemoveJoint(BallJoint& i_Joint) {
    DropConstraint(i_Joint);
    std::erase(m_Joints, &i_Joint);
}

// RefreshJoints leaves a constraint between the same two bodies untouched, so it must be dropped
// here for a changed anchor to take effect.
void PhysicsWorld::RejoinJoint(BallJoint& i_Joint) {
    DropConstraint(i_Joint);
    RefreshJoints();
}

// Writes the body's settings to Bullet with the rigid body out of the world, then adds it back. A
// dynamic body keeps its velocity and comes back awake.
void PhysicsWorld::ApplyMode(PhysicsBody& i_Body) {
    btRigidBody& rigid = *i_Body.m_Rigid;
    if (rigid.isInWorld()) m_Dynamics->removeRigidBody(&rigid);
    if (i_Body.m_Kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet does not track the motion of a sleeping kinematic body, so this one may never
        // fall asleep.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The stored inertia is per unit mass, so a new mass needs no rebuild: 0.1 at mass 2 gives
        // 0.2.
        rigid.setMassProps(i_Body.m_Mass, ToBullet(i_Body.m_UnitInertia * i_Body.m_Mass));
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, which a formerly kinematic body
        // still has.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    rigid.setDamping(i_Body.m_LinearDamping, i_Body.m_AngularDamping);
    const int flags = rigid.getFlags();
    // The flag must be set before the body is added, because adding gives world gravity to dynamic
    // bodies without it. Gravity is set after the mass, since Bullet stores it as a force.
    rigid.setFlags(i_Body.m_UseGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(i_Body.m_UseGravity ? ToBullet(m_Gravity) : btVector3(0, 0, 0));
    // Setting the mass changes only the local inertia; this carries it over to world axes.
    rigid.updateInertiaTensor();
    // Re-adding makes the broadphase judge the body's pairs afresh for its new mode.
    m_Dynamics->addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::SwitchMode(PhysicsBody& i_Body) {
    btRigidBody& rigid = *i_Body.m_Rigid;
    const btTransform pose = BodyTransform(i_Body);
    rigid.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // pose, so a stale one would show up as a sudden jolt.
    rigid.setInterpolationWorldTransform(pose);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    // Recorded so that the next SyncIn does not take the pose for a teleport.
    i_Body.m_LastPosition = i_Body.Object().Position();
    i_Body.m_LastRotation = i_Body.Object().Rotation();
    ApplyMode(i_Body);
}

// ---- placement ----

PhysicsBody* PhysicsWorld::NearestBody(const ColliderShape& i_Collider) const {
    // The search starts at the collider's own object and passes over bodies that are disabled or
    // have no rigid body yet; such a body claims its colliders when AddBody runs.
    for (const SceneObject* o = &i_Collider.Object(); o; o = o->Parent()) {
        PhysicsBody* body = o->GetComponent<PhysicsBody>();
        if (body && body->m_Rigid && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

// Takes a collider out of whichever place it has and notes the body to rebuild. Until that rebuild
// the old compound still points to the collider's shape, so m_BuiltShape must not be touched here.
void PhysicsWorld::TakeOut(ColliderShape& i_Collider, std::vector<PhysicsBody*>& io_Dirty) {
    if (i_Collider.m_Standalone) {
        m_Dynamics->removeCollisionObject(i_Collider.m_Standalone.get());
        i_Collider.m_Standalone.reset();
    }
    if (i_Collider.m_InCompound) {
        PhysicsBody* body = i_Collider.m_Body;
        std::erase(body->m_Colliders, &i_Collider);
        i_Collider.m_InCompound = false;
        // A body that is being removed has already left m_Bodies and must not be rebuilt.
        if (std::find(m_Bodies.begin(), m_Bodies.end(), body) != m_Bodies.end()) AddOnce(io_Dirty, body);
    }
}

// Compares where each collider belongs with where it is and touches only the differences, so it
// can be called after any change. The bodies passed in are rebuilt in any case.
void PhysicsWorld::Rehome(std::vector<PhysicsBody*> i_Dirty) {
    std::vector<ColliderShape*> standalone;
    for (ColliderShape* collider : m_Colliders) {
        const bool live = collider->IsActiveAndEnabled();
        PhysicsBody* owner = live ? NearestBody(*collider) : nullptr;
        // A trigger under a body keeps that body as its owner but stands alone; an inactive
        // collider has neither owner nor place.
        const bool inCompound = owner && !collider->m_Trigger;
        const bool alone = live && !inCompound;
        if (collider->m_Body == owner && collider->m_InCompound == inCompound &&
            (collider->m_Standalone != nullptr) == alone)
            continue;
        TakeOut(*collider, i_Dirty);
        collider->m_Body = owner;
        if (inCompound) {
            owner->m_Colliders.push_back(collider);
            collider->m_InCompound = true;
            AddOnce(i_Dirty, owner);
        } else if (alone) {
            standalone.push_back(collider);
        }
    }
    // Compounds are rebuilt before any shape they held is replaced.
    for (PhysicsBody* body : i_Dirty) RebuildBody(*body);
    for (ColliderShape* collider : standalone) PlaceStandalone(*collider);
}

void PhysicsWorld::PlaceStandalone(ColliderShape& i_Collider) {
    // The scale is built into the shape, so it is remembered for SyncIn to notice a later change.
    i_Collider.m_BuiltScale = i_Collider.Object().LossyScale();
    i_Collider.m_BuiltShape = i_Collider.BuildShape(i_Collider.m_BuiltScale);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(i_Collider.m_BuiltShape.get());
    // A trigger still produces contact points but pushes nothing.
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (i_Collider.m_Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setWorldTransform(ColliderTransform(i_Collider));
    // Adding the object can make the broadphase call ShouldPair at once, so the pointer, the index
    // and the collider's m_Body must be set by then.
    object->setUserPointer(&i_Collider);
    object->setUserIndex(k_ColliderObject);
    m_Dynamics->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    i_Collider.m_Standalone = std::move(object);
}

// Builds new child shapes, centre of mass, inertia and compound from m_Colliders, then puts the
// body back at its object's current pose. Joint pivots are relative to the centre of mass, so
// constraints made with the old centre cannot stay.
void PhysicsWorld::RebuildBody(PhysicsBody& i_Body) {
    DropConstraintsOf(i_Body);
    btRigidBody& rigid = *i_Body.m_Rigid;
    if (rigid.isInWorld()) m_Dynamics->removeRigidBody(&rigid);

    // Child poses in the object's frame, volumes, and from them the centre of mass.
    i_Body.m_CentreOffset = {};
    std::vector<btTransform> poses;
    std::vector<float> volumes;
    Vec3 weighted;
    float total = 0;
    for (ColliderShape* collider : i_Body.m_Colliders) {
        collider->m_BuiltScale = collider->Object().LossyScale();
        collider->m_BuiltShape = collider->BuildShape(collider->m_BuiltScale);
        // The centre offset was zeroed above, so these poses are relative to the object's origin.
        poses.push_back(ChildTransform(i_Body, *collider));
        volumes.push_back(std::max(collider->Volume(collider->m_BuiltScale), k_MinVolume));
        weighted += FromBullet(poses.back().getOrigin()) * volumes.back();
        total += volumes.back();
    }
    // Volume 1 at x = 0 and volume 3 at x = 2 give a centre of 6 / 4 = 1.5.
    const Vec3 centre = total > 0 ? weighted / total : Vec3{};
    i_Body.m_CentreOffset = centre;

    // Inertia per unit mass: each child's own, turned into the body's axes, plus its offset from
    // the centre of mass (products of inertia are left out).
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(poses.size()));
    Vec3 inertia;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        btTransform pose = poses[i];
        // Bullet takes the compound's origin as the centre of mass, so the children move to -1.5
        // and 0.5 in that example.
        pose.setOrigin(pose.getOrigin() - ToBullet(centre));
        btCollisionShape* shape = i_Body.m_Colliders[i]->m_BuiltShape.get();
        compound->addChildShape(pose, shape);
        // The shares add up to 1, which makes the sum an inertia per unit mass; here they are 0.25
        // and 0.75.
        const float share = volumes[i] / total;
        btVector3 own;
        shape->calculateLocalInertia(share, own);
        const btMatrix3x3& r = pose.getBasis();
        const btVector3 d = pose.getOrigin();
        float axes[3];
        for (int a = 0; a < 3; ++a) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += r[a][k] * r[a][k] * own[k];
            // Parallel axis rule: the share times the squared distance from axis a. In the example
            // y gains 0.25 * 2.25 + 0.75 * 0.25 = 0.75, and x gains nothing.
            axes[a] = sum + share * (d.length2() - d[a] * d[a]);
        }
        inertia += Vec3{axes[0], axes[1], axes[2]};
    }
    // Without a solid collider the body turns like a solid ball of radius 0.5.
    i_Body.m_UnitInertia = poses.empty() ? Vec3{0.1f, 0.1f, 0.1f} : inertia;
    // The rigid body must point to the new compound before the assignment below destroys the old
    // one.
    rigid.setCollisionShape(compound.get());
    i_Body.m_Compound = std::move(compound);

    const btTransform pose = BodyTransform(i_Body);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    i_Body.m_LastPosition = i_Body.Object().Position();
    i_Body.m_LastRotation = i_Body.Object().Rotation();
    ApplyMode(i_Body);
    // Comes last because a joint is only made between bodies that are in the Bullet world.
    RefreshJoints();
}

// ---- joints ----

void PhysicsWorld::RefreshJoints() {
    // Brings each constraint in line with its joint: drops it when a body has changed or is not
    // ready, and makes it when both are. It can run after any change.
    for (BallJoint* joint : m_Joints) {
        PhysicsBody* a = joint->Object().GetComponent<PhysicsBody>();
        PhysicsBody* b = joint->m_Connected.Get();
        const bool ready = joint->IsActiveAndEnabled() && a && b && a != b && a->m_Rigid && a->m_Rigid->isInWorld() &&
                           b->m_Rigid && b->m_Rigid->isInWorld();
        if (joint->m_Constraint && (!ready || joint->m_JoinedA != a || joint->m_JoinedB != b)) DropConstraint(*joint);
        if (!ready || joint->m_Constraint) continue;
        // One world point is expressed in both bodies' frames, so the joint starts without strain.
        // With unrotated centres at x = 0 and x = 2 and the anchor at x = 1, the pivots are 1 and
        // -1.
        const btVector3 anchor = ToBullet(joint->Object().TransformPoint(joint->m_Anchor));
        const btVector3 inA = a->m_Rigid->getWorldTransform().inverse() * anchor;
        const btVector3 inB = b->m_Rigid->getWorldTransform().inverse() * anchor;
        joint->m_Constraint = std::make_unique<btPoint2PointConstraint>(*a->m_Rigid, *b->m_Rigid, inA, inB);
        joint->m_JoinedA = a;
        joint->m_JoinedB = b;
        // The second argument switches off collisions between the two joined bodies.
        m_Dynamics->addConstraint(joint->m_Constraint.get(), true);
    }
}

// The joint stays in m_Joints, so a later refresh can make its constraint again.
void PhysicsWorld::DropConstraint(BallJoint& i_Joint) {
    if (!i_Joint.m_Constraint) return;
    m_Dynamics->removeConstraint(i_Joint.m_Constraint.get());
    i_Joint.m_Constraint.reset();
    i_Joint.m_JoinedA = nullptr;
    i_Joint.m_JoinedB = nullptr;
}

void PhysicsWorld::DropConstraintsOf(const PhysicsBody& i_Body) {
    // Goes by the bodies the constraint was made with, since the joint's connected body may have
    // changed since.
    for (BallJoint* joint : m_Joints)
        if (joint->m_JoinedA == &i_Body || joint->m_JoinedB == &i_Body) DropConstraint(*joint);
}

// ---- the step ----

void PhysicsWorld::SyncIn() {
    for (PhysicsBody* body : m_Bodies) {
        const bool rescaled = std::any_of(body->m_Colliders.begin(), body->m_Colliders.end(), [](const ColliderShape* c) {
            return c->Object().LossyScale() != c->m_BuiltScale;
        });
        // Shapes have their scale built in, so a new scale needs new shapes. The rebuild also
        // takes over the object's pose, so nothing else is left to do for this body.
        if (rescaled) {
            RebuildBody(*body);
            continue;
        }
        // Colliders on descendants may have moved relative to the body.
        bool moved = false;
        // Computed once for all children, and skipped when there are none to use it.
        const btTransform inverse = body->m_Colliders.empty() ? btTransform() : InverseObjectPose(*body);
        for (std::size_t i = 0; i < body->m_Colliders.size(); ++i) {
            const int index = static_cast<int>(i);
            const btTransform child = ChildTransform(*body, *body->m_Colliders[i], inverse);
            if (NearlyEqual(child, body->m_Compound->getChildTransform(index))) continue;
            // Passing false puts off the bounds update, which then runs once after the loop.
            body->m_Compound->updateChildTransform(index, child, false);
            moved = true;
        }
        if (moved) body->m_Compound->recalculateLocalAabb();

        btRigidBody& rigid = *body->m_Rigid;
        const SceneObject& object = body->Object();
        if (body->m_Kinematic) {
            // Only the world pose is set: its distance from the previous pose gives Bullet the
            // velocity to push with. Moving 0.1 in a step of 0.02 seconds makes 5 units per
            // second.
            rigid.setWorldTransform(BodyTransform(*body));
        } else if (object.Position() != body->m_LastPosition || object.Rotation() != body->m_LastRotation) {
            // Moved by the game since the last write-back: teleport, keeping the velocity.
            const btTransform pose = BodyTransform(*body);
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
            body->m_LastPosition = object.Position();
            body->m_LastRotation = object.Rotation();
        }
    }
    for (ColliderShape* collider : m_Colliders) {
        // Triggers are not in their body's compound, so this loop is also what carries them along
        // with a moving body.
        if (!collider->m_Standalone) continue;
        if (collider->Object().LossyScale() != collider->m_BuiltScale) ReshapeCollider(*collider);
        else collider->m_Standalone->setWorldTransform(ColliderTransform(*collider));
    }
}

void PhysicsWorld::SyncOut() {
    // Parents first, so a child's world pose is not disturbed by its parent's write afterwards.
    // By depth, and among equals in registration order: an insertion sort is stable in place, and
    // the list is short and comes in the same order every step.
    std::vector<std::pair<int, PhysicsBody*>>& order = m_WriteOrder;
    order.clear();
    for (PhysicsBody* body : m_Bodies)
        if (!body->m_Kinematic) order.emplace_back(Depth(body->Object()), body);
    // The strict comparison leaves equals in place: depths 1, 0, 2, 0 become 0, 0, 1, 2 with the
    // two zeros in their old order.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j) std::swap(order[j], order[j - 1]);
    for (const auto& [depth, body] : order) {
        const btTransform& pose = body->m_Rigid->getWorldTransform();
        const Quat rotation = FromBullet(pose.getRotation());
        SceneObject& object = body->Object();
        object.SetRotation(rotation);
        // Undoes BodyTransform: Bullet's origin is the centre of mass, so the turned offset is
        // subtracted to get back to the object's origin.
        object.SetPosition(FromBullet(pose.getOrigin()) - rotation * body->m_CentreOffset);
    }
    // Runs after all writes and reads the poses back from the objects. SyncIn compares exactly,
    // and a value passed through a parent's transform may differ from Bullet's by rounding, which
    // would look like a move by the game.
    for (const auto& [depth, body] : order) {
        body->m_LastPosition = body->Object().Position();
        body->m_LastRotation = body->Object().Rotation();
    }
}

void PhysicsWorld::CollectContacts() {
    m_Contacts.BeginStep();
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > k_TouchDistance) continue;
            // For a compound these indices are child indices. They are read for each point because
            // one pair of bodies can touch through several colliders.
            ColliderShape* a = Resolve(manifold->getBody0(), point.m_index0);
            ColliderShape* b = Resolve(manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            const Vec3 where = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B towards A. A pair with several points is reported once
            // for each.
            m_Contacts.Touch(a->m_Id, *a, b->m_Id, *b, a->m_Trigger || b->m_Trigger, where,
                             FromBullet(point.m_normalWorldOnB), point.getDistance());
        }
    }
}

// A collider that was taken out and added again has a new id, so an event from its earlier stay is
// not current.
bool PhysicsWorld::IsCurrent(const ContactTracker::Side& i_Side) const {
    const ColliderShape* collider = i_Side.Collider.Get();
    return collider && collider->m_Physics.get() == this && collider->m_Id == i_Side.Id;
}

void PhysicsWorld::Deliver(const std::vector<ContactTracker::Event>& i_Events) {
    for (const ContactTracker::Event& event : i_Events) {
        // A receiver may take a collider out of the simulation; its later news is then stale,
        // and the end of its contacts comes with the next step.
        const bool ended = IsEnded(event.What);
        if (ended || (IsCurrent(event.A) && IsCurrent(event.B)))
            DeliverTo(event.What, event.A, event.B, event.Point, event.Normal);
        // Checked again because the first receiver may have removed either collider. The normal
        // flips along with the roles.
        if (ended || (IsCurrent(event.A) && IsCurrent(event.B)))
            DeliverTo(event.What, event.B, event.A, event.Point, -event.Normal);
    }
}

// Does the cast once per dynamic type and remembers the answer. Should a type have two type_info
// objects, each gets its own entry with the same answer.
bool PhysicsWorld::ReceivesContacts(const Component& i_Component) const {
    const std::type_info* type = &typeid(i_Component);
    for (const auto& [known, receives] : m_ReceiverTypes)
        if (known == type) return receives;
    const bool receives = dynamic_cast<const IContactReceiver*>(&i_Component) != nullptr;
    m_ReceiverTypes.emplace_back(type, receives);
    return receives;
}

void PhysicsWorld::DeliverTo(ContactTracker::Kind i_What, const ContactTracker::Side& i_Self,
                             const ContactTracker::Side& i_Other, Vec3 i_Point, Vec3 i_Normal) const {
    // A receiver that steps the physics again (none does) gets lists of its own.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& receivers = m_DeliverDepth == 0 ? m_ReceiverScratch : nested;
    receivers.clear();
    auto collect = [this, &receivers](SceneObject* i_Object) {
        if (!i_Object) return;
        // This scratch list can be shared at every depth, because no receiver runs while it is in
        // use.
        m_FoundScratch.clear();
        i_Object->GetComponents<Component>(m_FoundScratch);
        for (Component* c : m_FoundScratch)
            if (ReceivesContacts(*c)) receivers.emplace_back(c);
    };
    SceneObject* own = i_Self.Object.Get();
    collect(own);
    // A collider on a child object reports to that object and also to its body's object, but only
    // once when they are the same.
    if (PhysicsBody* body = i_Self.Body.Get(); body && &body->Object() != own) collect(&body->Object());
    if (receivers.empty()) return;

    ContactInfo info;
    // The pointers in the info can be null, above all in end events, when the other side may
    // already be gone.
    info.Other = i_Other.Object.Get();
    info.OtherCollider = i_Other.Collider.Get();
    info.OtherBody = i_Other.Body.Get();
    info.OtherTag = i_Other.Tag;
    info.OwnCollider = i_Self.Collider.Get();
    info.Point = i_Point;
    info.Normal = i_Normal;
    ++m_DeliverDepth;
    // Restores the depth even if a receiver throws; otherwise the shared list would never be used
    // again.
    struct Leave {
        int& Depth;
        ~Leave() { --Depth; }
    } leave{m_DeliverDepth};
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        Component* component = receivers[i].Get();
        // Checked just before each call, since an earlier receiver may have destroyed or disabled
        // this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<IContactReceiver*>(component);
        switch (i_What) {
        case ContactTracker::Kind::TriggerEntered: receiver->OnTriggerEntered(info); break;
        case ContactTracker::Kind::TriggerStayed: receiver->OnTriggerStayed(info); break;
        case ContactTracker::Kind::TriggerExited: receiver->OnTriggerExited(info); break;
        case ContactTracker::Kind::CollisionEntered: receiver->OnCollisionEntered(info); break;
        case ContactTracker::Kind::CollisionStayed: receiver->OnCollisionStayed(info); break;
        case ContactTracker::Kind::CollisionExited: receiver->OnCollisionExited(info); break;
        }
    }
}

// ---- poses and lookups ----

btTransform PhysicsWorld::BodyTransform(const PhysicsBody& i_Body) {
    const SceneObject& object = i_Body.Object();
    const Quat rotation = object.Rotation();
    // An object at (5, 0, 0) turned 90 degrees about z, with offset (1, 0, 0), puts the body at
    // (5, 1, 0).
    return ToBullet(rotation, object.Position() + rotation * i_Body.m_CentreOffset);
}

btTransform PhysicsWorld::ColliderTransform(const ColliderShape& i_Collider) {
    const SceneObject& object = i_Collider.Object();
    const Quat rotation = object.Rotation();
    // The scale stretches the collider's local centre before the turn: centre 1 at scale 2 lies 2
    // units out.
    return ToBullet(rotation, object.Position() + rotation * Vec3::Scale(object.LossyScale(), i_Collider.m_Centre));
}

btTransform PhysicsWorld::InverseObjectPose(const PhysicsBody& i_Body) {
    // Scale is left out on purpose, since shapes and collider offsets already include it.
    const SceneObject& object = i_Body.Object();
    return ToBullet(object.Rotation(), object.Position()).inverse();
}

btTransform PhysicsWorld::ChildTransform(const PhysicsBody& i_Body, const ColliderShape& i_Collider) {
    return ChildTransform(i_Body, i_Collider, InverseObjectPose(i_Body));
}

btTransform PhysicsWorld::ChildTransform(const PhysicsBody& i_Body, const ColliderShape& i_Collider,
                                         const btTransform& i_BodyInverse) {
    // Gives the collider's pose relative to the body's centre of mass, which is how the compound
    // stores its children.
    btTransform child = i_BodyInverse * ColliderTransform(i_Collider);
    child.setOrigin(child.getOrigin() - ToBullet(i_Body.m_CentreOffset));
    return child;
}

// Maps a Bullet object and child index back to the collider, or null if there is none. This works
// only while m_Colliders has the same order as the compound's children.
ColliderShape* PhysicsWorld::Resolve(const btCollisionObject* i_Object, int i_ChildIndex) {
    if (i_Object->getUserIndex() == k_ColliderObject) return static_cast<ColliderShape*>(i_Object->getUserPointer());
    if (i_Object->getUserIndex() != k_BodyObject) return nullptr;
    const auto* body = static_cast<const PhysicsBody*>(i_Object->getUserPointer());
    if (i_ChildIndex < 0 || i_ChildIndex >= static_cast<int>(body->m_Colliders.size())) return nullptr;
    return body->m_Colliders[static_cast<std::size_t>(i_ChildIndex)];
}

// Reads the owner, trigger flag and mode as they are when the pair forms, so changing one of them
// calls for adding the object again.
bool PhysicsWorld::ShouldPair(const btCollisionObject& i_A, const btCollisionObject& i_B) {
    auto describe = [](const btCollisionObject& i_Object, const PhysicsBody*& o_Body, bool& o_Trigger) {
        if (i_Object.getUserIndex() == k_BodyObject) {
            o_Body = static_cast<const PhysicsBody*>(i_Object.getUserPointer());
            o_Trigger = false;
        } else {
            const auto* collider = static_cast<const ColliderShape*>(i_Object.getUserPointer());
            // A body's trigger names that body as its owner, so it never pairs with the body's own
            // solid colliders.
            o_Body = collider->m_Body;
            o_Trigger = collider->m_Trigger;
        }
    };
    const PhysicsBody* bodyA = nullptr;
    const PhysicsBody* bodyB = nullptr;
    bool triggerA = false;
    bool triggerB = false;
    describe(i_A, bodyA, triggerA);
    describe(i_B, bodyB, triggerB);
    if (bodyA == bodyB) return false; // two colliders of one body, or two static ones
    // One dynamic body is enough. Otherwise neither side can be pushed, so the pair matters only
    // to a trigger: a kinematic door ignores a static wall but is noticed by a static trigger.
    if ((bodyA && !bodyA->m_Kinematic) || (bodyB && !bodyB->m_Kinematic)) return true;
    return triggerA || triggerB;
}

} // namespace engine
