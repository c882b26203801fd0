/*
 * Builds the world the duel tests run in entirely from code: objects, animation controllers and
 * templates are put together here instead of being loaded. SetUp creates the configuration, then
 * the world, then the storage facade, match flow, shared barrel, screen controller and camera, and
 * steps one frame so the match flow has started. BuildArena adds duelists on top of that, while
 * HoldAndRelease and Run move time on in fixed frames of k_Dt. The raw pointers kept in the
 * fixture refer to objects owned by the world or by GameConfig, so they must not be used after
 * TearDown.
 */
#include "DuelFixture.h"

#include <cmath>
#include <string>

#include "duel/BulletScript.h"
#include "duel/CameraBehaviour.h"
#include "duel/OrthographicCamera.h"
#include "duel/PowerBarPointer.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/log/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "ui/UiFlagImage.h"

namespace duel_test {

std::shared_ptr<const engine::AnimationController> BodyController() {
    auto c = std::make_shared<engine::AnimationController>();
    c->AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    for (const char* trigger : {"GrabGun", "AimHead", "Shoot", "Reset"}) c->AddTrigger(trigger);
    c->AddBool("Move");
    return c;
}

std::shared_ptr<const engine::AnimationController> GunController() {
    auto c = std::make_shared<engine::AnimationController>();
    c->AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    c->AddTrigger("Close");
    c->AddTrigger("Open");
    return c;
}

// Chambers are created in index order directly under the wheel, because the tests look a chamber's
// object up by child index: child 2 has to be chamber 2. Chambers and pointer start inactive,
// which matches an empty barrel that has not been spun yet.
CylenderRotator2D& AddBarell(engine::World& i_World, engine::SceneObject* i_Parent, const char* i_Name) {
    engine::SceneObject& root = i_World.CreateObject(i_Name, i_Parent);
    CylenderRotator2D& barell = root.AddComponent<CylenderRotator2D>();
    engine::SceneObject& wheel = i_World.CreateObject("Barell", &root);
    barell.Barell = &wheel.AddComponent<engine::UiRect>();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i)
        i_World.CreateObject("Chamber" + std::to_string(i), &wheel).SetActive(false);
    engine::SceneObject& pointer = i_World.CreateObject("Pointer", &root);
    barell.Pointer = &pointer.AddComponent<engine::UiRect>();
    pointer.SetActive(false);
    barell.BarellSelectSpot = &i_World.CreateObject("SelectSpot", &root);
    return barell;
}

// Adds to what is already loaded and empties nothing, so a caller that needs exactly these
// chambers has to start from an empty barrel.
void LoadChambers(CylenderRotator2D& i_Barell, std::initializer_list<int> i_Chambers) {
    for (int chamber : i_Chambers) i_Barell.SetChamberLoaded(chamber, true);
}

