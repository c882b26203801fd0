/*
 * Plays a one-shot pop-out at the balance label's position, found through UiManager; without
 * either label it does nothing.
 */
#include "ui/TextTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/UiManager.h"
#include "ui/WidgetPlacement.h"

void TextTween::OnEnable() {
    engine::UiLabel* label = PriceTextPopOut.Get();
    const UiManager* ui = UiManager::Instance.Get();
    const engine::UiLabel* balance = ui ? ui->OwnedMoney.Get() : nullptr;
    if (!label || !balance) return;
    const engine::Vec3 balancePosition = balance->Object().Position();
    // The previous run left the label transparent, so its colour is restored before the new fade.
    label->SetColor(DefaultColor);
    Object().SetLocalScale(engine::Vec3::One());
    WidgetPlacement::SetPosition(Object(), balancePosition);

    engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Fade(*label, 0.0f, k_Seconds);
    tweens.Scale(label->Object(), k_EndScale, k_Seconds);
    engine::Ref<TextTween> self(this);
    // The end height is absolute: a balance at y 500 gives a target of 480.
    WidgetPlacement::MoveY(tweens, label->Object(), false, balancePosition.y - k_Drop, k_Seconds).OnComplete([self] {
        if (TextTween* live = self.Get()) live->Object().SetActive(false);
    });
}
