#include "duel/BulletScript.h"

#include "duel/TemplateSpawner.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

void BulletScript::OnCreate() {
    if (PhysicsBody) PhysicsBody->SetKinematic(true);

    engine::SceneObject& self = Object();
    engine::World& world = GetWorld();
    const engine::Vec3 origin = self.Position();
    const engine::Vec3 forward = self.Forward();
    engine::RayFilter filter;
    filter.Ignore = &self;
    m_Hit = engine::PhysicsWorld::Of(world).RayCast(origin, forward, k_RayLength, filter);
    TargetPosition = m_Hit ? m_Hit->Point : origin + forward * k_MissDistance;

    world.Time().SetTimeScale(k_SlowTimeScale);
    world.Time().SetPhysicsStep(k_NormalPhysicsStep * world.Time().TimeScale());

    world.Tweens().Move(self, TargetPosition, TravelTime).SetEase(engine::Ease::Linear).OnComplete(
        [bullet = engine::Ref<BulletScript>(this)] {
            if (bullet) bullet->EndFlight();
        });
}

void BulletScript::EndFlight() {
    // The flight ends once: after an interception the bullet does not land a second time.
    if (m_Ended) return;
    m_Ended = true;
    engine::World& world = GetWorld();
    world.Tweens().Kill(Object());
    if (CollisionFx.IsSet()) TemplateSpawner::Spawn(world, CollisionFx, Object().Position());
    world.Time().SetTimeScale(1.0f);
    world.Time().SetPhysicsStep(k_NormalPhysicsStep);
    // Out of sight at once, and gone at the end of the frame: every shot spawns a new bullet, so a
    // spent one kept around would pile up for the rest of the run.
    Object().SetActive(false);
    world.Destroy(Object());
}
