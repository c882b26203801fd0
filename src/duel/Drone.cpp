/*
 * Flies a drone in when enabled and, given a bullet, sends a counter-shot to meet it. DisableDrone
 * starts that shot, its tween ends in Intercepted, and the fly-out begun there restores the body
 * and switches the object off.
 */
#include "duel/Drone.h"

#include "duel/BulletScript.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void Drone::OnEnable() {
    if (!DroneMesh) return;
    m_InitialPosition = DroneMesh->LocalPosition();
    DroneMesh->SetLocalPosition(m_InitialPosition + engine::Vec3::Right() * StartDistance);
    GetWorld().Tweens().LocalMove(*DroneMesh, m_InitialPosition, Duration);
}

void Drone::DisableDrone(engine::SceneObject* i_Bullet) {
    TargetBullet = i_Bullet ? i_Bullet->GetComponent<BulletScript>() : nullptr;
    if (!TargetBullet || !Bullet) return;
    engine::SceneObject& counterShot = *Bullet;
    counterShot.LookAt(TargetBullet->TargetPosition);
    if (SpawnPoint) counterShot.SetPosition(SpawnPoint->Position());
    counterShot.SetActive(true);
    const engine::Vec3 from = TargetBullet->Object().Position();
    // The fraction sets both place and time: a bullet at x = 0 bound for 10 in 2 s is met, at 0.5,
    // at x = 5 after 1 s.
    const engine::Vec3 meeting = engine::Vec3::Lerp(from, TargetBullet->TargetPosition, CollisionTime);
    GetWorld()
        .Tweens()
        .Move(counterShot, meeting, TargetBullet->TravelTime * CollisionTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([drone = engine::Ref<Drone>(this)] {
            if (drone) drone->Intercepted();
        });
}

void Drone::Intercepted() {
    if (Bullet) Bullet->SetActive(false);
    if (TargetBullet) TargetBullet->EndFlight();
    if (!DroneMesh) {
        Object().SetActive(false);
        return;
    }
    GetWorld().Tweens().LocalMove(*DroneMesh, engine::Vec3::Right() * StartDistance, Duration).OnComplete(
        [drone = engine::Ref<Drone>(this)] {
            if (!drone || !drone->DroneMesh) return;
            drone->GetWorld().Tweens().Kill(*drone->DroneMesh);
            // OnEnable takes the current position as the rest position, so the body must be back
            // before the next showing.
            drone->DroneMesh->SetLocalPosition(drone->m_InitialPosition);
            drone->Object().SetActive(false);
        });
}
