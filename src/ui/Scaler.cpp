/*
 * Tweens the object's scale to FinalScale and can restore the scale it had at creation. That
 * captured m_InitialScale serves ResetValues only; the configurable InitialScale is where an
 * animation starts when SetInitialScaleStart is set.
 */
#include "ui/Scaler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace ZorvikSDKSlim {

void Scaler::OnCreate() {
    AnimatorBase::OnCreate();
    m_InitialScale = Object().LocalScale();
}

void Scaler::ResetValues() {
    AnimatorBase::ResetValues();
    Object().SetLocalScale(m_InitialScale);
}

void Scaler::StartAnimation() {
    AnimatorBase::StartAnimation();
    if (SetInitialScaleStart) Object().SetLocalScale(InitialScale);
    Launch(GetWorld().Tweens().Scale(Object(), FinalScale, Duration), true,
           [this](engine::Tween& i_Tween) { i_Tween.SetUpdate(UpdateType, UpdateFrameIndependant); });
}

} // namespace ZorvikSDKSlim
