#include "content/ArenaBuilder.h"

#include <cmath>
#include <string>

#include "duel/BulletScript.h"
#include "duel/CollisionEffect.h"
#include "duel/CylenderRotator.h"
#include "duel/CylenderRotator2D.h"
#include "duel/Drone.h"
#include "duel/LookAtCamera.h"
#include "duel/PlayerController.h"
#include "duel/RagdollController.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ShapeColor.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "ui/UiFlagImage.h"

namespace {
constexpr float k_TableRadius = 3.0f;
constexpr const char* k_ArenaNames[ArenaBuilder::k_ArenaCount] = {"ArenaStart", "Arena1v1", "Arena1v2", "Arena1v3"};

engine::SceneObject& Child(engine::SceneObject& i_Parent, const std::string& i_Name, engine::Vec3 i_Local = {}) {
    engine::SceneObject& child = i_Parent.GetWorld().CreateObject(i_Name, &i_Parent);
    child.SetLocalPosition(i_Local);
    return child;
}

engine::PhysicsBody& BodyPart(engine::SceneObject& i_Parent, const char* i_Name, engine::Vec3 i_Local,
                             engine::ShapeDesc i_Shape, float i_Mass, engine::Color i_Colour) {
    engine::SceneObject& part = Child(i_Parent, i_Name, i_Local);
    part.AddComponent<engine::ColliderShape>(i_Shape);
    part.AddComponent<engine::ShapeColor>().Color = i_Colour;
    return part.AddComponent<engine::PhysicsBody>(i_Mass);
}

engine::ParticleBurst& Burst(engine::SceneObject& i_Parent, const char* i_Name, engine::Color i_Colour, int i_Count) {
    engine::ParticleBurst& burst = Child(i_Parent, i_Name).AddComponent<engine::ParticleBurst>();
    burst.Count = i_Count;
    burst.StartColor = i_Colour;
    burst.EndColor = engine::Color(i_Colour.r, i_Colour.g, i_Colour.b, 0.0f);
    return burst;
}
} // namespace

std::shared_ptr<const engine::AnimationController> ArenaBuilder::BodyController() {
    auto c = std::make_shared<engine::AnimationController>();
    engine::AnimationClip idle("Idle", 1.0f, true);
    engine::AnimationClip grab("GrabGun", 0.4f, false);
    engine::AnimationClip aim("AimHead", 0.5f, false);
    aim.AddEvent(0.45f, "PointedAtHead");
    engine::AnimationClip shoot("Shoot", 0.3f, false);
    engine::AnimationClip walk("Walk", 0.8f, true);
    c->AddState("Idle", idle);
    c->AddState("GrabGun", grab);
    c->AddState("AimHead", aim);
    c->AddState("Shoot", shoot);
    c->AddState("Walk", walk);
    for (const char* trigger : {"GrabGun", "AimHead", "Shoot", "Reset"}) c->AddTrigger(trigger);
    c->AddBool("Move");
    c->AddTransition({.From = "*", .To = "GrabGun", .Parameter = "GrabGun"});
    c->AddTransition({.From = "*", .To = "AimHead", .Parameter = "AimHead"});
    c->AddTransition({.From = "*", .To = "Shoot", .Parameter = "Shoot"});
    c->AddTransition({.From = "*", .To = "Idle", .Parameter = "Reset"});
    c->AddTransition({.From = "*", .To = "Walk", .Parameter = "Move", .BoolValue = true});
    c->AddTransition({.From = "Walk", .To = "AimHead", .Parameter = "Move", .BoolValue = false});
    return c;
}

std::shared_ptr<const engine::AnimationController> ArenaBuilder::GunController() {
    auto c = std::make_shared<engine::AnimationController>();
    engine::AnimationClip idle("Idle", 1.0f, true);
    engine::AnimationClip open("Open", 0.3f, false);
    open.AddEvent(0.25f, "GunReady");
    engine::AnimationClip close("Close", 0.3f, false);
    close.AddEvent(0.25f, "GunClosed");
    c->AddState("Idle", idle);
    c->AddState("Open", open);
    c->AddState("Close", close);
    c->AddTrigger("Open");
    c->AddTrigger("Close");
    c->AddTransition({.From = "*", .To = "Open", .Parameter = "Open"});
    c->AddTransition({.From = "*", .To = "Close", .Parameter = "Close"});
    return c;
}

