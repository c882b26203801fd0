#include "meta/MoneyBillUI.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLayout.h"
#include "ui/UiManager.h"
#include "ui/WidgetPlacement.h"

void MoneyBillUI::CreateSequence(float i_Delay) {
    engine::SceneObject& note = Object();
    Target = note.SiblingIndex() % 2 == 1 ? TargetB : TargetA;
    engine::SceneObject* target = Target.Get();
    engine::TweenManager& tweens = GetWorld().Tweens();
    // A note sent off again while still flying starts over; two flights would fight over it and
    // the first one's end would hide it in the middle of the second.
    tweens.Kill(note);
    if (!target) return;

    const engine::Vec3 start = note.Position();
    const engine::Vec3 end = target->Position();
    // Halfway there, but on the centre line of the screen: UI positions are in reference pixels.
    engine::Vec3 way = (start + end) * 0.5f;
    way.x = engine::UiLayout::k_ReferenceSize.x * 0.5f;

    engine::Sequence& flight = tweens.CreateSequence();
    flight.Append(tweens.Scale(note, k_GrownScale, k_GrowTime).SetEase(EaseType))
        .Append(WidgetPlacement::Move(tweens, note, false, way, Durration).SetEase(EaseType))
        .Append(tweens.Scale(note, 1.0f, std::fabs(Durration - i_Delay)).SetEase(EaseType))
        .Append(WidgetPlacement::Move(tweens, note, false, end, Durration).SetEase(EaseType));
    flight.SetTarget(note).SetDelay(i_Delay).OnComplete([self = engine::Ref<MoneyBillUI>(this)] {
        if (MoneyBillUI* bill = self.Get()) bill->DestroyObject();
    });
}

void MoneyBillUI::DestroyObject() {
    UiManager* ui = UiManager::Instance.Get();
    engine::SceneObject* coin = ui ? ui->UpperBarCoinIcon.Get() : nullptr;
    if (engine::SceneObject* panel = coin ? coin->Parent() : nullptr) {
        engine::TweenManager& tweens = GetWorld().Tweens();
        tweens.Kill(*panel);
        panel->SetLocalScale(engine::Vec3::One());
        tweens.PunchScale(*panel, engine::Vec3{k_PunchAmount, k_PunchAmount, k_PunchAmount}, k_PunchTime,
                          k_PunchVibrato, k_PunchElasticity);
    }
    // The note stays in the scene for the next burst.
    Object().SetActive(false);
}
