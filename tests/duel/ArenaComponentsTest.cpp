/*
 * Tests the components of a duel arena one at a time: scenery and weight choice, bullet row,
 * collision effect, triggers, animation relay, cylinder close-up, exploding prop and debug keys.
 * The tests share a fixture that supplies the world, the storage and the game manager, and they
 * build the objects they need on top of it. The usual path is to create objects, add and wire
 * components, let simulated time pass with Step or Run, then compare public state with expected
 * values. Time moves only through those calls, so checks placed between two runs pin down when
 * something happened as well as that it happened.
 */
#include "DuelFixture.h"

#include <vector>

#include "duel/Bullets.h"
#include "duel/CameraBehaviour.h"
#include "duel/CollisionDetector.h"
#include "duel/CollisionEffect.h"
#include "duel/EnvironementLoader.h"
#include "duel/ExplodingObjectBase.h"
#include "duel/InputManager.h"
#include "duel/OrthographicCamera.h"
#include "duel/TriggerCheckBase.h"
#include "duel/TriggeredByAnimation.h"
#include "duel/WeightController.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"

namespace duel_test {
namespace {

using ArenaComponentsTest = DuelFixture;

// An object with i_Count inactive children.
engine::SceneObject& WithChildren(engine::World& i_World, const char* i_Name, int i_Count) {
    engine::SceneObject& parent = i_World.CreateObject(i_Name);
    // Children start inactive, so a child found active later was switched on by the component
    // under test or by the test itself.
    for (int i = 0; i < i_Count; ++i) i_World.CreateObject("Child" + std::to_string(i), &parent).SetActive(false);
    return parent;
}

// Reads each child's own flag in child order, so an expected list such as {true, false, false}
// means that only Child0 is on.
std::vector<bool> ActiveChildren(const engine::SceneObject& i_Parent) {
    std::vector<bool> active;
    for (std::size_t i = 0; i < i_Parent.ChildCount(); ++i) active.push_back(i_Parent.Child(i).ActiveSelf());
    return active;
}

// One stored number serves as both environment and level. For the environment, 0 and 1 pick the
// child of that index, while 5 and 7 are beyond the three children and fall back to child 0. For
// the weight, 0 shows child 1, and 1, 5 and 7 all show child 2.
TEST_F(ArenaComponentsTest, EnvironmentAndWeightFollowTheStoredValues) {
    struct Case {
        int stored;
        std::vector<bool> environment;
        std::vector<bool> weight;
    };
    for (const Case& c : {Case{0, {true, false, false}, {false, true, false}},
                          Case{1, {false, true, false}, {false, false, true}},
                          Case{5, {true, false, false}, {false, false, true}},
                          Case{7, {true, false, false}, {false, false, true}}}) {
        // Adds the stored value to failure messages, since the same two checks run for each case.
        SCOPED_TRACE(c.stored);
        // Both values are stored before the components are added, so they are in place whenever
        // the components read them.
        storage->SetSelectedEnvironemnt(c.stored);
        storage->SetCurrentLevel(c.stored);
        engine::SceneObject& environment = WithChildren(*world, "Environment", 3);
        // Child 2 is expected off in each case, so turning it on here shows that the loader also
        // hides what was left active, not just that it shows the chosen child.
        environment.Child(2).SetActive(true);
        environment.AddComponent<EnvironementLoader>();
        engine::SceneObject& weight = WithChildren(*world, "Weight", 3);
        weight.AddComponent<WeightController>();
        world->Step(k_Dt);
        EXPECT_EQ(ActiveChildren(environment), c.environment);
        EXPECT_EQ(ActiveChildren(weight), c.weight);
    }
}

// The index points at the last visible bullet: 2 for three children, 1 after the first removal,
// and -1 once the row is empty.
TEST_F(ArenaComponentsTest, BulletRowHidesFromTheLast) {
    engine::SceneObject& row = WithChildren(*world, "Row", 3);
    for (std::size_t i = 0; i < 3; ++i) row.Child(i).SetActive(true);
    Bullets& bullets = row.AddComponent<Bullets>();
    world->Step(k_Dt);
    EXPECT_EQ(bullets.CurrentBulletIndex, 2);
    bullets.RemoveBullet();
    EXPECT_EQ(ActiveChildren(row), (std::vector<bool>{true, true, false}));
    // With the call above this makes five removals for three bullets. The last two find nothing to
    // hide, and the index must stay at -1 instead of running down to -3.
    for (int i = 0; i < 4; ++i) bullets.RemoveBullet();
    EXPECT_EQ(ActiveChildren(row), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(bullets.CurrentBulletIndex, -1);
}

// A ball bouncing on the floor touches it several times; only the first contact shakes the camera
// and spawns the extra effect.
TEST_F(ArenaComponentsTest, CollisionEffectShakesOnlyOnce) {
    engine::SceneObject& floor = world->CreateObject("Floor");
    floor.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({20, 1, 20}));
    floor.SetPosition({0, -0.5f, 0});
    int spawned = 0;
    engine::SceneObject& ball = world->CreateObject("Ball");
    ball.SetPosition({0, 1, 0});
    ball.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.25f));
    engine::PhysicsBody& body = ball.AddComponent<engine::PhysicsBody>();
    CollisionEffect& effect = ball.AddComponent<CollisionEffect>();
    // The counter is captured by reference and goes up once for each effect built from the
    // template, so it counts spawns directly.
    effect.ExtraFx = engine::Template("Sparks", [&spawned](engine::SceneObject&) { ++spawned; });

