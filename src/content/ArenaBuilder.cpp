#include "content/ArenaBuilder.h"

#include "content/ItemLooks.h"
#include "content/MoneyPileBuilder.h"
#include "content/SoundBindings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "duel/RandomizePhysic.h"
#include "duel/TriggeredByAnimation.h"
#include "duel/BulletScript.h"
#include "duel/CollisionEffect.h"
#include "duel/CylenderRotator.h"
#include "duel/CylenderRotator2D.h"
#include "duel/Drone.h"
#include "duel/LookAtCamera.h"
#include "duel/PlayerController.h"
#include "duel/RagdollController.h"
#include "game/ConfigError.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Utf8Text.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/mesh/DeformableMesh.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ShapeColor.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/GameConfig.h"
#include "meta/Outfit.h"
#include "meta/SelectRandomSkin.h"
#include "meta/Weapon.h"
#include "ui/UiFlagImage.h"

namespace {
// Duelists stand on this circle around the table's centre, which is the arena's origin.
constexpr float k_TableRadius = 1.75f;
constexpr float k_TableSize = 2.6f;
// The whole arena is built at this scale, so the table, up to four duelists and their panels fit
// the camera's orthographic view between the duel screens' top bars and bottom controls.
constexpr float k_ArenaScale = 0.6f;
// Seconds an impact lasts at least: the slug dropped where two shots meet lands well within it.
constexpr float k_ImpactLifetime = 0.6f;
// The room is drawn under everything else: the back wall, then the floor, then the rug on it.
constexpr int k_WallLayer = engine::MeshShape::k_BackdropLayer - 2;
constexpr int k_FloorLayer = engine::MeshShape::k_BackdropLayer - 1;
constexpr int k_RugLayer = engine::MeshShape::k_BackdropLayer;
const engine::Color k_GunMetal(0.13f, 0.13f, 0.15f);
// Name plates and flags over the duelists, in reference pixels of the screens.
constexpr int k_PanelFontSize = 34;
constexpr engine::Vec2 k_PanelFlagSize{64.0f, 42.0f};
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

// A drawn-only shape on a child of its own.
engine::SceneObject& Mesh(engine::SceneObject& i_Parent, const char* i_Name, engine::Vec3 i_Local,
                          engine::ShapeDesc i_Shape, engine::Color i_Colour, int i_Layer = 0) {
    engine::SceneObject& part = Child(i_Parent, i_Name, i_Local);
    part.AddComponent<engine::MeshShape>(i_Shape, i_Colour).Layer = i_Layer;
    return part;
}

// A short-lived spray of i_Size particles, i_Speed units a second along the object's i_Direction.
engine::ParticleBurst& Burst(engine::SceneObject& i_Parent, const char* i_Name, engine::Color i_Colour, int i_Count,
                             float i_Size, float i_Speed, engine::Vec3 i_Direction) {
    engine::ParticleBurst& burst = Child(i_Parent, i_Name).AddComponent<engine::ParticleBurst>();
    burst.Count = i_Count;
    burst.StartColor = i_Colour;
    burst.EndColor = engine::Color(i_Colour.r, i_Colour.g, i_Colour.b, 0.0f);
    burst.StartSize = i_Size;
    burst.EndSize = i_Size * 0.4f;
    burst.MinSpeed = i_Speed * 0.5f;
    burst.MaxSpeed = i_Speed;
    burst.MinLifetime = 0.2f;
    burst.MaxLifetime = 0.45f;
    burst.Direction = i_Direction;
    return burst;
}

// The revolver as a few boxes around the gun object's origin, the barrel along its forward axis.
void AddRevolver(engine::SceneObject& i_Gun, engine::Color i_Metal = k_GunMetal,
                 engine::Color i_Cylinder = engine::Color(0.22f, 0.22f, 0.25f),
                 engine::Color i_Grip = engine::Color(0.30f, 0.17f, 0.08f)) {
    Mesh(i_Gun, "BarrelMesh", {0.0f, 0.03f, 0.16f}, engine::ShapeDesc::Box({0.045f, 0.045f, 0.26f}), i_Metal);
    Mesh(i_Gun, "CylinderMesh", {0.0f, 0.02f, 0.0f}, engine::ShapeDesc::Box({0.09f, 0.09f, 0.1f}), i_Cylinder);
    Mesh(i_Gun, "GripMesh", {0.0f, -0.07f, -0.06f}, engine::ShapeDesc::Box({0.05f, 0.15f, 0.07f}), i_Grip);
}

// The number of weapons and of outfits in the catalogue.
std::size_t WeaponCount() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Levels.Guns.size() + config->Levels.SpecialGuns.size() : 0;
}
std::size_t OutfitCount() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Levels.Skins.size() : 0;
}

