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
// kinematic; while on, the animator is off and physics moves the parts.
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
    void SetPartsKinematic(bool i_Kinematic);
};
