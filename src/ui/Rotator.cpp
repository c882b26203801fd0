/*
 * Turns the object by a relative amount and can restore the rotation it had at creation. IsLocal
 * picks the space for capture, reset and tween, so it should keep its value after OnCreate.
 */
#include "ui/Rotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace ZorvikSDKSlim {

void Rotator::OnCreate() {
    AnimatorBase::OnCreate();
    m_InitialRotation = IsLocal ? Object().LocalRotation() : Object().Rotation();
}

void Rotator::ResetValues() {
    AnimatorBase::ResetValues();
    if (IsLocal) Object().SetLocalRotation(m_InitialRotation);
    else Object().SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation() {
    AnimatorBase::StartAnimation();
    engine::TweenManager& tweens = GetWorld().Tweens();
    // Both branches add the angles, so FinalLocalRotation is an amount to turn, not a final
    // orientation.
    Launch(IsLocal ? tweens.LocalRotate(Object(), FinalLocalRotation, Duration, engine::RotateMode::AddLocal)
                   : tweens.Rotate(Object(), FinalLocalRotation, Duration, engine::RotateMode::AddLocal));
}

} // namespace ZorvikSDKSlim