    while (effect.EnableFx) {
        // Bounds the wait: if the ball never triggers the effect, the test fails at 3 simulated
        // seconds instead of looping forever.
        ASSERT_LT(Now(), 3.0f);
        world->Step(k_Dt);
    }
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(gm->MainCamera->IsShaking());
    EXPECT_FALSE(effect.Enabled());
    // Thrown up again, the ball lands a second time without a second effect.
    body.SetVelocity({0, 5, 0});
    Run(2.0f);
    EXPECT_EQ(spawned, 1);
}

// A kinematic body carried into and out of two triggers: the chamber tracks "Bullet" objects and
// the framework trigger the tags it checks (eTags values are named by their number).
TEST_F(ArenaComponentsTest, TriggersTrackWhatEntersAndLeaves) {
    engine::SceneObject& chamber = world->CreateObject("Chamber");
    chamber.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({1, 1, 1})).SetTrigger(true);
    CollisionDetector& detector = chamber.AddComponent<CollisionDetector>();
    CylenderRotator& cylinder = world->CreateObject("Cylinder").AddComponent<CylenderRotator>();
    detector.Cylender = &cylinder;

    engine::SceneObject& zone = world->CreateObject("Zone");
    zone.SetPosition({5, 0, 0});
    zone.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({1, 1, 1})).SetTrigger(true);
    auto& check = zone.AddComponent<ZorvikSDKSlim::TriggerCheckBase>();
    // The tag "0" given to the second carrier matches eTags{0}; "Bullet" matches neither entry.
    check.TagsToCheck = {eTags{3}, eTags{0}};
    int activations = 0;
    int deactivations = 0;
    check.OnIsActive = [&] { ++activations; };
    check.OnIsNotActive = [&] { ++deactivations; };

    // Carriers wait at height 10, outside both triggers, until a test step moves them. Being
    // kinematic, they stay where they are put instead of falling. The tag is set on the collider.
    auto carrier = [&](const char* i_Tag) -> engine::SceneObject& {
        engine::SceneObject& object = world->CreateObject(i_Tag);
        object.SetPosition({0, 10, 0});
        object.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.1f)).SetTag(i_Tag);
        object.AddComponent<engine::PhysicsBody>().SetKinematic(true);
        return object;
    };
    engine::SceneObject& bullet = carrier("Bullet");
    engine::SceneObject& tagged = carrier("0");

    bullet.SetPosition({0, 0, 0});
    tagged.SetPosition({5, 0, 0});
    Run(0.125f);
    EXPECT_EQ(detector.CurrentBullet.Get(), &bullet);
    EXPECT_EQ(cylinder.CurrentBullet.Get(), &bullet);
    EXPECT_TRUE(check.IsActive);
    EXPECT_EQ(check.ObjectsInsideTrigger.size(), 1u);
    EXPECT_EQ(activations, 1);

    // The bullet in the zone is not checked; the checked object in the chamber is not a bullet.
    bullet.SetPosition({5, 0, 0.2f});
    // Both objects swap places before the world runs, so each trigger sees one object leave and an
    // unwanted one enter in the same stretch of time.
    tagged.SetPosition({0, 0, 0});
    Run(0.125f);
    EXPECT_EQ(detector.CurrentBullet.Get(), nullptr);
    // The detector passes the loss on as well: the cylinder's reference must be cleared, not left
    // on the departed bullet.
    EXPECT_EQ(cylinder.CurrentBullet.Get(), nullptr);
    EXPECT_FALSE(check.IsActive);
    EXPECT_TRUE(check.ObjectsInsideTrigger.empty());
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(activations, 1);
}