// One revolver model per weapon index on the human's gun, the selected one shown.
void AddWeaponModels(engine::SceneObject& i_Gun, Weapon& o_Weapon) {
    const std::size_t count = WeaponCount();
    if (count == 0) {
        AddRevolver(i_Gun);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ItemLooks::GunLook look = ItemLooks::ForGun(static_cast<int>(i));
        engine::SceneObject& model = Child(i_Gun, "GunModel" + std::to_string(i));
        AddRevolver(model, look.Metal, look.Trim, look.Grip);
        model.SetActive(i == 0);
        o_Weapon.WeaponList.emplace_back(&model);
    }
}

// An outfit's coat over the chest: a plate on each side, each just outside the chest, so the plates
// that face the camera lie nearer than the chest and are drawn over it from any side.
void AddCoat(engine::SceneObject& i_Parent, const ItemLooks::OutfitLook& i_Look) {
    constexpr float k_Plate = 0.03f;
    Mesh(i_Parent, "CoatFront", {0.0f, -0.02f, 0.14f}, engine::ShapeDesc::Box({0.5f, 0.54f, k_Plate}), i_Look.Coat);
    Mesh(i_Parent, "CoatBack", {0.0f, -0.02f, -0.14f}, engine::ShapeDesc::Box({0.5f, 0.54f, k_Plate}), i_Look.Coat);
    Mesh(i_Parent, "CoatLeft", {-0.245f, -0.02f, 0.0f}, engine::ShapeDesc::Box({k_Plate, 0.54f, 0.3f}), i_Look.Coat);
    Mesh(i_Parent, "CoatRight", {0.245f, -0.02f, 0.0f}, engine::ShapeDesc::Box({k_Plate, 0.54f, 0.3f}), i_Look.Coat);
    Mesh(i_Parent, "Shoulders", {0.0f, 0.265f, 0.0f}, engine::ShapeDesc::Box({0.5f, k_Plate, 0.3f}), i_Look.Coat);
    Mesh(i_Parent, "Lapels", {0.0f, 0.1f, 0.16f}, engine::ShapeDesc::Box({0.14f, 0.3f, 0.02f}), i_Look.Trim);
    Mesh(i_Parent, "Belt", {0.0f, -0.2f, -0.16f}, engine::ShapeDesc::Box({0.3f, 0.06f, 0.02f}), i_Look.Trim);
}
void AddHat(engine::SceneObject& i_Parent, engine::Vec3 i_At, const ItemLooks::OutfitLook& i_Look) {
    Mesh(i_Parent, "Brim", i_At, engine::ShapeDesc::Box({0.5f, 0.03f, 0.5f}), i_Look.Hat);
    Mesh(i_Parent, "Crown", i_At + engine::Vec3{0.0f, 0.09f, 0.0f}, engine::ShapeDesc::Box({0.28f, 0.16f, 0.28f}),
         i_Look.Hat);
    Mesh(i_Parent, "Band", i_At + engine::Vec3{0.0f, 0.03f, 0.0f}, engine::ShapeDesc::Box({0.29f, 0.04f, 0.29f}),
         i_Look.Trim);
}

// The shield drone's body: a flat hull with two crossed rotor arms and a light. It is painted
// light, so it stands out from the dark felt, rug and floor it flies over.
void AddDroneBody(engine::SceneObject& i_Mesh) {
    Mesh(i_Mesh, "Hull", {}, engine::ShapeDesc::Box({0.26f, 0.08f, 0.26f}), engine::Color(0.90f, 0.92f, 0.96f));
    Mesh(i_Mesh, "RotorArmX", {0.0f, 0.05f, 0.0f}, engine::ShapeDesc::Box({0.6f, 0.02f, 0.05f}),
         engine::Color(0.62f, 0.66f, 0.72f));
    Mesh(i_Mesh, "RotorArmZ", {0.0f, 0.05f, 0.0f}, engine::ShapeDesc::Box({0.05f, 0.02f, 0.6f}),
         engine::Color(0.62f, 0.66f, 0.72f));
    Mesh(i_Mesh, "Light", {0.0f, -0.05f, 0.0f}, engine::ShapeDesc::Sphere(0.05f), engine::Color(0.3f, 0.8f, 1.0f));
}

