/*
 * Stages the close-up of a 3D cylinder as one routine stepped by physics: the holder travels to a
 * target pose, the cylinder spins under a fading force, then the camera zooms out and the holder
 * is put back and hidden. Outside calls steer the routine through shared fields: StopRotation sets
 * IsStopped, which ends the spin, and nothing here clears it, so it must be false beforehand for
 * the cylinder to spin at all. The other methods are short steps that skip whatever reference is
 * unset.
 */
#include "duel/CylenderRotator.h"

#include <algorithm>
#include <cmath>

#include "duel/OrthographicCamera.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameConfig.h"

namespace {

float Dot(const engine::Quat& a, const engine::Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Degrees of the smallest turn between two rotations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value. Rounding can
    // push the dot product above 1, where acos would give NaN.
    const float dot = std::min(1.0f, std::fabs(Dot(a, b)));
    return 2.0f * std::acos(dot) * engine::k_RadToDeg;
}

// Turns i_From towards i_To by at most i_MaxDegrees, the short way.
engine::Quat RotateTowards(const engine::Quat& i_From, const engine::Quat& i_To, float i_MaxDegrees) {
    const float angle = AngleBetween(i_From, i_To);
    // Returning the target itself ends the turn exactly on it and keeps a zero angle out of the
    // divisions below.
    if (angle <= i_MaxDegrees || angle == 0.0f) return i_To;
    const float t = i_MaxDegrees / angle;
    engine::Quat to = i_To;
    if (Dot(i_From, i_To) < 0.0f) to = {-to.x, -to.y, -to.z, -to.w};
    // The blend works on half the turn, the angle between the quaternions themselves. For 30 of 90
    // degrees, t is 1/3 and the weights are sin 30 / sin 45 = 0.707 and sin 15 / sin 45 = 0.366.
    const float half = angle * 0.5f * engine::k_DegToRad;
    const float s = std::sin(half);
    const float wa = std::sin((1.0f - t) * half) / s;
    const float wb = std::sin(t * half) / s;
    return {wa * i_From.x + wb * to.x, wa * i_From.y + wb * to.y, wa * i_From.z + wb * to.z,
            wa * i_From.w + wb * to.w};
}

engine::Vec3 MoveTowards(engine::Vec3 i_From, engine::Vec3 i_To, float i_MaxDistance) {
    const engine::Vec3 way = i_To - i_From;
    const float length = way.Length();
    if (length <= i_MaxDistance || length == 0.0f) return i_To;
    return i_From + way * (i_MaxDistance / length);
}

} // namespace

void CylenderRotator::OnStart() {
    // ResetPlacement returns the holder to this spot, so it must be read before anything moves the
    // holder.
    if (engine::SceneObject* holder = Object().Parent()) m_HolderInitialPosition = holder->LocalPosition();
}

void CylenderRotator::RotateCylinder() {
    if (GunAnimator) GunAnimator->SetTrigger("Close");
}

void CylenderRotator::AddBullet() { ++CurrentBulletIndex; }

void CylenderRotator::LoadAtSpot(int i_Index) {
    if (ChamberBullets && i_Index >= 0 && i_Index < static_cast<int>(ChamberBullets->ChildCount()))
        ChamberBullets->Child(static_cast<std::size_t>(i_Index)).SetActive(true);
    ++NumOfLoadedBullets;
}

void CylenderRotator::StopRotation() {
    if (IsOnScreen) Object().SetLocalRotation(engine::Quat::Identity());
    if (PhysicsBody) PhysicsBody->SetSpin(engine::Vec3::Zero());
    // Lets MoveToTargetRoutine leave its spin loop at the next check and go on to zooming out.
    IsStopped = true;
    if (Pointer) Pointer->SetActive(false);
}

void CylenderRotator::SelectSpot() {
    if (!MainCamera || !Pointer) return;
    const engine::Vec3 origin = MainCamera->Object().Position();
    // The hit is not used further.
    (void)engine::PhysicsWorld::Of(GetWorld())
        .RayCast(origin, MainCamera->RayDirectionThrough(Pointer->Position()), k_RayLength);
}

void CylenderRotator::MoveToTargetPosition() { StartRoutine(MoveToTargetRoutine()); }

void CylenderRotator::ZoomIn(float i_Step) {
    // The size is tested before the step, so the last step may end a little below the limit: 1.81
    // less 0.02 gives 1.79.
    if (MainCamera && MainCamera->OrthographicSize() > k_ZoomedInSize)
        MainCamera->SetOrthographicSize(MainCamera->OrthographicSize() - k_ZoomInSpeed * i_Step);
}

engine::Routine CylenderRotator::MoveToTargetRoutine() {
    engine::SceneObject* holder = Object().Parent();
    if (!holder || !TargetPosition) co_return;
    const engine::Clock& clock = GetWorld().Time();

    // Approach the target pose.
    while (engine::Vec3::Distance(holder->Position(), TargetPosition->Position()) > k_ApproachDistance ||
           AngleBetween(holder->Rotation(), TargetPosition->Rotation()) > k_ApproachDegrees) {
        const float step = clock.PhysicsStep();
        holder->SetPosition(MoveTowards(holder->Position(), TargetPosition->Position(), k_MoveSpeed * step));
        holder->SetRotation(RotateTowards(holder->Rotation(), TargetPosition->Rotation(), k_TurnSpeed * step));
        co_await engine::NextPhysicsStep{};
        // The target can vanish while the routine is suspended, and the loop condition reads it
        // again.
        if (!TargetPosition) co_return;
        ZoomIn(clock.PhysicsStep());
    }

    // Spin until stopped, the spin force fading.
    const float decrement = GameConfig::Instance()->GamePlay.BarellSpinSpeedDecrement;
    while (!IsStopped) {
        const float step = clock.PhysicsStep();
        ZoomIn(step);
        if (PhysicsBody) PhysicsBody->SetSpin(PhysicsBody->Spin() + Object().Forward() * (SpinForce * step));
        // The force moves back towards zero from either side and then hovers there: with a change
        // of 0.04 per step, 0.03 becomes -0.01 and then 0.03 again. The spin already gained is not
        // reduced by this.
        if (SpinForce > 0.0f)
            SpinForce -= decrement * step;
        else
            SpinForce += decrement * step;
        co_await engine::NextPhysicsStep{};
    }

    // Zoom back out, then put the holder away.
    while (MainCamera && MainCamera->OrthographicSize() < k_ZoomedOutSize) {
        // At 5 units a second, going from 1.8 to 2.25 takes about 0.09 s.
        MainCamera->SetOrthographicSize(MainCamera->OrthographicSize() + k_ZoomOutSpeed * clock.PhysicsStep());
        co_await engine::NextPhysicsStep{};
    }
    co_await engine::WaitSeconds{k_HoldAfterZoomOut};
    ResetPlacement();
    holder->SetActive(false);
}

void CylenderRotator::ResetPlacement() {
    engine::SceneObject* holder = Object().Parent();
    if (!holder) return;
    holder->SetLocalPosition(m_HolderInitialPosition);
    holder->SetLocalRotation(engine::Quat::Identity());
}

void CylenderRotator::Shot() {
    if (ShootFx && CurrentBullet) ShootFx->SetPosition(CurrentBullet->Position());
    if (CurrentBullet) CurrentBullet->SetActive(false);
    if (ShootFx) ShootFx->SetActive(true);
}

void CylenderRotator::FailShot() {
    if (FailFx) FailFx->SetActive(true);
}