void DuelFixture::SetUp() {
    // The services' start-up lines are not what these tests look at.
    m_LogWasEnabled = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);
    // A fixed seed gives every test the same sequence of random draws, so the statistical checks
    // on hit rates do not change from run to run.
    engine::Random::Seed(7);
    auto asset = std::make_unique<GameConfig>();
    asset->Input.SwipeThreshold = 0.1f;
    asset->Input.MaxWinStreak = {3, 6};
    asset->Player.BotNickname = {"Ace", "Bolt", "Cobra"};
    asset->Player.Countries = {{"Avalon", {}, "North"}, {"Borea", {}, "South"}};
    asset->Player.Countries[1].Flag.Stripes = {engine::Color::Black(), engine::Color::White()};
    asset->Levels.Levels = {"ArenaStart"};
    // The raw pointer is taken before the move, because asset is empty afterwards. Tests change
    // settings through it while GameConfig owns the object.
    config = asset.get();
    GameConfig::SetInstance(std::move(asset));

    // The world is made current and given its store before any component exists, so components
    // created below can already reach both. The in-memory store starts empty, so no saved money or
    // level passes from one test to the next.
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->SetStore(engine::KeyValueStore::InMemory());

    // Fields are assigned while the batch is open, so the match flow, screen controller and power
    // bar are fully wired by the time EndBatch is reached.
    world->BeginBatch();
    storage = &world->CreateObject("Storage").AddComponent<StorageManager>();
    gm = &world->CreateObject("GameManager").AddComponent<GameManager>();
    gm->LevelTemplates = {engine::Template("ArenaStart", [](engine::SceneObject&) {})};
    sharedBarell = &AddBarell(*world, nullptr, "SharedBarell");
    gm->Barell = sharedBarell;

    engine::SceneObject& uiRoot = world->CreateObject("Ui");
    ui = &uiRoot.AddComponent<UiManager>();
    ui->RollPowerBar = &world->CreateObject("PowerBar", &uiRoot).AddComponent<engine::UiImage>();
    engine::SceneObject& needle = world->CreateObject("Needle", &uiRoot);
    PowerBarPointer& pointer = needle.AddComponent<PowerBarPointer>();
    pointer.Min = &world->CreateObject("Min", &uiRoot);
    pointer.Max = &world->CreateObject("Max", &uiRoot);
    // Min stays where it was created and Max is moved to x = 100, which gives the needle two
    // distinct ends to travel between.
    pointer.Max->SetPosition({100.0f, 0.0f, 0.0f});
    ui->Pointer = &pointer;
    ui->TapToShoot = &world->CreateObject("TapToShoot", &uiRoot);
    ui->GetReady = &world->CreateObject("GetReady", &uiRoot);

    engine::SceneObject& rig = world->CreateObject("CameraRig");
    world->CreateObject("Camera", &rig).AddComponent<OrthographicCamera>();
    rig.AddComponent<CameraBehaviour>();
    world->EndBatch();

    // The match flow's start builds the start-scene arena and shows the start screen.
    world->Step(k_Dt);
}

void DuelFixture::TearDown() {
    // The world goes first, so components are destroyed while the configuration they may read
    // still exists. Logging is restored last and to its earlier setting, not simply switched on.
    world.reset();
    GameConfig::SetInstance(nullptr);
    engine::Log::SetEnabled(m_LogWasEnabled);
}

