/*
 * Drives the restart cycle that subclasses plug into: enabling resets the values and may start the
 * animation, a game reset restores them, and disabling stops it. These calls are virtual, so they
 * reach the subclass, whose StartAnimation builds a tween and hands it to Launch to be configured
 * and kept.
 */
#include "ui/AnimatorBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiRect.h"
#include "frame/eExecutionOrder.h"
#include "game/GameManagerBase.h"

namespace ZorvikSDKSlim {

int AnimatorBase::ExecutionOrder() const { return eExecutionOrder::Animator; }

void AnimatorBase::OnCreate() {
    // Drawn once at creation, not again at each restart.
    if (RandomStartTime) StartTime = engine::Random::Value();
}

void AnimatorBase::OnStart() { SetRestartAction(); }

void AnimatorBase::OnEnable() {
    m_GameReset = GameManagerV1::GameManagerBase::OnGameReset.Connect([this] { ResetValues(); });
    ResetValues();
    if (PlayOnEnable) StartAnimation();
}

void AnimatorBase::OnDisable() {
    // Once disconnected, a game reset no longer touches the disabled animation.
    m_GameReset.Disconnect();
    StopAnimation();
}

void AnimatorBase::CompleteOwnTweens() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Kill(Object(), true);
    if (const engine::UiRect* rect = Object().GetComponent<engine::UiRect>()) tweens.Kill(*rect, true);
}

void AnimatorBase::ResetValues() {
    m_IsPlaying = false;
    // A subclass puts its value back after this; in the other order, completing a running tween
    // would overwrite the restored value.
    CompleteOwnTweens();
}

void AnimatorBase::StopAnimation() {
    m_IsPlaying = false;
    CompleteOwnTweens();
}

void AnimatorBase::StartAnimation() {
    CompleteOwnTweens();
    m_IsPlaying = true;
}

void AnimatorBase::SetId(engine::Tween* i_Tween) {
    if (i_Tween && Id != k_NoId) i_Tween->SetId(Id);
}

void AnimatorBase::Launch(engine::Tween& i_Tween, bool i_ApplyRelative,
                          const std::function<void(engine::Tween&)>& i_Adjust) {
    i_Tween.SetEase(Ease);
    if (i_ApplyRelative) i_Tween.SetRelative(IsRelative);
    i_Tween.SetLoops(LoopCount, LoopType);
    if (i_Adjust) i_Adjust(i_Tween);
    Tween = engine::TweenHandle(i_Tween);
    SetId(Tween.Get());
    // With StartTime 0.25 and Duration 2, the tween begins 0.5 seconds in.
    if (StartTime > 0.0f && StartTime < 1.0f) i_Tween.Goto(StartTime * Duration);
}

} // namespace ZorvikSDKSlim