CylenderRotator2D& ArenaBuilder::AddBarell(engine::SceneObject& i_Parent, const char* i_Name) {
    engine::SceneObject& root = Child(i_Parent, i_Name);
    root.AddComponent<engine::UiRect>();
    CylenderRotator2D& barell = root.AddComponent<CylenderRotator2D>();
    engine::SceneObject& wheel = Child(root, "Barell");
    barell.Barell = &wheel.AddComponent<engine::UiRect>();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i) Child(wheel, "Chamber" + std::to_string(i)).SetActive(false);
    engine::SceneObject& pointer = Child(root, "Pointer");
    barell.Pointer = &pointer.AddComponent<engine::UiRect>();
    pointer.SetActive(false);
    barell.BarellSelectSpot = &Child(root, "SelectSpot");
    return barell;
}

void ArenaBuilder::BuildDuelist(engine::SceneObject& i_Arena, int i_Index, int i_Duelists) {
    const std::string name = i_Index == 0 ? "Player" : "Bot" + std::to_string(i_Index);
    engine::SceneObject& body = Child(i_Arena, name);
    // Around the table, the human nearest the camera, everyone facing the centre.
    const float angle = 2.0f * engine::k_Pi * static_cast<float>(i_Index) / static_cast<float>(i_Duelists);
    body.SetPosition({k_TableRadius * std::sin(angle), 0.0f, -k_TableRadius * std::cos(angle)});
    body.LookAt({0.0f, 0.0f, 0.0f});

    engine::AnimationPlayer& animator = body.AddComponent<engine::AnimationPlayer>();
    animator.SetController(BodyController());
    PlayerController& duelist = body.AddComponent<PlayerController>();
    duelist.IsAi = i_Index > 0;
    duelist.PlayerAnimator = &animator;

    // Ragdoll: a pelvis, a chest and a head joined at the neck and waist; kinematic until hit.
    // The human wears blue, the bots red, so the table reads at a glance.
    const engine::Color outfit = i_Index == 0 ? engine::Color(0.22f, 0.45f, 0.85f) : engine::Color(0.80f, 0.25f, 0.20f);
    const engine::Color skin(0.93f, 0.76f, 0.60f);
    engine::PhysicsBody& pelvis =
        BodyPart(body, "Pelvis", {0.0f, 0.9f, 0.0f}, engine::ShapeDesc::Box({0.4f, 0.3f, 0.25f}), 8.0f,
                 engine::Color(outfit.r * 0.7f, outfit.g * 0.7f, outfit.b * 0.7f));
    engine::PhysicsBody& chest =
        BodyPart(body, "Chest", {0.0f, 1.3f, 0.0f}, engine::ShapeDesc::Box({0.45f, 0.5f, 0.25f}), 10.0f, outfit);
    engine::PhysicsBody& head =
        BodyPart(body, "Head", {0.0f, 1.75f, 0.0f}, engine::ShapeDesc::Sphere(0.18f), 4.0f, skin);
    chest.Object().AddComponent<engine::BallJoint>(&pelvis, engine::Vec3{0.0f, -0.25f, 0.0f});
    head.Object().AddComponent<engine::BallJoint>(&chest, engine::Vec3{0.0f, -0.18f, 0.0f});
    RagdollController& ragdoll = body.AddComponent<RagdollController>();
    ragdoll.BodyParts = {&pelvis, &chest, &head};
    ragdoll.HeadIndex = 2;
    ragdoll.CharacterAnimator = &animator;
    duelist.Ragdoll = &ragdoll;

    // The revolver with its 3D cylinder.
    engine::SceneObject& gun = Child(body, "Gun", {0.3f, 1.3f, 0.4f});
    engine::AnimationPlayer& gunAnimator = gun.AddComponent<engine::AnimationPlayer>();
    gunAnimator.SetController(GunController());
    CylenderRotator& cylinder = Child(Child(gun, "Holder"), "Cylinder").AddComponent<CylenderRotator>();
    cylinder.GunAnimator = &gunAnimator;
    duelist.GunCylender = &cylinder;
    if (duelist.IsAi) duelist.UICylender = &AddBarell(body, "BotBarell");

    engine::SceneObject& muzzle = Child(gun, "Muzzle", {0.0f, 0.05f, 0.3f});
    duelist.BulletSpawnPoint = &muzzle;
    duelist.BulletTemplate = engine::Template("Bullet", [](engine::SceneObject& i_Root) {
        i_Root.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.05f)).SetTag("Bullet");
        engine::PhysicsBody& physics = i_Root.AddComponent<engine::PhysicsBody>(0.05f);
        BulletScript& bullet = i_Root.AddComponent<BulletScript>();
        bullet.PhysicsBody = &physics;
        bullet.CollisionFx = engine::Template("Impact", [](engine::SceneObject& i_Fx) {
            engine::ParticleBurst& sparks = i_Fx.AddComponent<engine::ParticleBurst>();
            sparks.Count = 12;
            sparks.StartColor = engine::Color(1.0f, 0.8f, 0.3f);
            sparks.WhenDone = engine::ParticleBurst::DoneAction::Destroy;
            sparks.PlayOnEnable = true;
            i_Fx.AddComponent<CollisionEffect>();
        });
    });
    engine::SceneObject& muzzleFx = Child(muzzle, "BulletFx");
    Burst(muzzleFx, "Flash", engine::Color(1.0f, 0.9f, 0.5f), 8).PlayOnEnable = true;
    muzzleFx.SetActive(false);
    duelist.BulletFx = &muzzleFx;
    duelist.BloodFx = &Burst(head.Object(), "Blood", engine::Color(0.7f, 0.0f, 0.0f), 24);

    // The name and flag panel over the head, turned to the camera.
    engine::SceneObject& panel = Child(body, "PlayerPanel", {0.0f, 2.3f, 0.0f});
    LookAtCamera& facing = panel.AddComponent<LookAtCamera>();
    duelist.PlayerPanel = &panel;
    duelist.NameText = &Child(panel, "Name").AddComponent<engine::UiLabel>();
    duelist.FlagImage = &Child(panel, "Flag", {0.0f, 0.3f, 0.0f}).AddComponent<UiFlagImage>();
    facing.PlayerName = duelist.NameText;
    facing.CountryFlag = duelist.FlagImage;
    facing.IsPlayer = i_Index == 0;
    duelist.PointingArrow = &Child(body, "PointingArrow", {0.0f, 2.7f, 0.0f});

    // The shield drone waits beside the duelist until a shield is taken.
    engine::SceneObject& droneObject = Child(body, "Drone", {0.0f, 1.9f, 0.6f});
    Drone& drone = droneObject.AddComponent<Drone>();
    drone.DroneMesh = &Child(droneObject, "DroneMesh");
    drone.SpawnPoint = &Child(droneObject, "SpawnPoint", {0.0f, 0.0f, 0.3f});
    drone.Bullet = &Child(droneObject, "CounterShot");
    drone.Bullet->SetActive(false);
    droneObject.SetActive(false);
    duelist.Drone = &drone;
}

