#pragma once

#include <string_view>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationPlayer;
}

class CylenderRotator;
class PlayerController;

// Receives the animation events of a duelist's character: the gun opens on reload, the cylinder
// stops and the duelist aims once the gun is ready or closed, and the duelist is marked as
// pointing at the head.
class TriggeredByAnimation : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<engine::AnimationPlayer> GunAnimator;
    // The character's animator, whose events arrive here.
    engine::Ref<engine::AnimationPlayer> PlayerAnimator;
    engine::Ref<CylenderRotator> Cylender;
    engine::Ref<PlayerController> Player;

    void GrabGunStart();
    void GrabGunEnd();
    void StartReload();
    void GunReady();
    void GunClosed();
    void PointedAtHead();

    void OnAnimationEvent(std::string_view i_Name) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
