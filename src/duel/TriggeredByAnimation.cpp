/*
 * Routes named animation events to methods that drive two animators, the cylinder and the player.
 * Both animators deliver to the same OnAnimationEvent, so an event name has the same effect
 * whichever raised it. Registration follows the enabled state: OnEnable adds this component,
 * OnDisable removes it, and SetGunAnimator moves it from one gun to the next in between.
 */
#include "duel/TriggeredByAnimation.h"

#include "duel/CylenderRotator.h"
#include "duel/PlayerController.h"
#include "engine/anim/AnimationPlayer.h"

void TriggeredByAnimation::OnEnable() {
    if (PlayerAnimator) PlayerAnimator->AddReceiver(*this);
    if (GunAnimator && GunAnimator.Get() != PlayerAnimator.Get()) GunAnimator->AddReceiver(*this);
}

void TriggeredByAnimation::OnDisable() {
    if (PlayerAnimator) PlayerAnimator->RemoveReceiver(*this);
    if (GunAnimator) GunAnimator->RemoveReceiver(*this);
}

void TriggeredByAnimation::SetGunAnimator(engine::AnimationPlayer* i_Animator) {
    if (GunAnimator.Get() == i_Animator) return;
    // When the old gun animator is also PlayerAnimator the registration stays, or the character's
    // events would stop arriving.
    if (GunAnimator && GunAnimator.Get() != PlayerAnimator.Get()) GunAnimator->RemoveReceiver(*this);
    GunAnimator = i_Animator;
    // While disabled or inactive only the reference is stored; OnEnable registers with it later.
    if (GunAnimator && Enabled() && Object().ActiveInHierarchy() && GunAnimator.Get() != PlayerAnimator.Get())
        GunAnimator->AddReceiver(*this);
}

void TriggeredByAnimation::OnAnimationEvent(std::string_view i_Name) {
    if (i_Name == "GrabGunStart")
        GrabGunStart();
    else if (i_Name == "GrabGunEnd")
        GrabGunEnd();
    else if (i_Name == "StartReload")
        StartReload();
    else if (i_Name == "GunReady")
        GunReady();
    else if (i_Name == "GunClosed")
        GunClosed();
    else if (i_Name == "PointedAtHead")
        PointedAtHead();
}

void TriggeredByAnimation::GrabGunStart() {}

void TriggeredByAnimation::GrabGunEnd() {}

void TriggeredByAnimation::StartReload() {
    if (GunAnimator) GunAnimator->SetTrigger("Open");
}

void TriggeredByAnimation::GunReady() {
    if (Cylender) Cylender->StopRotation();
    if (PlayerAnimator) PlayerAnimator->SetTrigger("AimHead");
}

void TriggeredByAnimation::GunClosed() { GunReady(); }

void TriggeredByAnimation::PointedAtHead() {
    if (Player) Player->IsPointingGun = true;
}
