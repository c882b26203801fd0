/*
 * Runs a label's colour tween alongside the base animator: each override lets the base act first
 * and then sets, kills or launches the tint, and with no label set only the colour part is
 * skipped.
 */
#include "ui/TextBlinker.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace ZorvikSDKSlim {

void TextBlinker::OnCreate() {
    AnimatorBase::OnCreate();
    if (Text) Text->SetColor(Initial);
}

void TextBlinker::StopTint() {
    if (Text) GetWorld().Tweens().Kill(*Text);
}

void TextBlinker::ResetValues() {
    AnimatorBase::ResetValues();
    StopTint();
    if (Text) Text->SetColor(Initial);
}

void TextBlinker::StopAnimation() {
    AnimatorBase::StopAnimation();
    StopTint();
}

void TextBlinker::StartAnimation() {
    AnimatorBase::StartAnimation();
    StopTint();
    if (!Text) return;
    Launch(GetWorld().Tweens().Tint(*Text, Final, Duration), false);
}

} // namespace ZorvikSDKSlim
