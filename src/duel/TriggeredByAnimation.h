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

// Receives the animation events of a duelist's character and of its gun: the gun opens on reload,
// the cylinder stops and the duelist aims once the gun is ready or closed, and the duelist is
// marked as pointing at the head. It listens to both animators while enabled.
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

    // Points GunAnimator at another gun's animator (the store's selected weapon), listening to it
    // instead of the one before.
    void SetGunAnimator(engine::AnimationPlayer* i_Animator);

    void OnAnimationEvent(std::string_view i_Name) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
