#include "duel/RagdollController.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/PhysicsBody.h"

void RagdollController::OnCreate() { DisableRagdoll(); }

void RagdollController::SetPartsKinematic(bool i_Kinematic) {
    for (const auto& part : BodyParts)
        if (part) part->SetKinematic(i_Kinematic);
}

void RagdollController::EnableRagdoll() {
    if (CharacterAnimator) CharacterAnimator->SetEnabled(false);
    SetPartsKinematic(false);
}

void RagdollController::DisableRagdoll() {
    if (CharacterAnimator) CharacterAnimator->SetEnabled(true);
    SetPartsKinematic(true);
}

void RagdollController::HeadShot(engine::Vec3 i_Force) {
    if (HeadIndex < 0 || HeadIndex >= static_cast<int>(BodyParts.size())) return;
    if (engine::PhysicsBody* head = BodyParts[static_cast<std::size_t>(HeadIndex)].Get()) head->AddImpulse(i_Force);
}
