#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationPlayer;
class PhysicsBody;
} // namespace engine

// The ragdoll of a duelist's body: while off, the animator poses the body and every part is
// kinematic; while on, the animator is off and physics moves the parts. Switching it off puts
// every part back in the standing pose it had when the ragdoll was created, so a revived
// duelist stands up instead of duelling on beside the body where it fell.
class RagdollController : public engine::Component {
public:
    std::vector<engine::Ref<engine::PhysicsBody>> BodyParts;
    // Which of the body parts is the head.
    int HeadIndex = 0;
    engine::Ref<engine::AnimationPlayer> CharacterAnimator;

    void EnableRagdoll();
    void DisableRagdoll();
    // An instant impulse on the head.
    void HeadShot(engine::Vec3 i_Force);

protected:
    void OnCreate() override;

private:
    struct PartPose {
        engine::Vec3 LocalPosition;
        engine::Quat LocalRotation;
    };

    void SetPartsKinematic(bool i_Kinematic);
    // Records where every body part stands relative to its parent.
    void CaptureStandingPose();
    void RestoreStandingPose();

    // One pose per entry of BodyParts, in the same order.
    std::vector<PartPose> m_StandingPose;
};