// A bright slug with a fading streak behind it, so a bullet in slow motion reads as flying.
void AddBulletLook(engine::SceneObject& i_Bullet, engine::Color i_Colour) {
    Mesh(i_Bullet, "Slug", {}, engine::ShapeDesc::Capsule(0.03f, 0.14f, engine::ShapeAxis::Z), i_Colour);
    Mesh(i_Bullet, "Streak", {0.0f, 0.0f, -0.3f}, engine::ShapeDesc::Capsule(0.018f, 0.5f, engine::ShapeAxis::Z),
         engine::Color(i_Colour.r, i_Colour.g, i_Colour.b, 0.45f));
}

// The room around the table: a floor with a rug, and a panelled back wall with a window.
void BuildRoom(engine::SceneObject& i_Arena) {
    constexpr float k_WallZ = 5.0f;
    constexpr float k_FloorFront = -10.0f;
    // The floor ends at the wall, so none of it is drawn over the wall.
    Mesh(i_Arena, "FloorMesh", {0.0f, -0.05f, (k_WallZ + k_FloorFront) * 0.5f},
         engine::ShapeDesc::Box({24.0f, 0.1f, k_WallZ - k_FloorFront}), engine::Color(0.42f, 0.29f, 0.19f), k_FloorLayer);
    Mesh(i_Arena, "Rug", {0.0f, 0.005f, 0.0f}, engine::ShapeDesc::Box({5.2f, 0.01f, 5.2f}),
         engine::Color(0.45f, 0.12f, 0.12f), k_RugLayer);
    Mesh(i_Arena, "RugInner", {0.0f, 0.012f, 0.0f}, engine::ShapeDesc::Box({4.4f, 0.01f, 4.4f}),
         engine::Color(0.58f, 0.20f, 0.16f), k_RugLayer);
    Mesh(i_Arena, "BackWall", {0.0f, 4.0f, k_WallZ + 0.1f}, engine::ShapeDesc::Box({24.0f, 8.0f, 0.2f}),
         engine::Color(0.55f, 0.50f, 0.40f), k_WallLayer);
    Mesh(i_Arena, "Wainscot", {0.0f, 0.6f, k_WallZ - 0.02f}, engine::ShapeDesc::Box({24.0f, 1.2f, 0.04f}),
         engine::Color(0.32f, 0.20f, 0.12f), k_WallLayer);
    Mesh(i_Arena, "WindowFrame", {0.0f, 2.6f, k_WallZ - 0.02f}, engine::ShapeDesc::Box({2.2f, 1.5f, 0.04f}),
         engine::Color(0.30f, 0.19f, 0.11f), k_WallLayer);
    Mesh(i_Arena, "WindowPane", {0.0f, 2.6f, k_WallZ - 0.05f}, engine::ShapeDesc::Box({1.9f, 1.2f, 0.02f}),
         engine::Color(0.55f, 0.72f, 0.85f), k_WallLayer);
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
    body.SetLocalPosition({k_TableRadius * std::sin(angle), 0.0f, -k_TableRadius * std::cos(angle)});
    body.LookAt(i_Arena.Position());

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
    // Limbs and hair are drawn only; they ride on the ragdoll's parts and fall with them.
    const engine::Color trousers(0.18f, 0.16f, 0.15f);
    for (const float side : {-0.11f, 0.11f})
        Mesh(pelvis.Object(), side < 0.0f ? "LeftLeg" : "RightLeg", {side, -0.47f, 0.0f},
             engine::ShapeDesc::Capsule(0.085f, 0.85f), trousers);
    Mesh(chest.Object(), "LeftArm", {-0.29f, -0.05f, 0.0f}, engine::ShapeDesc::Capsule(0.06f, 0.5f), outfit);
    Mesh(chest.Object(), "GunArm", {0.27f, 0.12f, 0.2f}, engine::ShapeDesc::Capsule(0.06f, 0.5f, engine::ShapeAxis::Z),
         outfit);
    Mesh(head.Object(), "Hair", {0.0f, 0.04f, -0.045f}, engine::ShapeDesc::Sphere(0.185f),
         engine::Color(0.25f, 0.16f, 0.09f));
    // One random build per duelist, from slim to stout: the chest and the pelvis widen together.
    RandomizePhysic& build = body.AddComponent<RandomizePhysic>();
    for (engine::PhysicsBody* part : {&pelvis, &chest}) {
        engine::DeformableMesh& deform = part->Object().AddComponent<engine::DeformableMesh>();
        deform.SetShapes({{"Stout", {1.3f, 1.0f, 1.35f}}});
        build.SkinnedMeshes.emplace_back(&deform);
    }
    chest.Object().AddComponent<engine::BallJoint>(&pelvis, engine::Vec3{0.0f, -0.25f, 0.0f});
    head.Object().AddComponent<engine::BallJoint>(&chest, engine::Vec3{0.0f, -0.18f, 0.0f});
    RagdollController& ragdoll = body.AddComponent<RagdollController>();
    ragdoll.BodyParts = {&pelvis, &chest, &head};
    ragdoll.HeadIndex = 2;
    ragdoll.CharacterAnimator = &animator;
    duelist.Ragdoll = &ragdoll;

    // The revolver with its 3D cylinder, in the hand at the end of the gun arm; it rides on the
    // chest, so it falls with the ragdoll.
    engine::SceneObject& gun = Child(chest.Object(), "Gun", {0.3f, 0.05f, 0.45f});
    if (i_Index == 0) {
        // The human shows the weapon and the outfit selected in the store.
        Weapon& weapon = body.AddComponent<Weapon>();
        AddWeaponModels(gun, weapon);
        Outfit& wear = body.AddComponent<Outfit>();
        for (std::size_t i = 0; i < OutfitCount(); ++i) {
            const ItemLooks::OutfitLook look = ItemLooks::ForOutfit(static_cast<int>(i));
            engine::SceneObject& coat = Child(chest.Object(), "OutfitModel" + std::to_string(i));
            AddCoat(coat, look);
            engine::SceneObject& hat = Child(head.Object(), "OutfitMask" + std::to_string(i));
            AddHat(hat, {0.0f, 0.16f, 0.0f}, look);
            coat.SetActive(false);
            hat.SetActive(false);
            wear.Outfits.emplace_back(&coat);
            wear.Masks.emplace_back(&hat);
        }
    } else {
        AddRevolver(gun);
        // The bots wear one of the outfits, picked at random.
        engine::SceneObject& outfits = Child(chest.Object(), "RandomOutfit");
        for (std::size_t i = 0; i < OutfitCount(); ++i) {
            const ItemLooks::OutfitLook look = ItemLooks::ForOutfit(static_cast<int>(i));
            engine::SceneObject& model = Child(outfits, "OutfitModel" + std::to_string(i));
            AddCoat(model, look);
            AddHat(model, {0.0f, 0.61f, 0.0f}, look);
        }
        if (outfits.ChildCount() > 0) outfits.AddComponent<SelectRandomSkin>();
    }
    Mesh(gun, "Hand", {0.0f, -0.04f, -0.06f}, engine::ShapeDesc::Sphere(0.055f), skin);
    engine::AnimationPlayer& gunAnimator = gun.AddComponent<engine::AnimationPlayer>();
    gunAnimator.SetController(GunController());
    CylenderRotator& cylinder = Child(Child(gun, "Holder"), "Cylinder").AddComponent<CylenderRotator>();
    cylinder.GunAnimator = &gunAnimator;
    duelist.GunCylender = &cylinder;
    // The character's and the gun's animation events: the gun opens on reload, the cylinder stops
    // and the duelist aims once the gun is ready or closed, and the aim marks the duelist.
    TriggeredByAnimation& relay = body.AddComponent<TriggeredByAnimation>();
    relay.PlayerAnimator = &animator;
    relay.GunAnimator = &gunAnimator;
    relay.Cylender = &cylinder;
    relay.Player = &duelist;
    if (Weapon* weapon = body.GetComponent<Weapon>()) {
        weapon->PlayerAnimator = &relay;
        duelist.PlayerWeapon = weapon;
    }
    if (duelist.IsAi) duelist.UICylender = &AddBarell(body, "BotBarell");

    engine::SceneObject& muzzle = Child(gun, "Muzzle", {0.0f, 0.05f, 0.3f});
    duelist.BulletSpawnPoint = &muzzle;
    duelist.BulletTemplate = engine::Template("Bullet", [](engine::SceneObject& i_Root) {
        i_Root.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.05f)).SetTag("Bullet");
        engine::PhysicsBody& physics = i_Root.AddComponent<engine::PhysicsBody>(0.05f);
        AddBulletLook(i_Root, engine::Color(1.0f, 0.85f, 0.35f));
        BulletScript& bullet = i_Root.AddComponent<BulletScript>();
        bullet.PhysicsBody = &physics;
        bullet.CollisionFx = engine::Template("Impact", [](engine::SceneObject& i_Fx) {
            engine::ParticleBurst& sparks = i_Fx.AddComponent<engine::ParticleBurst>();
            sparks.Count = 12;
            sparks.StartColor = engine::Color(1.0f, 0.8f, 0.3f);
            sparks.EndColor = engine::Color(1.0f, 0.4f, 0.1f, 0.0f);
            sparks.StartSize = 0.06f;
            sparks.EndSize = 0.02f;
            sparks.MinSpeed = 0.8f;
            sparks.MaxSpeed = 2.0f;
            // Long enough for the spent slug to land on the table (or the floor) before the
            // effect is gone.
            sparks.MinLifetime = k_ImpactLifetime;
            sparks.MaxLifetime = k_ImpactLifetime + 0.2f;
            sparks.ConeAngle = 180.0f;
            sparks.WhenDone = engine::ParticleBurst::DoneAction::Destroy;
            sparks.PlayOnEnable = true;
            // The spent slug falls from where the shots met; its landing is the contact that
            // shakes the camera.
            i_Fx.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Sphere(0.03f));
            i_Fx.AddComponent<engine::PhysicsBody>(0.01f);
            i_Fx.AddComponent<CollisionEffect>();
        });
    });
    engine::SceneObject& muzzleFx = Child(muzzle, "BulletFx");
    engine::ParticleBurst& flash =
        Burst(muzzleFx, "Flash", engine::Color(1.0f, 0.9f, 0.5f), 10, 0.07f, 1.5f, engine::Vec3::Forward());
    flash.PlayOnEnable = true;
    flash.ConeAngle = 25.0f;
    muzzleFx.SetActive(false);
    duelist.BulletFx = &muzzleFx;
    SoundBindings::BindDuelist(duelist);
    // Blood sprays out of the back of the head, the way the bullet goes, and falls.
    engine::ParticleBurst& blood =
        Burst(head.Object(), "Blood", engine::Color(0.7f, 0.0f, 0.0f), 24, 0.06f, 2.0f, {0.0f, 0.3f, -1.0f});
    blood.ConeAngle = 50.0f;
    blood.GravityFactor = 1.0f;
    blood.MaxLifetime = 0.8f;
    duelist.BloodFx = &blood;

    // The name and flag panel over the head, turned to the camera.
    engine::SceneObject& panel = Child(body, "PlayerPanel", {0.0f, 2.3f, 0.0f});
    LookAtCamera& facing = panel.AddComponent<LookAtCamera>();
    duelist.PlayerPanel = &panel;
    // Drawn on screen at the panel's place: the name on its plate, the flag just above it.
    engine::UiLabel& nameText = Child(panel, "Name").AddComponent<engine::UiLabel>();
    nameText.SetFontSize(k_PanelFontSize);
    nameText.SetColor(i_Index == 0 ? engine::Color(1.0f, 0.85f, 0.3f) : engine::Color::White());
    duelist.NameText = &nameText;
    engine::SceneObject& flag = Child(panel, "Flag");
    engine::UiRect& flagRect = flag.AddComponent<engine::UiRect>();
    flagRect.SetSizeDelta(k_PanelFlagSize);
    flagRect.SetAnchoredPosition({0.0f, k_PanelFlagSize.y * 0.5f + k_PanelFontSize});
    duelist.FlagImage = &flag.AddComponent<UiFlagImage>();
    facing.PlayerName = duelist.NameText;
    facing.CountryFlag = duelist.FlagImage;
    facing.IsPlayer = i_Index == 0;
    // A gold marker pointing down at the human; the bots have none to show.
    engine::SceneObject& arrow = Child(body, "PointingArrow", {0.0f, 2.05f, 0.0f});
    Mesh(arrow, "Tip", {}, engine::ShapeDesc::Box({0.12f, 0.12f, 0.12f}), engine::Color(1.0f, 0.8f, 0.2f))
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Mesh(arrow, "Stem", {0.0f, 0.13f, 0.0f}, engine::ShapeDesc::Box({0.06f, 0.16f, 0.06f}), engine::Color(1.0f, 0.8f, 0.2f));
    arrow.SetActive(i_Index == 0);
    duelist.PointingArrow = &arrow;

    // The shield drone waits beside the duelist until a shield is taken: off to the side at
    // shoulder height on the gun side, where the camera sees it clear of the name plate over the
    // head and of the money pile on the near left of the table.
    engine::SceneObject& droneObject = Child(body, "Drone", {0.85f, 1.8f, 0.35f});
    Drone& drone = droneObject.AddComponent<Drone>();
    drone.DroneMesh = &Child(droneObject, "DroneMesh");
    AddDroneBody(*drone.DroneMesh);
    drone.SpawnPoint = &Child(droneObject, "SpawnPoint", {0.0f, 0.0f, 0.3f});
    drone.Bullet = &Child(droneObject, "CounterShot");
    AddBulletLook(*drone.Bullet, engine::Color(0.4f, 0.9f, 1.0f));
    drone.Bullet->SetActive(false);
    droneObject.SetActive(false);
    duelist.Drone = &drone;
}

