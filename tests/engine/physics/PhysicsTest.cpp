/*
 * Steps small worlds of bodies and colliders and compares positions, speeds, contacts and ray hits
 * with values worked out by hand. The fixture supplies a world, its PhysicsWorld and helpers for a
 * floor and a ball; tests that loop over cases build a fresh local World for each, so nothing
 * carries over. Motion is written back to the objects after stepping, while ray casts also see
 * objects moved since the last step. ContactLog sits on an object as a component, records the
 * contact calls it receives and can run a hook during delivery, which the destruction and
 * deactivation tests use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// The expected values are computed from these two, so they must match the gravity and the physics
// step that the world uses by default.
constexpr float k_G = 9.81f;
constexpr float k_Step = 0.02f;

void ExpectNear(Vec3 i_Actual, Vec3 i_Expected, float i_Tolerance) {
    EXPECT_NEAR(i_Actual.x, i_Expected.x, i_Tolerance);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, i_Tolerance);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, i_Tolerance);
}

// Records every contact call as "<kind>:<other tag>", with the details of the last one.
class ContactLog : public Component, public IContactReceiver {
public:
    std::vector<std::string> Events;
    std::vector<std::string> OtherNames; // per event; "<gone>" for a destroyed object
    // Can be null, since the other object may be gone by the time an exit is delivered. It is kept
    // for comparing addresses, not for use later on.
    SceneObject* LastOther = nullptr;
    ColliderShape* LastOwn = nullptr;
    Vec3 LastNormal;
    std::function<void(const std::string&)> OnEvent;

protected:
    void OnTriggerEntered(const ContactInfo& i_Info) override { Record("trigger-enter", i_Info); }
    void OnTriggerStayed(const ContactInfo& i_Info) override { Record("trigger-stay", i_Info); }
    void OnTriggerExited(const ContactInfo& i_Info) override { Record("trigger-exit", i_Info); }
    void OnCollisionEntered(const ContactInfo& i_Info) override { Record("collision-enter", i_Info); }
    void OnCollisionStayed(const ContactInfo& i_Info) override { Record("collision-stay", i_Info); }
    void OnCollisionExited(const ContactInfo& i_Info) override { Record("collision-exit", i_Info); }

private:
    // All six handlers end here. Tag and name are copied into strings, so the log stays readable
    // after the other object is destroyed. The hook runs last, so it finds its own event already
    // recorded even if it then destroys or deactivates something.
    void Record(const std::string& i_Kind, const ContactInfo& i_Info) {
        Events.push_back(i_Kind + ":" + std::string(i_Info.OtherTag));
        OtherNames.push_back(i_Info.Other ? i_Info.Other->Name() : "<gone>");
        LastOther = i_Info.Other;
        LastOwn = i_Info.OwnCollider;
        LastNormal = i_Info.Normal;
        if (OnEvent) OnEvent(i_Kind);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }

    // Frames of exactly one physics step each.
    void Run(int i_Steps) {
        for (int i = 0; i < i_Steps; ++i) world.Step(k_Step);
    }

    // A static slab whose top face is the plane y = 0.
    SceneObject& MakeFloor() {
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<ColliderShape>(ShapeDesc::Box({40, 1, 40})).SetTag("Floor");
        return floor;
    }

    // A ball of radius 0.5 and mass 1, named and tagged alike.
    SceneObject& MakeBall(Vec3 i_Position, const std::string& i_Tag = "Ball") {
        SceneObject& ball = world.CreateObject(i_Tag);
        ball.SetPosition(i_Position);
        ball.AddComponent<PhysicsBody>();
        ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f)).SetTag(i_Tag);
        return ball;
    }

    // Must stay declared before physics, whose initialiser looks up the PhysicsWorld of this
    // world.
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
};

TEST_F(PhysicsTest, DynamicBodyFallsFreelyThenRestsOnStaticBoxAndSleeps) {
    const SceneObject& floor = MakeFloor();
    SceneObject& ball = MakeBall({0, 3, 0});
    auto& body = *ball.GetComponent<PhysicsBody>();

    // After 25 steps the speed is 9.81 * 0.5 = 4.905 and the drop 9.81 * 0.0004 * 325 = 1.275, so
    // the ball is at about 1.725 and has not reached the floor yet.
    Run(25);
    // Semi-implicit steps: v = -g n dt, y = y0 - g dt^2 n (n + 1) / 2, written back to the object.
    EXPECT_NEAR(body.Velocity().y, -k_G * 25 * k_Step, 1e-3f);
    EXPECT_NEAR(ball.Position().y, 3 - k_G * k_Step * k_Step * 25 * 26 / 2, 1e-3f);

    Run(200);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_LT(body.Velocity().Length(), 0.05f);
    EXPECT_EQ(floor.Position(), Vec3(0, -0.5f, 0));
    EXPECT_TRUE(body.IsAsleep());

    // Moving a sleeping body's object wakes it where it was put.
    ball.SetPosition({0, 2, 0});
    // Five steps drop it by 9.81 * 0.0004 * 15 = 0.059, from 2 to about 1.941, just under the
    // bound.
    Run(5);
    EXPECT_LT(ball.Position().y, 1.95f);
    Run(200);
    ASSERT_TRUE(body.IsAsleep());

    // With mass 1 this gives an upward speed of 3. Five steps lift the ball by 0.3 less 0.059 of
    // fall, to about 0.74.
    body.AddImpulse({0, 3, 0});
    EXPECT_FALSE(body.IsAsleep());
    Run(5);
    EXPECT_GT(ball.Position().y, 0.6f);

    // Put to sleep in mid-air it hangs there until woken.
    body.PutToSleep();
    const Vec3 hanging = ball.Position();
    Run(5);
    EXPECT_EQ(ball.Position(), hanging);
    body.Wake();
    Run(5);
    EXPECT_LT(ball.Position().y, hanging.y);
}

TEST_F(PhysicsTest, ShapesRestOnTheFloorAtTheirScaledSizeAndCentre) {
    struct Case {
        const char* Name;
        ShapeDesc Shape;
        Vec3 Scale;
        Vec3 Centre;
        float RestHeight; // of the object's origin
    };
    // The rest height is half the scaled height minus the centre's offset. The flattened box is 2
    // * 0.25 = 0.5 tall and rests at 0.25; the sphere set 1 above its origin rests with that
    // origin at 0.5 - 1 = -0.5, below the floor's surface.
    const Case cases[] = {
        {"sphere", ShapeDesc::Sphere(0.5f), Vec3::One(), {}, 0.5f},
        {"scaled sphere", ShapeDesc::Sphere(0.5f), {2, 2, 2}, {}, 1.0f},
        {"tall box", ShapeDesc::Box({1, 2, 1}), Vec3::One(), {}, 1.0f},
        {"flattened box", ShapeDesc::Box({1, 2, 1}), {1, 0.25f, 1}, {}, 0.25f},
        {"lying capsule", ShapeDesc::Capsule(0.25f, 2, ShapeAxis::X), Vec3::One(), {}, 0.25f},
        {"sphere above its origin", ShapeDesc::Sphere(0.5f), Vec3::One(), {0, 1, 0}, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        World local;
        SceneObject& floor = local.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<ColliderShape>(ShapeDesc::Box({40, 1, 40}));
        SceneObject& thing = local.CreateObject("Thing");
        thing.SetPosition({0, 2, 0});
        thing.SetLocalScale(c.Scale);
        thing.AddComponent<PhysicsBody>();
        thing.AddComponent<ColliderShape>(c.Shape).SetCentre(c.Centre);
        // Four seconds of simulation, enough to fall from height 2 and come to rest.
        for (int i = 0; i < 200; ++i) local.Step(k_Step);
        EXPECT_NEAR(thing.Position().y, c.RestHeight, 0.02f);
    }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndKeepsItsPoseWhenSwitched) {
    MakeFloor();
    SceneObject& block = world.CreateObject("Block");
    block.SetPosition({0, 5, 0});
    block.SetEulerAngles({0, 30, 0});
    auto& body = block.AddComponent<PhysicsBody>();
    body.SetKinematic(true);
    block.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));

    Run(10);
    EXPECT_EQ(block.Position(), Vec3(0, 5, 0));

    // Moved by the game: the simulation follows, without a step in between.
    block.SetPosition({3, 5, 0});
    auto hit = physics.RayCast({3, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object, &block);
    // The ray starts at y = 10 and the block's top is at 5.5, hence 4.5. The second ray goes down
    // where the block used to be and must find something else, here the floor.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
    hit = physics.RayCast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->Object, &block);

    const Quat rotation = block.Rotation();
    body.SetKinematic(false);
    EXPECT_EQ(block.Position(), Vec3(3, 5, 0));
    // The jump of 3 units made while kinematic must not turn into speed when the body becomes
    // dynamic.
    EXPECT_EQ(body.Velocity(), Vec3());
    Run(10);
    EXPECT_NEAR(body.Velocity().y, -k_G * 10 * k_Step, 1e-3f);
    EXPECT_LT(block.Position().y, 5.0f);
    EXPECT_NEAR(block.Position().x, 3.0f, 1e-4f);
    const Quat now = block.Rotation();
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared: 1 means that the block has not turned.
    EXPECT_NEAR(std::fabs(now.x * rotation.x + now.y * rotation.y + now.z * rotation.z + now.w * rotation.w), 1.0f, 1e-4f);

    // Back to kinematic mid-fall: it stops where it is.
    body.SetKinematic(true);
    const Vec3 frozen = block.Position();
    Run(10);
    EXPECT_EQ(block.Position(), frozen);
    EXPECT_EQ(body.Velocity(), Vec3());
}

TEST_F(PhysicsTest, NestedDynamicBodiesEachKeepTheirOwnSimulatedPose) {
    SceneObject& parent = MakeBall({0, 3, 0}, "Parent");
    SceneObject& child = world.CreateObject("Child", &parent);
    // The child is placed relative to its parent, so when the parent's new pose is written back,
    // the child's world position would shift along with it unless its own is written as well.
    child.SetLocalPosition({2, 0, 0});
    auto& childBody = child.AddComponent<PhysicsBody>();
    child.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    auto& parentBody = *parent.GetComponent<PhysicsBody>();
    parentBody.SetVelocity({-3, 0, 0});
    for (int i = 0; i < 30; ++i) {
        world.Step(k_Step);
        ExpectNear(parent.Position(), parentBody.CentreOfMass(), 1e-4f);
        ExpectNear(child.Position(), childBody.CentreOfMass(), 1e-4f);
    }
    // The child fell straight down; the parent's sideways flight did not carry it along.
    EXPECT_NEAR(child.Position().x, 2.0f, 1e-4f);
    // 30 steps of 0.02 s at speed -3 give x = -1.8.
    EXPECT_NEAR(parent.Position().x, -3 * 30 * k_Step, 1e-3f);
}

TEST_F(PhysicsTest, ScaledOrMovedCollidersChangeShapeAndPlaceInTheSimulation) {
    SceneObject& post = world.CreateObject("Post");
    post.SetPosition({0, 0, 5});
    post.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));
    SceneObject& rig = world.CreateObject("Rig");
    rig.SetPosition({3, 0, 0});
    rig.AddComponent<PhysicsBody>().SetKinematic(true);
    SceneObject& arm = world.CreateObject("Arm", &rig);
    arm.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));
    // Returns -1 when the ray meets nothing, which the check for a negative distance below relies
    // on.
    auto distance = [&](Vec3 i_Origin) {
        const auto hit = physics.RayCast(i_Origin, {0, 0, 1}, 20);
        return hit ? hit->Distance : -1.0f;
    };
    EXPECT_NEAR(distance({0, 0, 0}), 4.5f, 1e-3f);
    EXPECT_NEAR(distance({3, 0, -5}), 4.5f, 1e-3f);

    post.SetLocalScale({1, 1, 4}); // a static collider grows with its object
    arm.SetLocalScale({1, 1, 3});  // and so does one of a body
    // Scaled by 4 along z, the post reaches 2 either side of z = 5, so its near face is at 3. The
    // arm scaled by 3 reaches 1.5 either side of 0, which is 3.5 from a start at z = -5.
    EXPECT_NEAR(distance({0, 0, 0}), 3.0f, 1e-3f);
    EXPECT_NEAR(distance({3, 0, -5}), 3.5f, 1e-3f);

    arm.SetLocalPosition({2, 0, 0}); // moved within its body, as a bone would be
    // The rig stands at x = 3 and the arm 2 further, so a ray at x = 5 now hits and the one at x =
    // 3 misses. The steps that follow must not put the arm back.
    EXPECT_NEAR(distance({5, 0, -5}), 3.5f, 1e-3f);
    EXPECT_LT(distance({3, 0, -5}), 0.0f);
    Run(3);
    EXPECT_NEAR(distance({5, 0, -5}), 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnesAside) {
    MakeFloor();
    SceneObject& ball = MakeBall({0, 0.5f, 0});
    SceneObject& pusher = world.CreateObject("Pusher");
    pusher.SetPosition({-2, 0.5f, 0});
    pusher.AddComponent<PhysicsBody>().SetKinematic(true);
    pusher.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.05 take the pusher from -2 to 0.5, which puts its front face at x = 1.
        // The ball started at 0 and can't be in the same place, so it must have been driven ahead.
        pusher.SetPosition(pusher.Position() + Vec3{0.05f, 0, 0});
        world.Step(k_Step);
    }
    EXPECT_NEAR(pusher.Position().x, 0.5f, 1e-4f);
    EXPECT_GT(ball.Position().x, 0.9f);
}

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocityByTheirSizeOverMass) {
    for (float mass : {0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        World local;
        SceneObject& ball = local.CreateObject("Ball");
        auto& body = ball.AddComponent<PhysicsBody>(mass);
        ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
        // Without gravity, the impulse and the force are all that changes the velocity.
        body.SetUseGravity(false);

        body.AddImpulse({2, 0, -1});
        // For mass 0.5 the impulse {2, 0, -1} gives the velocity {4, 0, -2}.
        ExpectNear(body.Velocity(), Vec3{2, 0, -1} / mass, 1e-5f);

        // A force acts for one step only.
        body.SetVelocity({});
        body.AddForce({10, 0, 0});
        // Two steps are run on purpose: a force that stayed on would give twice the expected
        // speed. For mass 0.5 one step yields 10 * 0.02 / 0.5 = 0.4.
        local.Step(k_Step);
        local.Step(k_Step);
        ExpectNear(body.Velocity(), Vec3{10 * k_Step / mass, 0, 0}, 1e-5f);
    }
}

TEST_F(PhysicsTest, OffCentreImpulsesAndTorquesSpinByTheInverseInertia) {
    SceneObject& ball = world.CreateObject("Ball");
    auto& body = ball.AddComponent<PhysicsBody>(2.0f);
    ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    body.SetUseGravity(false);
    const float inertia = 0.4f * 2.0f * 0.25f; // solid ball, 2/5 m r^2

    // The speed is 1 / 2 kg = 0.5. The torque is the lever arm crossed with the impulse, (0.5, 0,
    // 0) x (0, 0, 1) = (0, -0.5, 0), and the inertia is 0.2, so the spin about y is -2.5.
    body.AddImpulseAtPoint({0, 0, 1}, {0.5f, 0, 0});
    ExpectNear(body.Velocity(), {0, 0, 0.5f}, 1e-5f);
    ExpectNear(body.Spin(), {0, -0.5f / inertia, 0}, 1e-4f);

    body.SetSpin({});
    body.AddTorqueImpulse({0, 0, 1});
    ExpectNear(body.Spin(), {0, 0, 1 / inertia}, 1e-4f);

    body.SetSpin({});
    body.AddTorque({1, 0, 0});
    Run(2);
    // Like a force, a torque acts for a single step, so the two steps give 0.02 / 0.2 = 0.1 and
    // not 0.2.
    ExpectNear(body.Spin(), {k_Step / inertia, 0, 0}, 1e-3f);

    // Two balls of 1 kg each, 2 apart: the centre of mass lies between them, and each adds its
    // distance from it to the inertia about the upright axis (2/5 m r^2 + m d^2 apiece).
    SceneObject& bar = world.CreateObject("Bar");
    bar.SetPosition({0, 10, 0});
    auto& barBody = bar.AddComponent<PhysicsBody>(2.0f);
    barBody.SetUseGravity(false);
    for (float x : {0.0f, 2.0f}) {
        SceneObject& end = world.CreateObject("End", &bar);
        end.SetLocalPosition({x, 0, 0});
        end.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    }
    ExpectNear(barBody.CentreOfMass(), {1, 10, 0}, 1e-5f);
    barBody.AddTorqueImpulse({0, 1, 0});
    // Each ball adds 0.4 * 1 * 0.25 + 1 * 1 = 1.1, together 2.2, so a unit impulse gives a spin of
    // about 0.455.
    ExpectNear(barBody.Spin(), {0, 1 / 2.2f, 0}, 1e-4f);
}

TEST_F(PhysicsTest, ImpulsesOnBodiesOutsideTheSimulationAreIgnored) {
    SceneObject& holder = world.CreateObject("Holder");
    // An inactive parent keeps the ball's body out of the simulation. The impulse given meanwhile
    // is dropped, not saved up: once the parent is active the velocity is still zero.
    holder.SetActive(false);
    SceneObject& ball = world.CreateObject("Ball", &holder);
    auto& body = ball.AddComponent<PhysicsBody>();
    ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    body.AddImpulse({5, 0, 0});
    EXPECT_FALSE(body.IsSimulated());
    holder.SetActive(true);
    EXPECT_TRUE(body.IsSimulated());
    EXPECT_EQ(body.Velocity(), Vec3());
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromItsCentreWithLinearFalloffWithinItsRadius) {
    struct Case {
        Vec3 Position;
        float Radius;
        float Upward;
        Vec3 Velocity; // mass 1, force 10, centre at the origin
    };
    const float diagonal = 6.0f / std::sqrt(2.0f);
    // The push is 10 * (1 - distance / radius): at distance 2 of 5 it is 6, at 4 it is 2, at 0.5
    // it is 9. The upward value lowers just the point the direction is taken from; the size still
    // follows the true distance of 2, so the 6 is split evenly over x and y.
    const Case cases[] = {
        {{2, 0, 0}, 5, 0, {6, 0, 0}},
        {{0, 0, -4}, 5, 0, {0, 0, -2}},
        {{0, 0, 0.5f}, 5, 0, {0, 0, 9}},
        {{6, 0, 0}, 5, 0, {0, 0, 0}},          // beyond the radius
        {{50, 0, 0}, 0, 0, {10, 0, 0}},        // no radius: full force anywhere
        {{2, 0, 0}, 5, 2, {diagonal, diagonal, 0}}, // as if from 2 below: thrown up too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Position.x << "," << c.Position.z << " r" << c.Radius << " up" << c.Upward);
        World local;
        SceneObject& piece = local.CreateObject("Piece");
        piece.SetPosition(c.Position);
        auto& body = piece.AddComponent<PhysicsBody>();
        piece.AddComponent<ColliderShape>(ShapeDesc::Box({0.2f, 0.2f, 0.2f}));
        body.AddExplosionImpulse(10, {0, 0, 0}, c.Radius, c.Upward);
        ExpectNear(body.Velocity(), c.Velocity, 1e-4f);
    }
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitWithTagsOnBothSides) {
    SceneObject& chamber = world.CreateObject("Chamber");
    auto& zone = chamber.AddComponent<ColliderShape>(ShapeDesc::Box({2, 2, 2}));
    zone.SetTrigger(true);
    zone.SetTag("Chamber");
    auto& chamberLog = chamber.AddComponent<ContactLog>();
    // A static solid overlapping the static trigger never counts.
    world.CreateObject("Wall").AddComponent<ColliderShape>(ShapeDesc::Box({0.5f, 4, 4})).SetTag("Wall");

    SceneObject& bullet = world.CreateObject("Bullet");
    bullet.SetPosition({-3, 0, 5});
    bullet.AddComponent<PhysicsBody>().SetKinematic(true);
    bullet.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.1f)).SetTag("Bullet");
    auto& bulletLog = bullet.AddComponent<ContactLog>();

    // The bullet is off to the side at z = 5, so neither the bullet nor the overlapping wall may
    // cause an event yet.
    Run(3);
    EXPECT_TRUE(chamberLog.Events.empty());
    bullet.SetPosition({-3, 0, 0});
    // The world steps before the bullet moves, so step i sees it at x = -3 + 0.5 i. With a half
    // width of 1 and a radius of 0.1 they overlap for i = 4 to 8: one enter and four stays. The
    // exit comes at x = 1.5.
    for (int i = 0; i <= 12; ++i) {
        world.Step(k_Step);
        bullet.SetPosition(bullet.Position() + Vec3{0.5f, 0, 0});
    }
    // Inside at x = -1, -0.5, 0, 0.5 and 1.
    const std::vector<std::string> expected{"trigger-enter:Bullet", "trigger-stay:Bullet", "trigger-stay:Bullet",
                                            "trigger-stay:Bullet", "trigger-stay:Bullet", "trigger-exit:Bullet"};
    EXPECT_EQ(chamberLog.Events, expected);
    EXPECT_EQ(chamberLog.LastOther, &bullet);
    ASSERT_EQ(bulletLog.Events.size(), expected.size());
    EXPECT_EQ(bulletLog.Events.front(), "trigger-enter:Chamber");
    EXPECT_EQ(bulletLog.Events.back(), "trigger-exit:Chamber");
}

TEST_F(PhysicsTest, CollisionReportsContactBothWaysWithNormalsAndEnds) {
    SceneObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& ball = MakeBall({0, 1.5f, 0});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Run(40);
    ASSERT_FALSE(ballLog.Events.empty());
    EXPECT_EQ(ballLog.Events.front(), "collision-enter:Floor");
    EXPECT_EQ(ballLog.Events.back(), "collision-stay:Floor");
    EXPECT_EQ(ballLog.LastOther, &floor);
    // The normal points towards the object that receives the call, so the ball gets up and the
    // floor gets down for the same contact.
    ExpectNear(ballLog.LastNormal, {0, 1, 0}, 1e-3f);
    ASSERT_FALSE(floorLog.Events.empty());
    EXPECT_EQ(floorLog.Events.front(), "collision-enter:Ball");
    ExpectNear(floorLog.LastNormal, {0, -1, 0}, 1e-3f);

    // Changing the body's settings puts it back into the simulation; the contact goes on.
    ballLog.Events.clear();
    ball.GetComponent<PhysicsBody>()->SetMass(2);
    Run(2);
    // The contact must carry on as two stays, without an exit and a second enter around the change
    // of mass.
    EXPECT_EQ(ballLog.Events, (std::vector<std::string>(2, "collision-stay:Floor")));

    ball.SetPosition({0, 5, 0});
    ballLog.Events.clear();
    Run(1);
    // The step after the ball is lifted away reports the end once; the five steps after it add
    // nothing.
    EXPECT_EQ(ballLog.Events, std::vector<std::string>{"collision-exit:Floor"});
    Run(5);
    EXPECT_EQ(ballLog.Events.size(), 1u);
}

TEST_F(PhysicsTest, BodyWithSeveralCollidersReportsWhichOneTouches) {
    SceneObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& dumbbell = world.CreateObject("Dumbbell");
    dumbbell.SetPosition({0, 1, 0});
    dumbbell.AddComponent<PhysicsBody>();
    auto& bodyLog = dumbbell.AddComponent<ContactLog>();
    SceneObject& left = world.CreateObject("Left", &dumbbell);
    left.SetLocalPosition({-1, 0, 0});
    left.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.3f)).SetTag("Left");
    SceneObject& right = world.CreateObject("Right", &dumbbell);
    // The right ball hangs half a unit lower than the left one, its underside at 0.2 against 0.7,
    // so it lands first and the first contact is known in advance.
    right.SetLocalPosition({1, -0.5f, 0});
    auto& rightShape = right.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.3f));
    rightShape.SetTag("Right");
    EXPECT_EQ(rightShape.AttachedBody(), dumbbell.GetComponent<PhysicsBody>());

    while (floorLog.Events.empty() && world.Time().FrameCount() < 100) world.Step(k_Step);
    EXPECT_EQ(floorLog.Events, std::vector<std::string>{"collision-enter:Right"});
    // The body's object hears of its child colliders' contacts.
    ASSERT_EQ(bodyLog.Events, std::vector<std::string>{"collision-enter:Floor"});
    // The event reaches the body's object, yet the collider it names is the child's, which is how
    // a receiver tells which part was touched.
    EXPECT_EQ(bodyLog.LastOwn, &rightShape);

    Run(100); // it tips over onto its other end
    EXPECT_NE(std::find(floorLog.Events.begin(), floorLog.Events.end(), "collision-enter:Left"), floorLog.Events.end());
}

TEST_F(PhysicsTest, RayCastHitsTheNearestMatchingCollider) {
    auto box = [&](const char* i_Name, Vec3 i_Position, bool i_Trigger) -> SceneObject& {
        SceneObject& o = world.CreateObject(i_Name);
        o.SetPosition(i_Position);
        auto& shape = o.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));
        shape.SetTag(i_Name);
        shape.SetTrigger(i_Trigger);
        return o;
    };
    SceneObject& farBox = box("Far", {0, 0, 10}, false);
    SceneObject& nearBox = box("Near", {0, 0, 5}, false);
    SceneObject& zone = box("Zone", {0, 0, 2}, true);
    SceneObject& ball = MakeBall({0, 0, -3});

    RayFilter onlyFar;
    onlyFar.Tags = {"Far"};
    RayFilter withTriggers;
    withTriggers.IncludeTriggers = true;
    RayFilter ignoreNear;
    ignoreNear.Ignore = &nearBox;
    struct Case {
        const char* Name;
        Vec3 Origin;
        Vec3 Direction;
        float MaxDistance;
        RayFilter Filter;
        const SceneObject* Expected;
        float Distance;
    };
    // The boxes are 1 wide, so their near faces lie half a unit before their centres: Zone at 1.5,
    // Near at 4.5, Far at 9.5. Zone is a trigger and is skipped unless asked for. The first
    // direction has length 2 and still gives 4.5, so distance is in world units. A ray starting
    // inside Near goes on to Far.
    const Case cases[] = {
        {"nearest solid", {0, 0, 0}, {0, 0, 2}, 20, {}, &nearBox, 4.5f},
        {"by tag", {0, 0, 0}, {0, 0, 1}, 20, onlyFar, &farBox, 9.5f},
        {"with triggers", {0, 0, 0}, {0, 0, 1}, 20, withTriggers, &zone, 1.5f},
        {"ignoring an object", {0, 0, 0}, {0, 0, 1}, 20, ignoreNear, &farBox, 9.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4, {}, nullptr, 0},
        {"from inside a collider", {0, 0, 5}, {0, 0, 1}, 20, {}, &farBox, 4.5f},
        {"a body", {0, 0, 0}, {0, 0, -1}, 20, {}, &ball, 2.5f},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 20, {}, nullptr, 0},
        {"nothing there", {0, 0, 0}, {1, 0, 0}, 20, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto hit = physics.RayCast(c.Origin, c.Direction, c.MaxDistance, c.Filter);
        if (!c.Expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->Object, c.Expected);
        EXPECT_NEAR(hit->Distance, c.Distance, 1e-3f);
        ExpectNear(hit->Point, c.Origin + c.Direction.Normalized() * c.Distance, 1e-3f);
        // Each expected surface is met head-on, so its normal points straight back along the ray.
        ExpectNear(hit->Normal, -c.Direction.Normalized(), 1e-3f);
    }
    EXPECT_EQ(physics.RayCast({0, 0, 0}, {0, 0, -1}, 20)->Body, ball.GetComponent<PhysicsBody>());
}

TEST_F(PhysicsTest, TimeScaleSlowsTheSimulationByTakingFewerSteps) {
    struct Case {
        float TimeScale;
        float PhysicsStep;
        uint64_t Steps; // in 50 frames of 0.02 s
    };
    // Fifty frames at a quarter of the speed are 0.25 s of game time, or 12.5 steps of 0.02 s, of
    // which 12 whole ones run. At a tenth of the speed, 0.1 s in steps of 0.002 s gives 50 again.
    for (const Case& c : {Case{1, 0.02f, 50}, Case{0.25f, 0.02f, 12}, Case{0.1f, 0.002f, 50}}) {
        SCOPED_TRACE(c.TimeScale);
        World local;
        local.Time().SetTimeScale(c.TimeScale);
        local.Time().SetPhysicsStep(c.PhysicsStep);
        SceneObject& ball = local.CreateObject("Ball");
        auto& body = ball.AddComponent<PhysicsBody>();
        ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
        for (int i = 0; i < 50; ++i) local.Step(0.02f);
        EXPECT_EQ(PhysicsWorld::Of(local).StepCount(), c.Steps);
        EXPECT_NEAR(body.Velocity().y, -k_G * c.PhysicsStep * static_cast<float>(c.Steps), 1e-3f);
    }
}

TEST_F(PhysicsTest, ObjectDestroyedDuringContactDeliveryEndsItsContactsSafely) {
    SceneObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& ball = MakeBall({0, 0.5f, 0});
    MakeBall({3, 0.5f, 0}, "Other");
    // The floor's receiver destroys the first ball from inside the physics step.
    bool destroyed = false;
    // The flag lets just the first stay destroy the ball; later stays, which come from the other
    // ball, pass through.
    floorLog.OnEvent = [&](const std::string& i_Kind) {
        if (i_Kind != "collision-stay" || destroyed) return;
        destroyed = true;
        world.Destroy(ball);
    };
    world.Step(k_Step);
    EXPECT_EQ(floorLog.Events, (std::vector<std::string>{"collision-enter:Ball", "collision-enter:Other"}));
    floorLog.Events.clear();
    floorLog.OtherNames.clear();
    world.Step(k_Step); // the stay destroys it; the object goes at the end of this frame
    world.Step(k_Step);
    // The first step destroys the ball while contacts are being handed out, yet the other ball's
    // stay still follows. The next step reports the exit with the tag still known but with no
    // object, which the log writes as "<gone>".
    EXPECT_EQ(floorLog.Events, (std::vector<std::string>{"collision-stay:Ball", "collision-stay:Other",
                                                         "collision-exit:Ball", "collision-stay:Other"}));
    EXPECT_EQ(floorLog.OtherNames, (std::vector<std::string>{"Ball", "Other", "<gone>", "Other"}));
    floorLog.Events.clear();
    Run(3);
    EXPECT_EQ(floorLog.Events, (std::vector<std::string>(3, "collision-stay:Other")));
    EXPECT_FALSE(physics.RayCast({0, 5, 0}, {0, -1, 0}, 10, RayFilter{false, {"Ball"}, nullptr}));
}

TEST_F(PhysicsTest, DeactivatedTriggerEndsTheContactsOfWhatIsInside) {
    SceneObject& zone = world.CreateObject("Zone");
    auto& shape = zone.AddComponent<ColliderShape>(ShapeDesc::Box({2, 2, 2}));
    shape.SetTrigger(true);
    shape.SetTag("Zone");
    SceneObject& ball = MakeBall({0, 0, 0});
    ball.GetComponent<PhysicsBody>()->SetUseGravity(false);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Run(2);
    zone.SetActive(false);
    Run(2);
    // Two steps give an enter and a stay. After the zone is switched off the next step brings the
    // exit, and the last step is quiet.
    EXPECT_EQ(ballLog.Events, (std::vector<std::string>{"trigger-enter:Zone", "trigger-stay:Zone", "trigger-exit:Zone"}));
    // The zone is inactive but not destroyed, so its exit still names the object.
    EXPECT_EQ(ballLog.LastOther, &zone);
}

TEST_F(PhysicsTest, ColliderTakenOutDuringDeliveryHearsNothingMoreUntilItsExit) {
    SceneObject& zone = world.CreateObject("Zone");
    auto& shape = zone.AddComponent<ColliderShape>(ShapeDesc::Box({2, 2, 2}));
    shape.SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // The centres are 1.2 apart and the radii add up to 1, so the balls lie in the zone together
    // without touching each other or pushing one another about.
    MakeBall({-0.6f, 0, 0}, "First").GetComponent<PhysicsBody>()->SetUseGravity(false);
    SceneObject& second = MakeBall({0.6f, 0, 0}, "Second");
    second.GetComponent<PhysicsBody>()->SetUseGravity(false);
    zoneLog.OnEvent = [&](const std::string& i_Kind) {
        if (i_Kind == "trigger-stay" && second.ActiveSelf()) second.SetActive(false);
    };
    Run(3);
    // The first step brings both enters. In the second, First's stay switches Second off, so
    // Second's own stay is withheld. In the third its exit arrives, and First stays on.
    EXPECT_EQ(zoneLog.Events, (std::vector<std::string>{"trigger-enter:First", "trigger-enter:Second",
                                                        "trigger-stay:First", "trigger-exit:Second",
                                                        "trigger-stay:First"}));
}

TEST_F(PhysicsTest, ColliderOfADisabledBodyStaysAsAStaticObstacle) {
    MakeFloor();
    SceneObject& lower = MakeBall({0, 3, 0}, "Lower");
    auto& lowerBody = *lower.GetComponent<PhysicsBody>();
    Run(20);
    lowerBody.SetEnabled(false);
    EXPECT_FALSE(lowerBody.IsSimulated());
    // With its body disabled the collider belongs to no body, so it acts like the floor does: it
    // blocks others and doesn't move.
    EXPECT_EQ(lower.GetComponent<ColliderShape>()->AttachedBody(), nullptr);
    const Vec3 held = lower.Position();
    SceneObject& upper = MakeBall({0, 5, 0}, "Upper");
    Run(150);
    EXPECT_EQ(lower.Position(), held);
    // Two balls of radius 0.5 on top of each other have centres 1 apart, and they are exactly in
    // line, so the upper one does not roll off.
    EXPECT_NEAR(upper.Position().y, held.y + 1, 0.02f);

    lowerBody.SetEnabled(true); // physics takes over again from where it stands
    Run(150);
    EXPECT_NEAR(lower.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, JoinedRagdollHoldsStillWhileKinematicAndFallsTogetherWhenDynamic) {
    MakeFloor();
    SceneObject& root = world.CreateObject("Ragdoll");
    root.SetPosition({0, 3, 0});
    // Each part is kinematic before it gets its collider and joint, so the figure keeps its pose
    // while it is put together.
    auto part = [&](const char* i_Name, Vec3 i_Local, ShapeDesc i_Shape) -> PhysicsBody& {
        SceneObject& o = world.CreateObject(i_Name, &root);
        o.SetLocalPosition(i_Local);
        auto& body = o.AddComponent<PhysicsBody>();
        body.SetKinematic(true);
        o.AddComponent<ColliderShape>(i_Shape);
        return body;
    };
    PhysicsBody& torso = part("Torso", {0, 0, 0}, ShapeDesc::Box({0.6f, 1, 0.3f}));
    PhysicsBody& head = part("Head", {0.05f, 0.75f, 0}, ShapeDesc::Sphere(0.2f));
    PhysicsBody& leg = part("Leg", {0.1f, -1, 0}, ShapeDesc::Capsule(0.15f, 1));
    auto& neck = head.Object().AddComponent<BallJoint>(&torso, Vec3{0, -0.2f, 0});
    auto& hip = leg.Object().AddComponent<BallJoint>(&torso, Vec3{0, 0.5f, 0});
    EXPECT_TRUE(neck.IsActing());
    EXPECT_TRUE(hip.IsActing());
    // The anchor is given in the part's own space. Here the same point is expressed in the torso's
    // space while the pose is still intact: the neck comes to (0.05, 0.55, 0), the hip to (0.1,
    // -0.5, 0).
    const Vec3 neckOnTorso = torso.Object().InverseTransformPoint(head.Object().TransformPoint(neck.Anchor()));
    const Vec3 hipOnTorso = torso.Object().InverseTransformPoint(leg.Object().TransformPoint(hip.Anchor()));

    Run(20);
    const std::vector<PhysicsBody*> parts{&torso, &head, &leg};
    std::vector<Vec3> start;
    for (PhysicsBody* p : parts) start.push_back(p->Object().Position());
    EXPECT_EQ(start[1], Vec3(0.05f, 3.75f, 0));

    for (PhysicsBody* p : parts) p->SetKinematic(false);
    // Switching to dynamic must not move a part by itself; positions may change from the next step
    // on.
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->Object().Position(), start[i]);
    Run(25);
    // Free fall over 25 steps covers 1.275, so a bound of 1 shows the parts dropping together
    // without joints holding any of them up.
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_LT(parts[i]->Object().Position().y, start[i].y - 1.0f);
    // Takes the joint's point once through the part and once through the torso; the distance
    // between the two is how far the joint has been pulled apart.
    auto joinGap = [&](const BallJoint& i_Joint, Vec3 i_OnTorso) {
        return Vec3::Distance(i_Joint.Object().TransformPoint(i_Joint.Anchor()), torso.Object().TransformPoint(i_OnTorso));
    };
    EXPECT_LT(joinGap(neck, neckOnTorso), 0.05f);
    EXPECT_LT(joinGap(hip, hipOnTorso), 0.05f);

    Run(200); // lands in a heap on the floor, still joined
    for (PhysicsBody* p : parts) EXPECT_GT(p->Object().Position().y, 0.1f);
    EXPECT_LT(joinGap(neck, neckOnTorso), 0.05f);
    EXPECT_LT(joinGap(hip, hipOnTorso), 0.05f);
}

TEST_F(PhysicsTest, WorldTornDownWithBodiesInContactAndJoinedIsSafe) {
    auto local = std::make_unique<World>();
    SceneObject& floor = local->CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<ColliderShape>(ShapeDesc::Box({10, 1, 10}));
    floor.AddComponent<ContactLog>();
    SceneObject& a = local->CreateObject("A");
    a.SetPosition({0, 0.5f, 0});
    auto& bodyA = a.AddComponent<PhysicsBody>();
    a.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    SceneObject& b = local->CreateObject("B", &a);
    b.SetLocalPosition({1, 0, 0});
    b.AddComponent<PhysicsBody>();
    b.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.5f));
    // The anchor half a unit to B's left lies midway between the centres, where the two balls
    // touch, so joint and contact are at work together.
    b.AddComponent<BallJoint>(&bodyA, Vec3{-0.5f, 0, 0});
    for (int i = 0; i < 10; ++i) local->Step(k_Step);
    // Makes sure that a physics world exists, as the teardown below would otherwise have no
    // bodies, contacts or joint to take apart.
    ASSERT_NE(PhysicsWorld::Find(*local), nullptr);
    // The whole world goes at once, with the contact and the joint still live. Getting past this
    // line without a crash is the result being tested.
    local.reset();
    SUCCEED();
}

} // namespace