// The player list is filled with empty entries before any duelist is created, since duelists
// register into existing slots by sibling index. That is why the bodies are created in order
// directly under the arena. i_Duelists must not be negative, as the cast to size_t would turn it
// into a huge size. An arena built earlier is not removed; only the fixture's pointers to its
// duelists are dropped.
engine::SceneObject& DuelFixture::BuildArena(int i_Duelists) {
    gm->NumberOfPlayers = i_Duelists;
    gm->PlayerList.assign(static_cast<std::size_t>(i_Duelists), {});
    duelists.clear();

    world->BeginBatch();
    engine::SceneObject& arena = world->CreateObject("Arena");
    for (int i = 0; i < i_Duelists; ++i) {
        engine::World& w = *world;
        engine::SceneObject& body = w.CreateObject("Duelist" + std::to_string(i), &arena);
        // Spreads the duelists evenly on a circle of radius 3. With two, the angles are 0 and pi,
        // so the human stands at z = 3 and the bot opposite at about z = -3; with four they are a
        // quarter turn apart.
        const float angle = 2.0f * engine::k_Pi * static_cast<float>(i) / static_cast<float>(i_Duelists);
        body.SetPosition({3.0f * std::sin(angle), 0.0f, 3.0f * std::cos(angle)});

        engine::AnimationPlayer& animator = body.AddComponent<engine::AnimationPlayer>();
        animator.SetController(BodyController());
        PlayerController& duelist = body.AddComponent<PlayerController>();
        duelist.IsAi = i > 0;
        duelist.PlayerAnimator = &animator;

        engine::SceneObject& gun = w.CreateObject("Gun", &body);
        engine::AnimationPlayer& gunAnimator = gun.AddComponent<engine::AnimationPlayer>();
        gunAnimator.SetController(GunController());
        CylenderRotator& cylinder = w.CreateObject("Cylinder", &w.CreateObject("Holder", &gun)).AddComponent<CylenderRotator>();
        cylinder.GunAnimator = &gunAnimator;
        duelist.GunCylender = &cylinder;
        // Only bots get a barrel of their own here; the human plays with the shared barrel that
        // SetUp gave to the match flow.
        if (duelist.IsAi) duelist.UICylender = &AddBarell(w, &body, "BotBarell");

        engine::SceneObject& head = w.CreateObject("Head", &body);
        head.SetLocalPosition({0.0f, 1.6f, 0.0f});
        head.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.25f));
        engine::PhysicsBody& headBody = head.AddComponent<engine::PhysicsBody>();
        RagdollController& ragdoll = body.AddComponent<RagdollController>();
        ragdoll.BodyParts = {&headBody};
        ragdoll.CharacterAnimator = &animator;
        duelist.Ragdoll = &ragdoll;

        engine::SceneObject& muzzle = w.CreateObject("Muzzle", &body);
        // At head height but 0.5 in front, so a bullet starts outside the shooter's own head,
        // whose sphere has a radius of 0.25.
        muzzle.SetLocalPosition({0.0f, 1.6f, 0.5f});
        duelist.BulletSpawnPoint = &muzzle;
        // The template runs at each shot, not here, and its lambdas keep the fixture's address to
        // count impacts.
        duelist.BulletTemplate = engine::Template("Bullet", [this](engine::SceneObject& i_Root) {
            engine::PhysicsBody& physics = i_Root.AddComponent<engine::PhysicsBody>();
            BulletScript& bullet = i_Root.AddComponent<BulletScript>();
            bullet.PhysicsBody = &physics;
            bullet.CollisionFx = engine::Template("Impact", [this](engine::SceneObject&) { ++impacts; });
        });
        engine::SceneObject& muzzleFx = w.CreateObject("BulletFx", &body);
        muzzleFx.SetActive(false);
        duelist.BulletFx = &muzzleFx;
        duelist.BloodFx = &w.CreateObject("Blood", &body).AddComponent<engine::ParticleBurst>();

        engine::SceneObject& panel = w.CreateObject("Panel", &body);
        duelist.PlayerPanel = &panel;
        duelist.NameText = &w.CreateObject("Name", &panel).AddComponent<engine::UiLabel>();
        duelist.FlagImage = &w.CreateObject("Flag", &panel).AddComponent<UiFlagImage>();
        duelist.PointingArrow = &w.CreateObject("Arrow", &body);

        engine::SceneObject& droneObject = w.CreateObject("Drone", &body);
        Drone& drone = droneObject.AddComponent<Drone>();
        drone.DroneMesh = &w.CreateObject("Mesh", &droneObject);
        drone.SpawnPoint = &w.CreateObject("Spawn", &droneObject);
        drone.SpawnPoint->SetLocalPosition({0.0f, 1.6f, 1.0f});
        drone.Bullet = &w.CreateObject("CounterShot", &droneObject);
        drone.Bullet->SetActive(false);
        // Deactivated after its children are in place, so the drone is complete but stays out of
        // the duel until something activates it.
        droneObject.SetActive(false);
        duelist.Drone = &drone;

        duelists.push_back(&duelist);
    }
    world->EndBatch();
    return arena;
}

// Takes one frame more than i_Seconds, because the release is given a step of its own to be
// processed: holding for 0.5 s runs 32 + 1 = 33 frames.
void DuelFixture::HoldAndRelease(float i_Seconds) {
    ui->SetPointerDown(true);
    Run(i_Seconds);
    ui->SetPointerUp(true);
    world->Step(k_Dt);
}

// Time is rounded to the nearest whole frame: 0.25 s is 16 frames, and 0.9 s is 57.6, so 58. Less
// than half a frame, or a negative time, runs nothing.
void DuelFixture::Run(float i_Seconds) {
    const long frames = std::lround(i_Seconds / k_Dt);
    for (long i = 0; i < frames; ++i) world->Step(k_Dt);
}

} // namespace duel_test