void ArenaBuilder::BuildArena(engine::SceneObject& i_Root, int i_Duelists) {
    // Duelists first: each takes the list place of its sibling index.
    i_Root.SetLocalScale(engine::Vec3::One() * k_ArenaScale);
    for (int i = 0; i < i_Duelists; ++i) BuildDuelist(i_Root, i, i_Duelists);
    engine::SceneObject& table = Child(i_Root, "Table", {0.0f, 0.75f, 0.0f});
    table.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({k_TableSize, 0.1f, k_TableSize}));
    table.AddComponent<engine::ShapeColor>().Color = engine::Color(0.40f, 0.24f, 0.12f);
    Mesh(table, "Felt", {0.0f, 0.055f, 0.0f}, engine::ShapeDesc::Box({k_TableSize - 0.2f, 0.01f, k_TableSize - 0.2f}),
         engine::Color(0.14f, 0.42f, 0.22f));
    const float leg = k_TableSize * 0.5f - 0.15f;
    for (const float x : {-leg, leg})
        for (const float z : {-leg, leg})
            Mesh(table, "Leg", {x, -0.4f, z}, engine::ShapeDesc::Box({0.1f, 0.7f, 0.1f}), engine::Color(0.30f, 0.18f, 0.09f));
    // The floor the ragdolls land on is physics only; the room draws the floor.
    engine::SceneObject& floor = Child(i_Root, "Floor", {0.0f, -0.05f, 0.0f});
    floor.AddComponent<engine::ColliderShape>(engine::ShapeDesc::Box({20.0f, 0.1f, 20.0f}));
    floor.AddComponent<engine::ShapeColor>().Color = engine::Color::Clear();
    BuildRoom(i_Root);
    // The pile lies on the near left of the table, clear of the human's name plate, which the camera
    // sees over the middle of the table. The start arena's pile belongs to the start screen.
    MoneyPileBuilder::BuildPile(Child(i_Root, "MoneyStackPlace", {-0.55f, 0.85f, -0.35f}),
                                i_Root.Name() == k_ArenaNames[0]);
}

void ArenaBuilder::CheckLevelNames(const std::vector<std::string>& i_Levels, const std::filesystem::path& i_File) {
    for (std::size_t i = 0; i < i_Levels.size(); ++i) {
        if (std::find(std::begin(k_ArenaNames), std::end(k_ArenaNames), i_Levels[i]) != std::end(k_ArenaNames)) continue;
        std::string known;
        for (const char* name : k_ArenaNames) known += (known.empty() ? "" : ", ") + std::string(name);
        throw ConfigError(i_File, "/Levels/Levels/" + std::to_string(i),
                          "no arena is named " + engine::Utf8Text::Quote(i_Levels[i]) + "; the arenas are " + known);
    }
}

std::vector<engine::Template> ArenaBuilder::MakeTemplates() {
    std::vector<engine::Template> templates;
    for (int arena = 0; arena < k_ArenaCount; ++arena) {
        const int duelists = DuelistsIn(arena);
        templates.emplace_back(k_ArenaNames[arena], [duelists](engine::SceneObject& i_Root) { BuildArena(i_Root, duelists); });
    }
    return templates;
}