void ArenaBuilder::BuildArena(engine::SceneObject& i_Root, int i_Duelists) {
    // Duelists first: each takes the list place of its sibling index.
    for (int i = 0; i < i_Duelists; ++i) BuildDuelist(i_Root, i, i_Duelists);
    engine::SceneObject& table = Child(i_Root, "Table", {0.0f, 0.75f, 0.0f});
    table.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({2.4f, 0.1f, 2.4f}));
    table.AddComponent<engine::ShapeColor>().Color = engine::Color(0.45f, 0.28f, 0.15f);
    engine::SceneObject& floor = Child(i_Root, "Floor", {0.0f, -0.05f, 0.0f});
    floor.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({20.0f, 0.1f, 20.0f}));
    floor.AddComponent<engine::ShapeColor>().Color = engine::Color(0.16f, 0.20f, 0.16f);
    Child(i_Root, "MoneyStackPlace", {0.0f, 0.85f, 0.0f});
}

std::vector<engine::Template> ArenaBuilder::MakeTemplates() {
    std::vector<engine::Template> templates;
    for (int arena = 0; arena < k_ArenaCount; ++arena) {
        const int duelists = DuelistsIn(arena);
        templates.emplace_back(k_ArenaNames[arena], [duelists](engine::SceneObject& i_Root) { BuildArena(i_Root, duelists); });
    }
    return templates;
}