// The character's animation events reach the relay: reload opens the gun, a ready (or closed) gun
// stops the cylinder and aims, and the duelist points at the head.
TEST_F(ArenaComponentsTest, AnimationEventsDriveGunAndDuelist) {
    BuildArena(2);
    PlayerController& duelist = Duelist(0);
    CylenderRotator& cylinder = *duelist.GunCylender;
    // Starts from the opposite of the expected end state, and the 40 degree turn below does the
    // same for the rotation, so the later checks can't pass by default.
    cylinder.IsStopped = false;
    cylinder.IsOnScreen = true;
    cylinder.Pointer = &world->CreateObject("CylinderPointer");
    cylinder.Object().SetLocalEulerAngles({0, 0, 40});

    auto events = std::make_shared<engine::AnimationController>();
    // The checks fall between events. The runs end at 0.625, 0.875 and 1.125 seconds: after
    // StartReload at 0.5, after GunClosed at 0.75 and after PointedAtHead at 1.0.
    events->AddState("Load", engine::AnimationClip("Load", 1.0f, false)
                                 .AddEvent(0.25f, "GrabGunStart")
                                 .AddEvent(0.5f, "StartReload")
                                 .AddEvent(0.75f, "GunClosed")
                                 .AddEvent(1.0f, "PointedAtHead"));
    events->AddTrigger("AimHead");
    engine::SceneObject& character = world->CreateObject("Character", &duelist.Object());
    engine::AnimationPlayer& body = character.AddComponent<engine::AnimationPlayer>();
    body.SetController(events);
    world->BeginBatch();
    // The relay's references are all filled in before the batch ends.
    TriggeredByAnimation& relay = character.AddComponent<TriggeredByAnimation>();
    relay.PlayerAnimator = &body;
    relay.GunAnimator = cylinder.GunAnimator;
    relay.Cylender = &cylinder;
    relay.Player = &duelist;
    world->EndBatch();

    Run(0.625f);
    EXPECT_TRUE(cylinder.GunAnimator->IsTriggerSet("Open"));
    EXPECT_FALSE(cylinder.IsStopped);
    Run(0.25f);
    EXPECT_TRUE(cylinder.IsStopped);
    EXPECT_EQ(cylinder.Object().LocalRotation(), engine::Quat::Identity());
    EXPECT_FALSE(cylinder.Pointer->ActiveSelf());
    EXPECT_TRUE(body.IsTriggerSet("AimHead"));
    // Still false at 0.875 seconds, which ties the later change to the event at 1.0.
    EXPECT_FALSE(duelist.IsPointingGun);
    Run(0.25f);
    EXPECT_TRUE(duelist.IsPointingGun);
}

