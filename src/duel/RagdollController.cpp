#include "duel/RagdollController.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"

void RagdollController::OnCreate() {
    CaptureStandingPose();
    DisableRagdoll();
}

void RagdollController::CaptureStandingPose() {
    m_StandingPose.clear();
    for (const auto& part : BodyParts) {
        const engine::SceneObject* object = part ? &part->Object() : nullptr;
        m_StandingPose.push_back(object ? PartPose{object->LocalPosition(), object->LocalRotation()} : PartPose{});
    }
}

void RagdollController::RestoreStandingPose() {
    for (std::size_t i = 0; i < BodyParts.size() && i < m_StandingPose.size(); ++i) {
        engine::PhysicsBody* part = BodyParts[i].Get();
        if (!part) continue;
        part->Object().SetLocalPosition(m_StandingPose[i].LocalPosition);
        part->Object().SetLocalRotation(m_StandingPose[i].LocalRotation);
    }
}

void RagdollController::SetPartsKinematic(bool i_Kinematic) {
    for (const auto& part : BodyParts)
        if (part) part->SetKinematic(i_Kinematic);
}

void RagdollController::EnableRagdoll() {
    // Parts handed over after creation: their pose now, before physics moves them, is the one
    // to stand up in again.
    if (m_StandingPose.size() != BodyParts.size()) CaptureStandingPose();
    if (CharacterAnimator) CharacterAnimator->SetEnabled(false);
    SetPartsKinematic(false);
}

void RagdollController::DisableRagdoll() {
    if (CharacterAnimator) CharacterAnimator->SetEnabled(true);
    // Back in the standing pose first, so the switch to kinematic holds the parts there at rest.
    RestoreStandingPose();
    SetPartsKinematic(true);
}

void RagdollController::HeadShot(engine::Vec3 i_Force) {
    if (HeadIndex < 0 || HeadIndex >= static_cast<int>(BodyParts.size())) return;
    if (engine::PhysicsBody* head = BodyParts[static_cast<std::size_t>(HeadIndex)].Get()) head->AddImpulse(i_Force);
}
