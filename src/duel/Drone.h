#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class BulletScript;

// The shield drone of a protected duelist: it flies in when shown, and when the duelist is shot it
// fires a counter-shot that meets the incoming bullet, then flies off and switches itself off.
class Drone : public engine::Component {
public:
    // The drone's body.
    engine::Ref<engine::SceneObject> DroneMesh;
    // Seconds of the fly-in and the fly-out.
    float Duration = 2.0f;
    // Local offset along the right axis from which the body flies in and to which it leaves.
    float StartDistance = -5.0f;
    // Where the counter-shot starts.
    engine::Ref<engine::SceneObject> SpawnPoint;
    // The counter-shot.
    engine::Ref<engine::SceneObject> Bullet;
    // The bullet it intercepts.
    engine::Ref<BulletScript> TargetBullet;
    // Fraction of the incoming flight at which the two meet.
    float CollisionTime = 0.5f;

    void DisableDrone(engine::SceneObject* i_Bullet);

protected:
    void OnEnable() override;

private:
    // The counter-shot met the incoming bullet.
    void Intercepted();

    engine::Vec3 m_InitialPosition;
};
