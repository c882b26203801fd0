/*
 * Drives the camera held in MainCamera: each physics step sets its zoom from how far the player
 * has moved, and a shake routine shifts its local position for a short time. Without a camera,
 * both leave the picture alone.
 */
#include "duel/CameraBehaviour.h"

#include <algorithm>

#include "duel/GameManager.h"
#include "duel/OrthographicCamera.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/GameConfig.h"

void CameraBehaviour::OnCreate() {
    if (GameManager* gm = GameManager::Instance()) gm->MainCamera = this;
    if (!MainCamera && Object().ChildCount() > 0) MainCamera = Object().Child(0).GetComponent<OrthographicCamera>();
    // The resting place that shakes are offset from and return to, read once at creation.
    if (MainCamera) m_OriginalPos = MainCamera->Object().LocalPosition();
}

void CameraBehaviour::OnPhysicsStep() {
    if (!Player) return;
    const float distance = engine::Vec3::Distance(Player->Object().Position(), Player->InitialPosition);
    // Half of MaxWalkDistance gives a size midway between MinSize and MaxSize; CameraZoom limits
    // anything beyond the full distance.
    CameraZoom(distance / GameConfig::Instance()->GamePlay.MaxWalkDistance);
}

void CameraBehaviour::CameraZoom(float i_T) {
    if (!MainCamera) return;
    const CameraVariablesEditor& camera = GameConfig::Instance()->Camera;
    MainCamera->SetOrthographicSize(camera.MinSize + (camera.MaxSize - camera.MinSize) * std::clamp(i_T, 0.0f, 1.0f));
}

void CameraBehaviour::CameraShake() {
    // Ends a shake still running, so that two routines don't both move the camera.
    StopRoutine(m_ShakeRoutine);
    m_ShakeRoutine = StartRoutine(ShakeRoutine(k_ShakeTime, k_ShakeStrength));
}

bool CameraBehaviour::IsShaking() const {
    return m_ShakeRoutine != 0 && GetWorld().Routines().IsRunning(m_ShakeRoutine);
}

engine::Routine CameraBehaviour::ShakeRoutine(float i_Time, float i_Strength) {
    float timeLeft = i_Time;
    while (timeLeft > 0.0f) {
        if (MainCamera) MainCamera->Object().SetLocalPosition(m_OriginalPos + engine::Random::InsideUnitSphere() * i_Strength);
        // At a step of 0.02 the shake lasts about ten steps; a smaller physics step means more of
        // them.
        timeLeft -= GetWorld().Time().PhysicsStep();
        co_await engine::NextPhysicsStep{};
    }
    if (MainCamera) MainCamera->Object().SetLocalPosition(m_OriginalPos);
}