// The close-up: the holder comes to the target pose while the camera zooms in, the cylinder spins
// until it is stopped, the camera zooms back out, and a second later the holder is put away.
TEST_F(ArenaComponentsTest, CylinderCloseUp) {
    engine::SceneObject& holder = world->CreateObject("Holder");
    holder.SetLocalPosition({1, 0, 0});
    engine::SceneObject& cylinderObject = world->CreateObject("Cylinder", &holder);
    cylinderObject.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.2f));
    engine::PhysicsBody& spinBody = cylinderObject.AddComponent<engine::PhysicsBody>();
    // Without gravity the body does not fall away from its holder, and its motion comes from the
    // spin.
    spinBody.SetUseGravity(false);
    CylenderRotator& cylinder = cylinderObject.AddComponent<CylenderRotator>();
    cylinder.PhysicsBody = &spinBody;
    cylinder.MainCamera = gm->MainCamera->MainCamera;
    cylinder.MainCamera->SetOrthographicSize(2.75f);
    cylinder.TargetPosition = &world->CreateObject("CloseUp");
    cylinder.TargetPosition->SetPosition({1, 2, 0});
    cylinder.TargetPosition->SetEulerAngles({0, 30, 0});
    cylinder.SpinForce = 10.0f;
    // This step passes with the holder still at its first pose, the one it must return to at the
    // end.
    world->Step(k_Dt);

    cylinder.IsStopped = false;
    cylinder.MoveToTargetPosition();
    Run(0.5f);
    // The holder travels 2 units, from (1, 0, 0) to (1, 2, 0), and must be within 0.011 of the
    // target after half a second.
    EXPECT_LT(engine::Vec3::Distance(holder.Position(), {1, 2, 0}), 0.011f);
    Run(0.5f);
    EXPECT_LT(cylinder.MainCamera->OrthographicSize(), 2.0f);
    EXPECT_GT(spinBody.Spin().Length(), 1.0f);

    cylinder.StopRotation();
    // Checked with no step in between, so the spin has to be cleared by the call itself.
    EXPECT_EQ(spinBody.Spin(), engine::Vec3::Zero());
    Run(0.25f);
    // The size began at 2.75 and was under 2.0 when zoomed in; a quarter second after the stop it
    // must be back to at least 2.25, with the holder still shown.
    EXPECT_GE(cylinder.MainCamera->OrthographicSize(), 2.25f);
    EXPECT_TRUE(holder.ActiveSelf());
    Run(1.0f);
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_EQ(holder.LocalPosition(), (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(holder.LocalRotation(), engine::Quat::Identity());
}

// The references are found from the object tree, the pieces are held kinematic until the
// explosion, and deactivating the prop puts the whole model back.
TEST_F(ArenaComponentsTest, ExplodingObjectThrowsItsPiecesAndResets) {
    engine::SceneObject& prop = world->CreateObject("Crate");
    world->BeginBatch();
    auto& exploding = prop.AddComponent<ZorvikSDKSlim::ExplodingObjectBase>();
    engine::SceneObject& model = world->CreateObject("Model", &prop);
    // The exploded model sits one level deeper, under "Art", so SetRefs has to look beyond the
    // prop's direct children.
    engine::SceneObject& pieces = world->CreateObject("Exploded Model", &world->CreateObject("Art", &prop));
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& piece = world->CreateObject("Piece" + std::to_string(i), &pieces);
        piece.SetLocalPosition({i == 0 ? -0.3f : 0.3f, 0.5f, 0});
        piece.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({0.2f, 0.2f, 0.2f}));
    }
    // Only the first piece brings a body. Two are expected below, so the second piece must be
    // given one.
    pieces.Child(0).AddComponent<engine::PhysicsBody>();
    exploding.SetRefs();
    // Equal ends leave a single possible value, so the force is 5 and the upward part 0 on each
    // run.
    exploding.ExplosionForceRange = {5, 5};
    exploding.ExplosionUpModifierRange = {0, 0};
    exploding.ExplosionRadius = 5;
    world->EndBatch();

    EXPECT_EQ(exploding.Model.Get(), &model);
    EXPECT_EQ(exploding.ExplodedModel.Get(), &pieces);
    // Stops the test here on a wrong count, because the pieces are indexed as 0 and 1 further
    // down.
    ASSERT_EQ(exploding.Pieces().size(), 2u);
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_FALSE(pieces.ActiveSelf());
    for (const auto& piece : exploding.Pieces()) EXPECT_TRUE(piece->IsKinematic());

    // The centre lies midway between the pieces at x = -0.3 and x = 0.3 and at their height, so
    // they must fly apart along x, the first to the left and the second to the right.
    exploding.Explode({0, 0.5f, 0});
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(pieces.ActiveSelf());
    world->Step(k_Dt);
    EXPECT_LT(exploding.Pieces()[0]->Velocity().x, -0.5f);
    EXPECT_GT(exploding.Pieces()[1]->Velocity().x, 0.5f);

    prop.SetActive(false);
    // The model's own flag is on again although its parent is now inactive.
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_FALSE(pieces.ActiveSelf());
}

// Expected counts are running totals. Shift alone does nothing, Shift with R raises the level
// count to 1, and R alone raises the game count to 1 while the level count stays.
TEST_F(ArenaComponentsTest, DebugKeysResetLevelOrGame) {
    int levelResets = 0;
    int gameResets = 0;
    const auto levelToken = GameManager::OnLevelReset.Subscribe([&] { ++levelResets; });
    const auto gameToken = GameManager::OnGameReset.Subscribe([&] { ++gameResets; });
    InputManager& input = *InputManager::Instance();
    struct KeyCase {
        bool shift;
        bool r;
        int levelResets;
        int gameResets;
    };
    for (const KeyCase& c : {KeyCase{false, false, 0, 0}, KeyCase{true, false, 0, 0}, KeyCase{true, true, 1, 0},
                             KeyCase{false, true, 1, 1}}) {
        input.HandleDebugKeys(c.shift, c.r);
        // EXPECT lets the test go on after a mismatch; a failing ASSERT would return at once and
        // skip the Unsubscribe calls below.
        EXPECT_EQ(levelResets, c.levelResets);
        EXPECT_EQ(gameResets, c.gameResets);
    }
    // The events belong to the class and outlast this test, while the handlers refer to its local
    // counters, so they must be removed before the counters go out of scope.
    GameManager::OnLevelReset.Unsubscribe(levelToken);
    GameManager::OnGameReset.Unsubscribe(gameToken);
}

} // namespace
} // namespace duel_test
