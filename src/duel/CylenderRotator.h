#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sched/Routine.h"

namespace engine {
class AnimationPlayer;
class PhysicsBody;
} // namespace engine

class Bullets;
class OrthographicCamera;

// The cylinder of the 3D revolver in a duelist's hand: it plays the gun's close animation, counts
// the bullets a bot adds, and offers a few presentation steps (showing chamber bullets, a close-up
// spin with the camera zoomed in, the shot and misfire effects).
class CylenderRotator : public engine::Component {
public:
    static constexpr float k_RayLength = 20.0f;
    static constexpr float k_ApproachDistance = 0.01f;
    static constexpr float k_ApproachDegrees = 5.0f;
    static constexpr float k_MoveSpeed = 10.0f;
    static constexpr float k_TurnSpeed = 60.0f;
    static constexpr float k_ZoomedInSize = 1.8f;
    static constexpr float k_ZoomInSpeed = 1.0f;
    static constexpr float k_ZoomedOutSize = 2.25f;
    static constexpr float k_ZoomOutSpeed = 5.0f;
    static constexpr float k_HoldAfterZoomOut = 1.0f;

    // Spun by torque in the presentation routine.
    engine::Ref<engine::PhysicsBody> PhysicsBody;
    // Bullets added by AddBullet.
    int CurrentBulletIndex = 0;
    engine::Ref<engine::AnimationPlayer> GunAnimator;
    engine::Ref<::Bullets> Bullets;
    // Parent of the chambers' bullet models, one child per chamber.
    engine::Ref<engine::SceneObject> ChamberBullets;
    // When set, stopping also turns the cylinder's own rotation back to zero.
    bool IsOnScreen = false;
    // The bullet model that Shot hides.
    engine::Ref<engine::SceneObject> CurrentBullet;
    // The camera the presentation routine zooms.
    engine::Ref<OrthographicCamera> MainCamera;
    // Chambers loaded by LoadAtSpot.
    int NumOfLoadedBullets = 0;
    // Where the presentation routine brings the cylinder's holder.
    engine::Ref<engine::SceneObject> TargetPosition;
    // The presentation routine spins the cylinder while this is false.
    bool IsStopped = true;
    // Torque per second of the presentation spin; decays towards zero.
    float SpinForce = 0.0f;
    // Hidden when the cylinder stops.
    engine::Ref<engine::SceneObject> Pointer;
    engine::Ref<engine::SceneObject> FailFx;
    engine::Ref<engine::SceneObject> ShootFx;

    // The gun closes after loading.
    void RotateCylinder();
    void AddBullet();
    void LoadAtSpot(int i_Index);
    void StopRotation();
    void SelectSpot();
    // Starts the presentation routine.
    void MoveToTargetPosition();
    void ResetPlacement();
    void Shot();
    void FailShot();

protected:
    void OnStart() override;

private:
    engine::Routine MoveToTargetRoutine();
    void ZoomIn(float i_Step);

    engine::Vec3 m_HolderInitialPosition;
};
