#include "DuelFixture.h"

#include <algorithm>
#include <cmath>

#include "duel/BulletScript.h"
#include "duel/CameraBehaviour.h"
#include "duel/OrthographicCamera.h"
#include "duel/TemplateSpawner.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"

namespace duel_test {
namespace {

using CameraAndShotsTest = DuelFixture;

// MinSize 2.75 with the human at its start, MaxSize 5 at MaxWalkDistance (10) and beyond.
TEST_F(CameraAndShotsTest, ZoomFollowsTheHumansWalk) {
    BuildArena(2);
    world->Step(k_Dt);
    CameraBehaviour& camera = *gm->MainCamera;
    ASSERT_EQ(camera.Player.Get(), &Duelist(0));
    const engine::Vec3 start = Duelist(0).InitialPosition;
    struct WalkCase {
        float distance;
        float size;
    };
    for (const WalkCase& c : {WalkCase{0, 2.75f}, WalkCase{5, 3.875f}, WalkCase{10, 5}, WalkCase{25, 5}}) {
        SCOPED_TRACE(c.distance);
        Duelist(0).Object().SetPosition(start + engine::Vec3{0, 0, -c.distance});
        Run(0.0625f);
        EXPECT_FLOAT_EQ(camera.MainCamera->OrthographicSize(), c.size);
    }
    camera.CameraZoom(-1.0f);
    EXPECT_FLOAT_EQ(camera.MainCamera->OrthographicSize(), 2.75f);
}

// A shake moves the camera by at most 0.01 around its place for 0.2 s, then puts it back; a new
// shake replaces a running one.
TEST_F(CameraAndShotsTest, ShakeReturnsTheCameraToItsPlace) {
    CameraBehaviour& camera = *gm->MainCamera;
    engine::SceneObject& lens = camera.MainCamera->Object();
    const engine::Vec3 place = lens.LocalPosition();

    camera.CameraShake();
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        world->Step(k_Dt);
        EXPECT_LE(engine::Vec3::Distance(lens.LocalPosition(), place), 0.01f + 1e-6f);
        moved = moved || lens.LocalPosition() != place;
    }
    EXPECT_TRUE(moved);
    // Restarted, it runs its full 0.2 s from now.
    camera.CameraShake();
    Run(0.1875f);
    EXPECT_TRUE(camera.IsShaking());
    Run(0.0625f);
    EXPECT_FALSE(camera.IsShaking());
    EXPECT_EQ(lens.LocalPosition(), place);
}

// A bullet that lands without an interception also restores normal speed; one whose ray meets
// nothing flies 1.5 units.
TEST_F(CameraAndShotsTest, NormalSpeedReturnsWhenTheBulletLands) {
    engine::SceneObject& wall = world->CreateObject("Wall");
    wall.SetPosition({0, 0, 4});
    wall.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({10, 10, 1}));
    const engine::Template bullet("Bullet", [this](engine::SceneObject& i_Root) {
        BulletScript& script = i_Root.AddComponent<BulletScript>();
        script.PhysicsBody = &i_Root.AddComponent<engine::PhysicsBody>();
        script.CollisionFx = engine::Template("Impact", [this](engine::SceneObject&) { ++impacts; });
    });
    struct ShotCase {
        engine::Quat aim;
        float landsAtZ;
    };
    for (const ShotCase& c : {ShotCase{engine::Quat::Identity(), 3.5f}, ShotCase{engine::Quat::Euler({0, 180, 0}), -1.5f}}) {
        SCOPED_TRACE(c.landsAtZ);
        impacts = 0;
        engine::SceneObject& shot = TemplateSpawner::Spawn(*world, bullet, {0, 0, 0}, c.aim);
        const engine::Ref<engine::SceneObject> alive(&shot);
        BulletScript& script = *shot.GetComponent<BulletScript>();
        EXPECT_TRUE(script.PhysicsBody->IsKinematic());
        EXPECT_NEAR(script.TargetPosition.z, c.landsAtZ, 1e-3f);
        EXPECT_FLOAT_EQ(world->Time().TimeScale(), 0.1f);
        EXPECT_FLOAT_EQ(world->Time().PhysicsStep(), 0.002f);

        // 1.5 s of game time at a tenth of normal speed.
        Run(14.5f);
        ASSERT_TRUE(alive);
        EXPECT_TRUE(shot.ActiveSelf());
        // It lands within the next 0.75 s, leaves its impact where it landed, and is then gone from
        // the scene: shot after shot leaves no spent bullets behind.
        for (int frames = 0; alive && frames <= 48; ++frames) world->Step(k_Dt);
        EXPECT_FALSE(alive);
        const auto& roots = world->RootObjects();
        auto named = [](const char* i_Name) { return [i_Name](const auto& o) { return o->Name() == i_Name; }; };
        EXPECT_EQ(std::count_if(roots.begin(), roots.end(), named("Bullet")), 0);
        auto impact = std::find_if(roots.rbegin(), roots.rend(), named("Impact"));
        ASSERT_NE(impact, roots.rend());
        EXPECT_NEAR((*impact)->Position().z, c.landsAtZ, 1e-3f);
        EXPECT_EQ(impacts, 1);
        EXPECT_FLOAT_EQ(world->Time().TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(world->Time().PhysicsStep(), 0.02f);
    }
}

TEST_F(CameraAndShotsTest, RagdollSwitch) {
    world->BeginBatch();
    engine::SceneObject& body = world->CreateObject("Body");
    engine::AnimationPlayer& animator = body.AddComponent<engine::AnimationPlayer>();
    animator.SetController(BodyController());
    std::vector<engine::PhysicsBody*> parts;
    for (const char* name : {"Chest", "Head"}) {
        engine::SceneObject& part = world->CreateObject(name, &body);
        part.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.2f));
        parts.push_back(&part.AddComponent<engine::PhysicsBody>(2.0f));
    }
    parts[1]->Object().SetLocalPosition({0, 1, 0});
    RagdollController& ragdoll = body.AddComponent<RagdollController>();
    ragdoll.BodyParts = {parts[0], parts[1]};
    ragdoll.HeadIndex = 1;
    ragdoll.CharacterAnimator = &animator;
    world->EndBatch();

    // Off from creation: the animator poses a kinematic body.
    EXPECT_TRUE(animator.Enabled());
    for (auto* part : parts) EXPECT_TRUE(part->IsKinematic());
    std::vector<engine::Vec3> standing;
    std::vector<engine::Quat> upright;
    for (auto* part : parts) {
        standing.push_back(part->Object().Position());
        upright.push_back(part->Object().Rotation());
    }

    ragdoll.EnableRagdoll();
    EXPECT_FALSE(animator.Enabled());
    for (auto* part : parts) EXPECT_FALSE(part->IsKinematic());
    ragdoll.HeadShot({0, 0, -20});
    EXPECT_NEAR(parts[1]->Velocity().z, -10.0f, 1e-3f);
    EXPECT_NEAR(parts[0]->Velocity().z, 0.0f, 1e-6f);
    Run(0.25f);
    EXPECT_LT(parts[1]->Object().Position().z, -1.0f);

    // Switched off, every part stands where it stood before the fall and stays there.
    ragdoll.DisableRagdoll();
    EXPECT_TRUE(animator.Enabled());
    for (auto* part : parts) EXPECT_TRUE(part->IsKinematic());
    Run(0.25f);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->Object().Name());
        EXPECT_LT(engine::Vec3::Distance(parts[i]->Object().Position(), standing[i]), 1e-5f);
        const engine::Quat now = parts[i]->Object().Rotation();
        const float alignment = now.x * upright[i].x + now.y * upright[i].y + now.z * upright[i].z + now.w * upright[i].w;
        EXPECT_NEAR(std::abs(alignment), 1.0f, 1e-5f);
        EXPECT_LT(parts[i]->Velocity().Length(), 1e-5f);
    }
}

} // namespace
} // namespace duel_test
