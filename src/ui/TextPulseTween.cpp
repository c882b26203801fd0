/*
 * Loops a fade on a label while enabled, starting from and returning to the colour read once at
 * creation.
 */
#include "ui/TextPulseTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void TextPulseTween::OnCreate() {
    if (!TweenText) TweenText = Object().GetComponent<engine::UiLabel>();
    if (TweenText) MainColor = TweenText->Color();
}

void TextPulseTween::OnEnable() {
    engine::UiLabel* label = TweenText.Get();
    if (!label) return;
    label->SetColor(MainColor);
    GetWorld()
        .Tweens()
        .Fade(*label, k_PulseAlpha, Duration)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(Loop, engine::LoopKind::Yoyo);
}

void TextPulseTween::OnDisable() {
    engine::UiLabel* label = TweenText.Get();
    if (!label) return;
    // The fade is killed before the colour is restored, as a running one would write its own alpha
    // over it.
    GetWorld().Tweens().Kill(*label);
    label->SetColor(MainColor);
}
